// Hints of the physics base: the tilted tablet and the hand, shown on the
// tracing layer under tag 776655 until the child tilts or touches.
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "games/AbstractBox2DSuccessGame.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "platform/CVFollow.h"
#include "platform/CVHelp.h"
#include "tracing/TracingLayer.h"

namespace {

// The point is added one step below the hand (10000 against 10001), so where they overlap the hand
// is drawn on top. The tilting tablet shares the lower value.
constexpr int kZPoint = 10000;
constexpr int kZHand = 10001;

// A missing picture is logged and comes back as null, so callers have to check the result and
// leave their hint out.
engine::Sprite* hintSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) engine::log("CVError::AbstractBox2DSuccessGame hint picture missing: %s", file.c_str());
    return sprite;
}

engine::ActionInterval* easeInOut(engine::ActionInterval* action) { return engine::EaseInOut::create(action, 2.0f); }
engine::ActionInterval* easeIn(engine::ActionInterval* action) { return engine::EaseIn::create(action, 2.0f); }

}  // namespace

// The tag goes on the whole sequence, so stopping actions by kTagHint on the layer also cancels a
// hint that is still waiting in its delay. Without a layer or an action nothing is started.
void AbstractBox2DSuccessGame::runHintSequence(engine::FiniteTimeAction* action) {
    if (!_layer || !action) return;
    action->setTag(kTagHint);
    _layer->runAction(action);
}

// The timed hints hold the game while they wait on the layer.
void AbstractBox2DSuccessGame::scheduleTiltThenHandHint(float wait, float tiltDuration, float handWait) {
    // handWait counts from the start of the tilt, because showTilt starts an action on the tablet
    // and returns at once. With 4, 3 and 3.5 the tilt begins at 4 s and the hand at 7.5 s, just
    // when the tablet has finished its 3 s of turning and its 0.5 s fade.
    engine::RefPtr<AbstractBox2DSuccessGame> self(this);
    runHintSequence(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFunc::create([self, tiltDuration] { self->showTilt(tiltDuration); }),
        engine::DelayTime::create(handWait),
        engine::CallFunc::create([self] { self->showHandAndFollow(self->_middleSprite, true); })));
}

// _middleSprite is read when the wait ends, not when the hint is scheduled; if it is null then,
// showHandAndFollow shows nothing.
void AbstractBox2DSuccessGame::scheduleHandHint(float wait) {
    engine::RefPtr<AbstractBox2DSuccessGame> self(this);
    runHintSequence(engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::CallFunc::create([self] { self->showHandAndFollow(self->_middleSprite, true); })));
}

void AbstractBox2DSuccessGame::scheduleHorizontalHandHint(float wait) {
    engine::RefPtr<AbstractBox2DSuccessGame> self(this);
    runHintSequence(engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::CallFunc::create([self] { self->showHandMovingHorizontal(CVHelp::centerOfScreen()); })));
}

void AbstractBox2DSuccessGame::showTilt(float duration) {
    // Tested when the wait is over, so a tilt made in the meantime suppresses the hint.
    if (!_neverTilted || !_layer) return;
    engine::Sprite* tablet = hintSprite("ui/ipadmini.png");
    if (!tablet) return;
    tablet->setPosition(CVHelp::centerOfScreen());
    _layer->addChild(tablet, kZPoint, kTagHint);
    // The turns take t/2 + t + t + t/2 = 3t, which is the whole duration: 0.5 + 1 + 1 + 0.5 for 3
    // s. The outer turns cover 30 degrees and the inner ones 60, hence half the time. The fade of
    // 0.5 s comes on top.
    const float t = duration / 3.0f;
    tablet->runAction(engine::Sequence::create(
        easeIn(engine::RotateTo::create(t / 2.0f, 30.0f)), easeInOut(engine::RotateTo::create(t, -30.0f)),
        easeInOut(engine::RotateTo::create(t, 30.0f)), easeIn(engine::RotateTo::create(t / 2.0f, 0.0f)),
        engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true)));
}

void AbstractBox2DSuccessGame::showHandAndFollow(engine::Node* node, bool follow) {
    if (!_neverTouched || !node || !_layer) return;
    engine::Sprite* point = hintSprite("ui/touch-gesture-point.png");
    engine::Sprite* hand = hintSprite(TracingLayer::getHandImageName());
    // The hint needs both pictures; nothing has been added to the layer yet, so leaving here shows
    // no half of it.
    if (!point || !hand) return;
    engine::Vec2 position = node->getPosition();
    // With line ink the node's position alone does not give the spot to point at, so the last
    // position of a CVDrawNode is added to it.
    if (_lineInk) {
        if (auto* line = dynamic_cast<CVDrawNode*>(node)) position += line->getLastPos();
    }
    const engine::Vec2 delta = TracingLayer::getHandHotPointDelta();
    point->setPosition(position);
    point->setOpacity(0);
    hand->setPosition(position + delta);
    hand->setVisible(false);
    _layer->addChild(point, kZPoint, kTagHint);
    _layer->addChild(hand, kZHand, kTagHint);

    // One pulse lasts 2 s and ends at scale 0.9, so the second one swings from 0.9 to 0.2 and
    // back.
    auto pulse = engine::Sequence::create(easeInOut(engine::ScaleTo::create(1.0f, 0.2f)),
                                          easeInOut(engine::ScaleTo::create(1.0f, 0.9f)));
    // The callbacks run seconds later; this reference keeps the hand alive for them even if it has
    // already been taken off the layer.
    engine::RefPtr<engine::Sprite> handRef(hand);
    // The point's sequence drives both sprites: 0.3 s fade in, 4 s of pulses, 0.3 s fade out, 0.3
    // s pause, 4.9 s in all. The hand's own fade starts together with the point's, and the pause
    // lets it finish before the hand is removed.
    point->runAction(engine::Sequence::create(
        engine::CallFunc::create([handRef] { handRef->setVisible(true); }), engine::FadeIn::create(0.3f),
        engine::Repeat::create(pulse, 2),
        engine::CallFunc::create([handRef] { handRef->runAction(engine::FadeOut::create(0.3f)); }),
        engine::FadeOut::create(0.3f), engine::DelayTime::create(0.3f),
        engine::CallFunc::create([handRef] { handRef->removeFromParentAndCleanup(true); }),
        engine::RemoveSelf::create(true)));
    if (follow) {
        point->runAction(CVFollow::create(node));
        hand->runAction(CVFollow::createWithOffset(node, delta.x, delta.y));
    }
}

void AbstractBox2DSuccessGame::showHandMovingHorizontal(const engine::Vec2& point) {
    if (!_neverTouched || !_layer) return;
    engine::Sprite* hand = hintSprite(TracingLayer::getHandImageName());
    if (!hand) return;
    // The delta puts the hand's hot point, not the sprite's position, on the given point.
    const engine::Vec2 start = point + TracingLayer::getHandHotPointDelta();
    hand->setPosition(start);
    hand->setOpacity(0);
    _layer->addChild(hand, kZHand, kTagHint);
    const engine::Vec2 end = start + engine::Vec2(CVDevice::shared()->sizeWidth() / 4.0f, 0.0f);
    // Both moves have absolute targets, so each swing ends at start and the repeat covers the same
    // path. Two swings of 1.5 s and two fades of 0.3 s make 3.6 s.
    auto swing = engine::Sequence::create(easeIn(engine::MoveTo::create(1.0f, end)),
                                          easeIn(engine::MoveTo::create(0.5f, start)));
    hand->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f), engine::Repeat::create(swing, 2),
                                             engine::FadeOut::create(0.3f), engine::RemoveSelf::create(true)));
}
