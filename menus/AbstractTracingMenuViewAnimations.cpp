// Item speech, the idle animations of the item buttons and the stars of the
// five-step mode.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "menus/AbstractTracingMenuView.h"
#include "model/TracingModel.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVSound.h"

namespace {

// The key ties scheduleOnce in scheduleNextLetterAnimation to the unschedule calls. Both sides
// must use this same string, or a pending animation could no longer be cancelled.
constexpr const char* kFunKey = "AbstractTracingMenuView::funLettersAnimation";

// The holder is a function-local static, so it is built on first use and shared by all menus, not
// kept per instance. It starts out empty.
std::function<float()>& randomSource() {
    static std::function<float()> source;
    return source;
}

}  // namespace

void AbstractTracingMenuView::setRandomSource(std::function<float()> source) { randomSource() = std::move(source); }

// An installed source takes precedence; with an empty one the engine generator is used, so setting
// an empty function restores normal behaviour. The idle code reckons with values from 0 to 1.
float AbstractTracingMenuView::nextRandom() {
    return randomSource() ? randomSource()() : static_cast<float>(engine::random01());
}

// --- speech ---------------------------------------------------------------------------------------

void AbstractTracingMenuView::sayLetterWithCurrentLetterMode(const std::string& letter) {
    TracingModel* model = TracingModel::shared();
    if (!model->soundLetterNameAndPhonics) return;
    // A nonzero flag means a name has been started before. Stopping the effects first keeps two
    // names from sounding over each other when items are chosen quickly.
    if (_nameSoundFlag != 0) {
        CVSound::shared()->stopAllEffects();
        _nameSoundFlag = 0;
    }
    CVAudioRecordHelper* audio = CVAudioRecordHelper::shared();
    // The context is keyed by the lower-case letter, while the path lookup gets the letter as
    // written. The context has to be set before playContextFile, which takes no arguments and
    // plays whatever is current.
    audio->updateContext(CVHelp::toLower(letter), model->getDefaultLetterSoundPathWithCurrentMode(letter));
    audio->playContextFile();
    _nameSoundFlag = 1;
}

void AbstractTracingMenuView::sayCurrentLetterName() {
    if (_selectedIndex >= 0 && _selectedIndex < static_cast<int>(_letters.size())) {
        sayLetterWithCurrentLetterMode(_letters[_selectedIndex]);
    }
}

// Asking for a duration also overwrites the context of the shared audio helper. Playback must
// therefore set its own context afterwards, as sayLetterWithCurrentLetterMode does.
float AbstractTracingMenuView::getLetterNameDuration(const std::string& name) const {
    CVAudioRecordHelper* audio = CVAudioRecordHelper::shared();
    audio->updateContext(CVHelp::toLower(name), "");
    return audio->durationForFileInContext();
}

// --- idle animations --------------------------------------------------------------------------------

void AbstractTracingMenuView::scheduleNextLetterAnimation(float seconds) {
    // The wait has two stages, a tagged action and then a scheduler entry of 0.3 s, so both are
    // cancelled here. A new call thus replaces the pending one instead of starting a second chain.
    // With seconds = 5 the animation comes after about 5.3 s.
    stopAllActionsByTag(kActionIdleWait);
    unschedule(kFunKey);
    engine::Action* wait =
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
                                     scheduleOnce([this](float dt) { funLettersAnimation(dt); }, 0.3f, kFunKey);
                                 }),
                                 nullptr);
    wait->setTag(kActionIdleWait);
    runAction(wait);
}

// Cancels the pending wait and whatever the buttons are doing. Stopping a relative move halfway
// leaves a button displaced, which is why callers that keep the buttons on screen ask for
// resetTransforms. In a paged menu position and enabled state are left alone.
void AbstractTracingMenuView::unscheduleAndResetLettersAnimation(bool resetTransforms, bool enable) {
    stopAllActionsByTag(kActionIdleWait);
    unschedule(kFunKey);
    forEachButton([&](int i, ButtonMenu* button) {
        button->stopAllActions();
        if (!_paged) button->setEnabled(enable);
        if (resetTransforms) {
            if (!_paged) button->setPosition(_homePositions[i]);
            button->setScale(1.0f);
            button->setRotation(0.0f);
        }
    });
}

// Gives the pause before the next animation, counted from the start of the current one. The 5 s
// base makes each branch outlast its own animation. For k = 0 and 26 buttons the bounces take 13
// s, and the wait is 18 s at r = 0 and 21 s at r = 1.
float AbstractTracingMenuView::idleWait(int k, int buttons, float finalTilt, float r) {
    switch (k) {
        case 0:
            return 0.5f * buttons + 5 + 3 * r;
        case 1:
            return finalTilt + 5 + 3 * r;
        case 2:
            return 5 + 3 * r + 1;
        case 3:
            return 5 + 3 * r + 1.875f;
        default:
            return 5 + 3 * r + 0.5f;
    }
}

void AbstractTracingMenuView::funLettersAnimation(float) {
    // Returning here schedules nothing, so the chain of animations ends until
    // scheduleNextLetterAnimation is called again, as finishTracing does. The count check also
    // matters to the animations that read the size of the first button.
    if (!TracingModel::shared()->getHeavyProcessBoolCVSetting("MenuAnimation", true) || buttonCount() == 0) return;
    // Adding 0.5 rounds to the nearest whole number, so the ends get half the share of the middle:
    // 0.1 gives 0, 0.125 gives 1 and 0.875 gives 4. Cases 0 and 4 each come up one time in eight,
    // the others one in four.
    const int k = static_cast<int>(nextRandom() * 4 + 0.5f);
    switch (k) {
        case 0:
            animateBounce();
            break;
        case 1:
            animateTiltRows();
            break;
        case 2:
            animateFullTurn();
            break;
        case 3:
            animateFallRight();
            break;
        default:
            animateSlideRows();
            break;
    }
}

namespace {

// Skips null slots in the list. The callers dereference the result at once, so at least one button
// must exist before they run.
ButtonMenu* firstButton(const std::vector<ButtonMenu*>& buttons) {
    for (ButtonMenu* button : buttons) {
        if (button) return button;
    }
    return nullptr;
}

}  // namespace

void AbstractTracingMenuView::animateBounce() {
    const float up = 0.25f * firstButton(_buttons)->getContentSize().height;
    // The delay grows by 0.5 s per button, exactly the length of one up-and-down move, so each
    // button starts as the one before it lands. The third button starts at 1.0 s.
    float t = 0.0f;
    forEachButton([&](int, ButtonMenu* button) {
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(t),
            engine::EaseBounceInOut::create(engine::MoveBy::create(0.25f, engine::Vec2(0, up))),
            engine::EaseBounceInOut::create(engine::MoveBy::create(0.25f, engine::Vec2(0, -up))), nullptr));
        t += 0.5f;
    });
    scheduleNextLetterAnimation(idleWait(0, buttonCount(), 0, nextRandom()));
}

void AbstractTracingMenuView::animateTiltRows() {
    float angle = 35.0f;
    float t = 0.0f;
    forEachButton([&](int i, ButtonMenu* button) {
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(t), engine::EaseIn::create(engine::RotateTo::create(0.25f, angle), 3.0f),
            engine::EaseIn::create(engine::RotateTo::create(0.25f, 0.0f), 3.0f), nullptr));
        // After each fifth button the tilt changes sign and the next row starts 0.5 s later. The
        // bound i < 22 leaves out index 24, so index 25 still moves with the row 20 to 24. With 26
        // buttons t ends at 2.0, which idleWait receives as finalTilt.
        if ((i + 1) % 5 == 0 && i < 22) {
            angle = -angle;
            t += 0.5f;
        }
    });
    scheduleNextLetterAnimation(idleWait(1, buttonCount(), t, nextRandom()));
}

void AbstractTracingMenuView::animateFullTurn() {
    // A relative turn of 360 degrees ends at the angle it began with, so no reset is needed
    // afterwards.
    forEachButton([](int, ButtonMenu* button) { button->runAction(engine::RotateBy::create(1.0f, 360.0f)); });
    scheduleNextLetterAnimation(idleWait(2, buttonCount(), 0, nextRandom()));
}

void AbstractTracingMenuView::animateFallRight() {
    const float side = 0.5f * firstButton(_buttons)->getContentSize().width;
    forEachButton([&](int i, ButtonMenu* button) {
        // Index 25 would fall into column 0 by the remainder; it is put in column 4 and so starts
        // with the last column, at 0.6 s.
        const int column = i == 25 ? 4 : i % 5;
        const float t = column * 0.15f;
        // The middle pause shrinks by the starting delay, so the columns fall one after another
        // but rise together. Column 0 takes 0 + 0.375 + 1.5 and column 4 takes 0.6 + 0.375 + 0.9,
        // both 1.875 s.
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(t),
            engine::Spawn::create(engine::EaseOut::create(engine::RotateTo::create(0.375f, 90.0f), 3.0f),
                                  engine::EaseOut::create(engine::MoveBy::create(0.375f, engine::Vec2(side, 0)), 3.0f),
                                  nullptr),
            engine::DelayTime::create(1.5f - t),
            engine::Spawn::create(engine::EaseIn::create(engine::RotateTo::create(0.375f, 0.0f), 3.0f),
                                  engine::EaseIn::create(engine::MoveBy::create(0.375f, engine::Vec2(-side, 0)), 3.0f),
                                  nullptr),
            nullptr));
    });
    scheduleNextLetterAnimation(idleWait(3, buttonCount(), 0, nextRandom()));
}

void AbstractTracingMenuView::animateSlideRows() {
    float d = 0.5f * firstButton(_buttons)->getContentSize().height;
    forEachButton([&](int i, ButtonMenu* button) {
        button->runAction(engine::Sequence::create(
            engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vec2(d, 0)), 5.0f),
            engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vec2(-d, 0)), 5.0f), nullptr));
        // The direction flips per row of five, so neighbouring rows slide opposite ways. As in
        // animateTiltRows, the bound keeps index 25 with the row before it.
        if ((i + 1) % 5 == 0 && i < 22) d = -d;
    });
    scheduleNextLetterAnimation(idleWait(4, buttonCount(), 0, nextRandom()));
}

// --- stars ----------------------------------------------------------------------------------------------

void AbstractTracingMenuView::removeAllStars() {
    // All stars of a button share one tag and the lookup returns one child at a time, hence the
    // loop until none is found.
    forEachButton([](int, ButtonMenu* button) {
        while (engine::Node* star = button->getChildByTag(kTagStar)) star->removeFromParentAndCleanup(true);
    });
}

void AbstractTracingMenuView::createStepByStepStars() {
    // Stars belong to the menu and not to tracing, so a caller must clear _inTracing first.
    // Removing the old stars makes repeated calls harmless to the star count.
    if (_inTracing) return;
    removeAllStars();
    TracingModel* model = TracingModel::shared();
    const std::string style = model->getFontStyleString();
    forEachButton([&](int i, ButtonMenu* button) {
        const std::string name = getLetterAtIndex(i);
        // This return leaves the lambda, so just this button is skipped and the loop goes on with
        // the next.
        if (name.empty()) return;
        const int stars = model->getNumbersOfStars(name, style);
        for (int j = 0; j < stars; ++j) {
            engine::Sprite* star = engine::Sprite::create("ui/star_menu.png");
            if (!star) return;
            // A star stays at scale zero until its turn: star 0 appears after 0.1 s, star 1 after
            // 1.1 s. The one-second gaps also space the stars along a circle that takes 8 s.
            star->setScale(0.0f);
            button->addChild(star, -1, kTagStar);
            const engine::Size size = button->getContentSize();
            star->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f + j), engine::ScaleTo::create(0.0f, 1.0f),
                engine::CallFunc::create([star, size, i] { starRotateAroundLetter(star, size, i); }), nullptr));
        }
    });
}

void AbstractTracingMenuView::starRotateAroundLetter(engine::Node* star, const engine::Size& size, int) {
    // The radius follows the button height but never drops below 40; a height of 380 gives 100. K
    // is about 0.5523 R, the usual handle length with which a cubic Bezier curve approximates a
    // quarter circle, here about 55.2.
    const float R = std::max(size.height / 3.8f, 40.0f);
    const float K = R * 4.0f * 0.414214f / 3.0f;
    star->setPosition(0, -R);
    auto quarter = [](const engine::Vec2& c1, const engine::Vec2& c2, const engine::Vec2& end, bool in) {
        engine::BezierConfig config;
        config.controlPoint1 = c1;
        config.controlPoint2 = c2;
        config.endPosition = end;
        engine::ActionInterval* move = engine::BezierTo::create(2.0f, config);
        return in ? static_cast<engine::ActionInterval*>(engine::EaseIn::create(move, 1.0f))
                  : static_cast<engine::ActionInterval*>(engine::EaseOut::create(move, 1.0f));
    };
    // Four quarters of 2 s run from the bottom over left, top and right back to the bottom. The
    // last end point equals the position set above, so the endless repeat shows no jump.
    star->runAction(engine::RepeatForever::create(engine::Sequence::create(
        quarter({-K, -R}, {-R, -K}, {-R, 0}, true), quarter({-R, K}, {-K, R}, {0, R}, false),
        quarter({K, R}, {R, K}, {R, 0}, true), quarter({R, -K}, {K, -R}, {0, -R}, false), nullptr)));
}
