// The five-step mode's pictures: the row of five stars, the flying star of a
// won step, the pulsing next-step button and the grand finale.
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVSound.h"
#include "toolkit/CVButton.h"
#include "tracing/StepByStepDelegate.h"
#include "tracing/TracingLayer.h"

namespace {

// The names of the sheet's frames run from stepbystep_star_00000.png to stepbystep_star_00027.png;
// the first of them is also the still picture with which a star is created.
constexpr int kStarCount = 5;
constexpr int kStarFrames = 28;
const char* const kFirstStarFrame = "stepbystep_star_00000.png";

engine::FiniteTimeAction* call(std::function<void()> f) { return engine::CallFunc::create(std::move(f)); }
// One whole turn whatever the duration, so a star ends at the rotation it had before.
engine::FiniteTimeAction* turn(float duration) { return engine::RotateBy::create(duration, -360.0f); }

}  // namespace

// Rebuilds the frame list that animateStar loops over. The frames must be in the sprite frame
// cache by then, as nothing is loaded here.
void StepByStepDelegate::initAnim() {
    _starFrames.clear();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    bool complete = true;
    for (int i = 0; i < kStarFrames; ++i) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(engine::format("stepbystep_star_%05d.png", i));
        if (frame) {
            _starFrames.pushBack(frame);
        } else {
            complete = false;
        }
    }
    // With a frame missing, the list stays forward only, made of the frames that were found; if
    // none was found it is empty and animateStar does nothing.
    if (!complete) return;
    // Appends the frames in reverse so that the loop runs forth and back: 28 frames become 56
    // entries, 5.6 s at 0.1 s each. The size is read once, before the first append, so i only
    // walks the original entries.
    for (size_t i = _starFrames.size(); i-- > 0;) _starFrames.pushBack(_starFrames.at(i));
}

// May be called again on a star already animated: the earlier loop is stopped by its tag, so loops
// don't pile up and the star's other actions, such as a turn, go on.
void StepByStepDelegate::animateStar(engine::Sprite* star) {
    if (!star || _starFrames.empty()) return;
    star->stopAllActionsByTag(kActionStarAnimation);
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(_starFrames, 0.1f);
    auto* forever = engine::RepeatForever::create(engine::Animate::create(animation));
    forever->setTag(kActionStarAnimation);
    star->runAction(forever);
}

// The row is taken down through the stars' own parents, so this part also works without a layer;
// only the big star has to be looked up on the layer by its tag.
void StepByStepDelegate::removeStars() {
    TracingLayer* owner = layer();
    for (engine::Sprite* star : _stars) {
        star->stopAllActions();
        star->removeFromParent();
    }
    _stars.clear();
    if (!owner) return;
    while (engine::Node* big = owner->getChildByTag(kTagBigStar)) {
        big->stopAllActions();
        owner->removeChild(big);
    }
}

// Covers the row alone; the big star's actions are stopped in redraw and positionateStars.
void StepByStepDelegate::stopAllStepActions() {
    for (engine::Sprite* star : _stars) star->stopAllActions();
}

// The big star is a single node, found again by its tag, while a small star is created at each
// call. A new star is fully transparent until a caller sets its opacity. Returns null without a
// layer or without the first star frame, so callers must test the result.
engine::Sprite* StepByStepDelegate::getStar(bool big) {
    TracingLayer* owner = layer();
    if (!owner) return nullptr;
    if (big) {
        if (auto* existing = dynamic_cast<engine::Sprite*>(owner->getChildByTag(kTagBigStar))) return existing;
    }
    // A change of ink preset empties the frame cache: the sheet is loaded again when needed.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (!cache->isSpriteFramesWithFileLoaded(kStarSheet)) cache->addSpriteFramesWithFile(kStarSheet);
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kFirstStarFrame);
    if (!star) return nullptr;
    star->setOpacity(0);
    owner->addChild(star, 30, big ? kTagBigStar : kTagSmallStar);
    return star;
}

// Replaces the whole row. Old small stars are removed by tag, so one that _stars no longer holds
// goes too.
void StepByStepDelegate::createStars() {
    TracingLayer* owner = layer();
    if (!owner) return;
    while (owner->getChildByTag(kTagSmallStar)) owner->removeChildByTag(kTagSmallStar);
    _stars.clear();
    for (int i = 0; i < kStarCount; ++i) {
        // A star that can't be created is skipped, so the row may hold fewer than five; code that
        // indexes _stars must check its size first.
        if (engine::Sprite* star = getStar(false)) _stars.insert(0, star);
    }
    positionateStars();
}

// Lays the row along the top right corner and resets each star's scale, rotation and opacity from
// _step and _stepWon, so both must be up to date before the call.
void StepByStepDelegate::positionateStars() {
    if (engine::Sprite* big = getStar(true)) big->stopAllActions();
    // Without the star frames the row stays empty; steps and records go on.
    if (_stars.empty()) return;
    CVDevice* device = CVDevice::shared();
    const engine::Size size = _stars.at(0)->getContentSize();
    const float overlap = device->isTablet() ? 10.0f : 7.0f;
    const engine::Vec2 origin = device->getOrigin();
    // Position of the rightmost star, half a star in from the corner and pushed 3 points beyond
    // it.
    const engine::Vec2 last(device->sizeWidth() + 3 - size.width / 2, device->sizeHeight() + 3 - size.height / 2);
    for (size_t i = 0; i < _stars.size(); ++i) {
        engine::Sprite* star = _stars.at(i);
        // Distance to the left of the last star. With a width of 60 and an overlap of 10, index 4
        // gets 0, index 3 gets 50 and index 0 gets 200.
        const float back = static_cast<float>(kStarCount - 1 - static_cast<int>(i)) * (size.width - overlap);
        star->setPosition(origin + engine::Vec2(last.x - back, last.y));
        star->setScale(1.0f);
        star->setRotation(0.0f);
        const int starStep = static_cast<int>(i) + 1;
        // At step 3, stars 1 and 2 are opaque and animated, star 3 is at 180 and stars 4 and 5 at
        // 80; once step 3 is won, star 3 is opaque and animated too.
        if (starStep < _step || (starStep == _step && _stepWon)) {
            star->setOpacity(255);
            animateStar(star);
        } else {
            star->setOpacity(starStep == _step ? 180 : 80);
        }
    }
}

// Ends a running finale on the whole row, then marks the star of the current step as in play:
// animated, but not yet opaque.
void StepByStepDelegate::updateCurrentStar() {
    for (engine::Sprite* star : _stars) {
        while (star->getActionByTag(kActionFinale)) star->stopAllActionsByTag(kActionFinale);
    }
    // Steps are counted from 1 and the row from 0. Step 5 stops here too, so its star isn't
    // animated by this method.
    if (_step < 1 || _step > 4 || static_cast<size_t>(_step) > _stars.size()) return;
    engine::Sprite* current = _stars.at(static_cast<size_t>(_step) - 1);
    animateStar(current);
    current->setOpacity(180);
}

void StepByStepDelegate::redraw() {
    if (engine::Sprite* big = getStar(true)) {
        big->stopAllActions();
        big->setOpacity(0);
    }
    // Must be cleared before positionateStars, which would otherwise draw the current star as won.
    _stepWon = false;
    positionateStars();
    // The new button starts hidden, so an offer still open has to be shown again afterwards.
    createNextStepButton();
    if (_nextOffered) showNextStepButton();
}

// Flies the big star to its place in the row, then hands over to showNextStepButton. The wait of
// 1.5 s, the flight of 0.8 s and the turn of 1.5 s put that call at 3.8 s; step 5 has no turn and
// gets there at 2.3 s. Both fit within getDurationBeforeSuccessInteractions, which gives 4 s and
// 10 s.
void StepByStepDelegate::showStarSuccessForStep(int step) {
    // The range test comes first, so that _stars.at(step - 1) below is valid whenever big is set.
    engine::Sprite* big = step >= 1 && static_cast<size_t>(step) <= _stars.size() ? getStar(true) : nullptr;
    if (!big) {
        // No star to fly: the next step is offered when the flight would have landed.
        if (TracingLayer* owner = layer()) {
            engine::Action* later = engine::Sequence::create(engine::DelayTime::create(step == 5 ? 2.3f : 3.8f),
                                                             call([this] { showNextStepButton(); }), nullptr);
            // The wait runs on the layer, as there is no star to carry it, and the tag lets it be
            // found among the layer's other actions.
            later->setTag(TracingLayer::kActionPendingSuccess);
            owner->runAction(later);
        }
        return;
    }
    engine::Sprite* small = _stars.at(static_cast<size_t>(step) - 1);
    CVDevice* device = CVDevice::shared();
    animateStar(big);
    big->setOpacity(255);
    TracingModel::shared()->traReorderChild(big, 30);
    big->setScale(10.0f);
    // Starts at a random place along the width, below the screen: at scale 10 the star reaches
    // five heights up from its centre, so its top edge just meets y = 0.
    big->setPosition(engine::Vec2(static_cast<float>(engine::random01()) * device->sizeWidth(),
                                  -5.0f * big->getContentSize().height));
    const bool last = step == 5;
    engine::Vector<engine::FiniteTimeAction*> flight;
    flight.pushBack(engine::DelayTime::create(1.5f));
    flight.pushBack(call([] { CVSound::shared()->playEffect("sliding", 0.5f, 1.0f); }));
    flight.pushBack(engine::EaseOut::create(engine::Spawn::create(engine::ScaleTo::create(0.8f, 1.0f),
                                                                  engine::MoveTo::create(0.8f, small->getPosition()),
                                                                  engine::RotateBy::create(0.8f, -360.0f)),
                                            3.0f));
    // The big star now lies on the small one, which is hidden so that only one of them is seen
    // turning.
    flight.pushBack(call([small] { small->setOpacity(0); }));
    if (!last) flight.pushBack(turn(1.5f));
    // Swaps the stars back: the small one becomes opaque before the big one vanishes, so the place
    // isn't empty in between. At step 5 the call inside starts the finale, which needs _stepWon to
    // be set by then.
    flight.pushBack(call([this, small, big] {
        TracingModel::shared()->traReorderChild(small, 30);
        small->setOpacity(255);
        animateStar(small);
        showNextStepButton();
        big->setOpacity(0);
    }));
    big->runAction(engine::Sequence::create(flight));
    if (last) return;
    // The stars won earlier turn together with the big one: their wait of 2.3 s is its 1.5 s pause
    // plus 0.8 s of flight. For step 3 these are indices 0 and 1.
    for (int i = 0; i + 1 < step; ++i) {
        _stars.at(static_cast<size_t>(i))->runAction(engine::Sequence::create(engine::DelayTime::create(2.3f), turn(1.5f)));
    }
}

void StepByStepDelegate::createNextStepButton() {
    TracingLayer* owner = layer();
    if (!owner) return;
    // Removing the old button first keeps a single node under the tag, the one that the show, hide
    // and position methods look up.
    owner->removeChildByTag(kTagNextStepButton);
    CVButton* button = CVButton::createWithImageAlone("ui/next_step_button.png", engine::Size::ZERO);
    if (!button) return;
    // The listener holds a bare pointer to this delegate, so the button must not take touches
    // after the delegate is gone.
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) nextStepCallback();
    });
    owner->addChild(button, 1000, kTagNextStepButton);
    posNextStepButton();
}

// Puts the button in the top right corner below the star row and leaves it hidden. With a padding
// of 10, a star height of 60 and a button 80 high, its centre is 10 + 60 + 40 = 110 below the top.
void StepByStepDelegate::posNextStepButton() {
    TracingLayer* owner = layer();
    engine::Node* button = owner ? owner->getChildByTag(kTagNextStepButton) : nullptr;
    if (!button) return;
    CVDevice* device = CVDevice::shared();
    const float p = device->getPadding();
    engine::Sprite* big = getStar(true);
    // Without the star frame the button sits below the padding alone.
    const float starHeight = big ? big->getContentSize().height : 0.0f;
    const engine::Vec2 o = device->getOrigin();
    const engine::Size win = device->getWinSize();
    const engine::Size size = button->getContentSize();
    button->setPosition(engine::Vec2(o.x + win.width - (p + size.width / 2),
                                     o.y + win.height - (p + starHeight + size.height / 2)));
    button->setVisible(false);
    // The big star was only fetched for its height; the next getStar(true) creates a new,
    // transparent one.
    if (big) big->removeFromParent();
}

// The common end of a success. Step 5 has no next step, so it leads to the finale instead, and
// only if the step is won.
void StepByStepDelegate::showNextStepButton() {
    if (_step == 5) {
        if (_stepWon) showGrandFinale(0.0f);
        return;
    }
    TracingLayer* owner = layer();
    engine::Node* button = owner ? owner->getChildByTag(kTagNextStepButton) : nullptr;
    if (!button) return;
    button->setVisible(true);
    // Stops an earlier pulse, so repeated calls don't set two loops against each other on the
    // scale.
    button->stopAllActions();
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.5f, 0.7f), 2.0f),
                                 engine::EaseOut::create(engine::ScaleTo::create(0.5f, 1.0f), 2.0f))));
}

// Does nothing while _nextOffered is set, so a caller that wants the button gone must clear that
// flag first. The scale stays where the pulse left it; the next pulse scales to fixed values and
// so recovers.
void StepByStepDelegate::hideNextStepButton() {
    TracingLayer* owner = layer();
    engine::Node* button = owner ? owner->getChildByTag(kTagNextStepButton) : nullptr;
    if (!button || _nextOffered) return;
    button->stopAllActions();
    button->setVisible(false);
}

// Needs the full row, as it is built around the middle star. After the delay it lasts 1.5 + 0.8 +
// 2 + 2 + 0.8 = 7.1 s; with the 2.3 s before it in step 5 that makes 9.4 s, within the 10 s of
// getDurationBeforeSuccessInteractions.
void StepByStepDelegate::showGrandFinale(float delay) {
    if (_stars.size() < static_cast<size_t>(kStarCount)) return;
    const engine::Vec2 r = _stars.at(2)->getPosition();
    const engine::Vec2 c = CVHelp::centerOfScreen();
    for (int k = 0; k < kStarCount; ++k) {
        engine::Sprite* star = _stars.at(static_cast<size_t>(k));
        const engine::Vec2 home = star->getPosition();
        const float w = star->getContentSize().width;
        // Moves the middle star to the centre of the width, at 1.3 times the centre's height, and
        // spreads the others by one more width per place. With a width of 60 and a spacing of 50,
        // star 0 goes from 100 to 220 left of the middle, a spacing of 110 for stars 120 wide at
        // scale 2.
        const engine::Vec2 target(home.x - (r.x - c.x) + static_cast<float>(k - 2) * w, home.y - (r.y - 1.3f * c.y));
        TracingModel::shared()->traReorderChild(star, 2030);
        engine::Vector<engine::FiniteTimeAction*> steps;
        steps.pushBack(engine::DelayTime::create(delay));
        steps.pushBack(turn(1.5f));
        // Only the first star carries the sound, so it is played once for the whole row.
        if (k == 0) steps.pushBack(call([] { CVSound::shared()->playLong("sound/success-big4", 0.7f, true, false); }));
        steps.pushBack(engine::Spawn::create(engine::EaseIn::create(engine::ScaleTo::create(0.8f, 2.0f), 2.0f),
                                             engine::EaseIn::create(engine::MoveTo::create(0.8f, target), 2.0f),
                                             turn(0.8f)));
        steps.pushBack(turn(2.0f));
        steps.pushBack(turn(2.0f));
        steps.pushBack(engine::Spawn::create(engine::MoveTo::create(0.8f, home), engine::ScaleTo::create(0.8f, 1.0f),
                                             turn(0.8f)));
        // Undoes the raise to 2030 once the star is home.
        steps.pushBack(call([star] { TracingModel::shared()->traReorderChild(star, 30); }));
        auto* finale = engine::Sequence::create(steps);
        // The tag by which updateCurrentStar stops a finale that is still running.
        finale->setTag(kActionFinale);
        star->runAction(finale);
    }
}
