// The parts of a stroke's ink that live with the tracing layer's pool and
// sheets: the start arrow and end marker, the particle scaling, the ink
// picking of the success games and the success burst.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "tracing/SuccessBurst.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingPath.h"
#include "tracing/WordTracingLayer.h"

namespace {

// Shows where a stroke starts and ends, finds the ink near a point and bursts sparkles along a
// finished stroke. Markers are children of the tracing layer found by tag, so showing, animating
// and hiding them needs no stored pointer. The burst goes from showSuccessOnPath, which picks the
// points, through getSpriteForSuccessAnimation, which makes a sprite to suit the live ink kind, to
// successAnimation, which sends it off and has it remove itself. Each sprite must have its
// position and parent before that last step.
constexpr float kPickHalfSide = 30.0f;
// Seconds for one half of a breath, so a full cycle of shrinking and growing takes 1.6.
constexpr float kBreath = 0.8f;

enum class Kind { None, Pen, Particles, Sprites };

// Makes the same choice as liveInkKind in TracingPathInk.cpp. The two have to agree, or the burst
// would not match the ink on screen.
Kind liveKind() {
    TracingModel* model = TracingModel::shared();
    const int type = model->getLayerTracingType();
    if (type == 3) return Kind::Pen;
    if (type != 5) return Kind::None;
    const int animation = model->getAnimationType();
    if (animation == 1) return Kind::Particles;
    if (animation == 4) return Kind::Sprites;
    return Kind::None;
}

// Uniform in [-1, 1).
float signedRandom() { return static_cast<float>(engine::random01() * 2.0 - 1.0); }

// Each channel moves on its own by up to its variance and is then clamped: 0.9 with a variance of
// 0.3 and a draw of 0.5 gives 1.05, cut to 1. Alpha is fixed at 1.
engine::Color4F randomised(const engine::Color4F& value, const engine::Color4F& variance) {
    const auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return engine::Color4F(clamp01(value.r + variance.r * signedRandom()),
                           clamp01(value.g + variance.g * signedRandom()),
                           clamp01(value.b + variance.b * signedRandom()), 1.0f);
}

// Expects channels from 0 to 1, as a value outside does not fit a byte. The fraction is dropped,
// so 0.5 becomes 127.
engine::Color3B bytes(float r, float g, float b) {
    return engine::Color3B(static_cast<uint8_t>(r * 255), static_cast<uint8_t>(g * 255), static_cast<uint8_t>(b * 255));
}

engine::Vec2 referencePoint(engine::Node* node) {
    if (node->getTag() == TracingPath::kTagPenInk) {
        // A pen node's own position does not say where its line was drawn, so the node is asked
        // for its last drawn position.
        if (auto* pen = dynamic_cast<CVDrawNode*>(node)) return pen->getLastPos();
    }
    return node->getPosition();
}

// The first leg goes towards "to", so a node should already have the scale "from" when this
// starts, or the first leg differs from the later ones.
engine::RepeatForever* breathe(float from, float to) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kBreath, to), engine::ScaleTo::create(kBreath, from)));
}

TracingLayer* layer() { return TracingModel::shared()->getUniqueTracingLayer(); }

float markerScale(const TracingPath& path) {
    // The path's minimum keeps markers from becoming too small where the global sprite scale is
    // low.
    return std::max(TracingModel::shared()->getGlobalScaleForSprites(), path.getMinScaleForStartEnd());
}

}  // namespace

// --- Particles and picking ---------------------------------------------------------------

void TracingPath::updateEmitterForDevices(engine::ParticleSystem* system) {
    if (!system) return;
    float b = TracingModel::shared()->getGlobalScaleForSprites();
    // Off a tablet, effects are 0.7 times as large: with a global scale of 1, a start size of 20
    // becomes 14.
    if (!_isTablet) b *= 0.7f;
    if (std::fabs(b - 1.0f) < 0.001f) return;
    // The current values are multiplied in place, so a system must pass through here once only; a
    // second call at 0.7 would leave it at 0.49.
    system->setPosVar(system->getPosVar() * b);
    system->setStartSize(system->getStartSize() * b);
    system->setStartSizeVar(system->getStartSizeVar() * b);
    system->setEndSize(system->getEndSize() * b);
    system->setEndSizeVar(system->getEndSizeVar() * b);
    // Only the fields of the emitter's own mode are scaled: radii in radius mode, speeds and
    // radial acceleration otherwise.
    if (system->getEmitterMode() == engine::ParticleSystem::Mode::RADIUS) {
        system->setStartRadius(system->getStartRadius() * b);
        system->setStartRadiusVar(system->getStartRadiusVar() * b);
        system->setEndRadius(system->getEndRadius() * b);
    } else {
        system->setSpeed(system->getSpeed() * b);
        system->setSpeedVar(system->getSpeedVar() * b);
        system->setRadialAccel(system->getRadialAccel() * b);
        system->setRadialAccelVar(system->getRadialAccelVar() * b);
    }
}

engine::Vector<engine::Node*> TracingPath::userTracedNodesOnPoint(const engine::Vec2& point) const {
    engine::Vector<engine::Node*> found;
    for (engine::Node* node : _userNodes) {
        const engine::Vec2 ref = referencePoint(node);
        // The area is a square 60 wide with its edges included, so ink 30 off on both axes is
        // found although it is about 42 away.
        if (std::fabs(point.x - ref.x) <= kPickHalfSide && std::fabs(point.y - ref.y) <= kPickHalfSide) {
            found.pushBack(node);
        }
    }
    return found;
}

engine::Vector<engine::Node*> TracingObject::userTracedNodesOnPoint(const engine::Vec2& point) const {
    engine::Vector<engine::Node*> found;
    found.reserve(10);
    for (TracingPath* path : _paths) found.pushBack(path->userTracedNodesOnPoint(point));
    return found;
}

// --- Markers -----------------------------------------------------------------------------

float TracingPath::getMinScaleForStartEnd() const {
    const float s = TracingModel::shared()->getLayerTracingScale();
    // From 0.5 upwards the minimum is fixed by device, below that it follows the layer scale, and
    // it never drops under 0.25. A scale of 0.3 gives 0.3, while 0.6 gives 0.5 on a tablet and 0.7
    // elsewhere.
    if (s >= 0.5f) return _isTablet ? 0.5f : 0.7f;
    if (s <= 0.25f) return 0.25f;
    return s;
}

void TracingPath::showStart() {
    TracingLayer* owner = layer();
    // The tag is looked up on the layer that the strokes share, so while one arrow is shown a
    // second is not added, even for another stroke.
    if (!owner || !userTracingPointsValid() || _curves.empty() || owner->getChildByTag(kTagStartArrow)) return;
    TracingModel* model = TracingModel::shared();
    engine::Vec2 a;
    engine::Vec2 b;
    // The arrow stands at a and points towards b. For forms not yet begun, it starts at the first
    // cached point and aims at the second tracing point.
    if (model->isForms() && _currentIndex == -1 && !_cachePoints.empty() && _userTracingPoints.size() >= 2) {
        a = _cachePoints.front();
        b = _userTracingPoints[1];
    } else if (model->getLayerUserTracingMode() != 0 && _currentIndex != -1) {
        const size_t index = static_cast<size_t>(std::max(_currentIndex, 0));
        // At the last point there is no next one to aim at, so no arrow is shown.
        if (index + 1 >= _userTracingPoints.size()) return;
        a = _userTracingPoints[index];
        b = _userTracingPoints[index + 1];
    } else {
        // Otherwise the arrow sits at the beginning of the first curve, and the point at 2 percent
        // gives the direction in which it sets out.
        a = pointOfCurveAtPercent(0, 0.0f, true);
        b = pointOfCurveAtPercent(0, 2.0f, true);
    }
    const bool green = model->getHeavyProcessBoolCVSetting("GreenStartArrow", true);
    engine::Sprite* arrow =
        engine::Sprite::create(green ? "ui/tracing-arrow-pastille-green.png" : "ui/tracing-arrow-pastille.png");
    if (!arrow) return;
    arrow->setPosition(a);
    // Gives 0 degrees when b is straight above a, so the unrotated image has to point up. With b
    // straight to the right, atan2 gives -90 and the result is -270, the same as 90.
    arrow->setRotation(std::atan2(a.x - b.x, a.y - b.y) * 180.0f / static_cast<float>(M_PI) - 180.0f);
    const float h = markerScale(*this);
    // With h at 0.6 the arrow starts at 0.8 and breathes down to 0.4. With h at 0.3 it starts at
    // 0.5 instead of 0.4, and only the first breath begins from there.
    arrow->setScale(std::max(h + h / 3.0f, 0.5f));
    arrow->runAction(breathe(h + h / 3.0f, h - h / 3.0f));
    owner->addChild(arrow, 2005, kTagStartArrow);
}

void TracingPath::showEnd() {
    TracingLayer* owner = layer();
    // The test for empty curves also protects the index below, since size() - 1 would wrap round
    // on an empty list.
    if (!owner || !userTracingPointsValid() || _curves.empty() || owner->getChildByTag(kTagEndMarker)) return;
    engine::Sprite* marker = engine::Sprite::create("ui/tracing-point-pastille.png");
    if (!marker) return;
    marker->setPosition(pointOfCurveAtPercent(_curves.size() - 1, 100.0f, true));
    marker->setScale(markerScale(*this));
    // One level below the start arrow, so the arrow stays on top where a stroke ends near its
    // start.
    owner->addChild(marker, 2004, kTagEndMarker);
}

void TracingPath::animateEnd(bool animate) {
    TracingLayer* owner = layer();
    engine::Node* marker = owner ? owner->getChildByTag(kTagEndMarker) : nullptr;
    if (!marker) return;
    const float c = markerScale(*this);
    if (!animate) {
        // A breath can be stopped halfway, so the resting scale is set again.
        marker->stopAllActions();
        // Without this the marker would keep whatever size the breath had reached.
        marker->setScale(c);
    } else if (marker->getNumberOfRunningActions() == 0) {
        // Runs only when no action is active, so repeated calls do not stack breaths or restart
        // the current one.
        marker->runAction(breathe(c, c + c / 3.0f));
    }
}

// --- Success burst -----------------------------------------------------------------------

void TracingObject::showSuccessOnPath() {
    for (TracingPath* path : _paths) path->showSuccessOnPath();
}

void TracingPath::showSuccessOnPath() {
    TracingModel* model = TracingModel::shared();
    const Kind kind = liveKind();
    // Made once per stroke and only read for its texture, colours and sizes; it is not added to
    // the scene here.
    engine::ParticleSystem* particleTemplate =
        kind == Kind::Particles ? engine::ParticleSystem::create(model->getConstParticleName()) : nullptr;
    engine::SpriteBatchNode* batch = model->getSuccessBatchNode();
    const std::vector<engine::Rect> buttons = SuccessBurst::shownButtonBoxes(layer());
    // Every second point gets three sprites: 21 points use indexes 0 to 20 in steps of 2, which
    // makes 11 places and 33 sprites.
    for (size_t i = 0; i < _userTracingPoints.size(); i += 2) {
        for (int k = 0; k < 3; ++k) {
            engine::Sprite* sprite = getSpriteForSuccessAnimation(particleTemplate);
            if (!sprite || !batch) {
                // Logged for the first of the three only, so a missing sprite or batch gives one
                // message per place.
                if (k == 0) engine::log("CVError : no sprite !!");
                continue;
            }
            // The ink keeps its colour; the pen's sparkles are a reward's.
            if (kind == Kind::Pen) sprite->setColor(SuccessBurst::rewardColour(static_cast<int>(i / 2) + k));
            sprite->setPosition(_userTracingPoints[i]);
            // Has to come before successAnimation, which may take the sprite off its parent again
            // and reads the position set above.
            batch->addChild(sprite);
            successAnimation(sprite, buttons);
        }
    }
}

engine::Sprite* TracingPath::getSpriteForSuccessAnimation(engine::ParticleSystem* particles) {
    TracingModel* model = TracingModel::shared();
    switch (liveKind()) {
        case Kind::Particles: {
            engine::Sprite* sprite = particles ? engine::Sprite::createWithTexture(particles->getTexture()) : nullptr;
            if (!sprite) return nullptr;
            const engine::Color4F start = randomised(particles->getStartColor(), particles->getStartColorVar());
            const engine::Color4F end = randomised(particles->getEndColor(), particles->getEndColorVar());
            sprite->setColor(bytes((start.r + end.r) * 0.5f, (start.g + end.g) * 0.5f, (start.b + end.b) * 0.5f));
            const float width = sprite->getContentSize().width;
            // The lower bound of 0.1 keeps a random draw from giving a zero or negative divisor in
            // the next step.
            const float startSize = std::max(particles->getStartSize() + particles->getStartSizeVar() * signedRandom(), 0.1f);
            float scale = width / startSize;
            // An end size of -1 leaves the scale to the start size alone; any other is averaged
            // in, with a size near zero counted as 0 to avoid dividing by it.
            if (particles->getEndSize() != -1.0f) {
                const float endSize = particles->getEndSize() + particles->getEndSizeVar() * signedRandom();
                const float e = std::fabs(endSize) < 0.001f ? 0.0f : width / endSize;
                scale = (scale + std::max(e, 0.0f)) * 0.5f;
            }
            if (std::isnan(scale)) scale = 0.1f;
            sprite->setScale(scale * model->getGlobalScaleForSprites() * model->getAnimationScaleForSuccessAnim());
            return sprite;
        }
        case Kind::Sprites:
            // The zero position is only a placeholder, as showSuccessOnPath places the sprite on
            // its point afterwards.
            return model->getNextAnimatedSprite(engine::Vec2::ZERO);
        case Kind::Pen:
            return engine::Sprite::createWithSpriteFrameName(TracingLayer::successFrameName());
        case Kind::None:
            break;
    }
    return nullptr;
}

void TracingPath::successAnimation(engine::Sprite* sprite, const std::vector<engine::Rect>& buttons) {
    if (!sprite) return;
    CVDevice* device = CVDevice::shared();
    const engine::Size visible = device->getWinSize();
    const engine::Vec2 origin = device->getOrigin();
    const float scale = sprite->getScale();
    // This is a factor for ScaleBy, not a final scale: the sprite ends at scale x grown, which is
    // why the width and height below use both.
    const float grown = scale + 2.0f * static_cast<float>(engine::random01());
    const float w = sprite->getContentSize().width * scale * grown;
    const float h = sprite->getContentSize().height * scale * grown;
    const float x = sprite->getPosition().x - origin.x;
    const float y = sprite->getPosition().y - origin.y;
    // Distances that carry the sprite wholly past each edge at its final size. At x 100 in a width
    // of 800, with w at 50, left is -150 and right is 750.
    const float left = -x - w, right = visible.width - x + w, down = -y - h, up = visible.height - y + h;
    // Near is the way to the closer edge and far the way to the opposite one, so in that example
    // nearX is -150 and farX is 750.
    SuccessBurst::Ways ways{x < visible.width - x ? left : right, x < visible.width - x ? right : left,
                            y < visible.height - y ? down : up, y < visible.height - y ? up : down};
    const float shorten = 1.0f - static_cast<float>(engine::random01());
    // Only one axis is shortened, so the directions vary while the other axis still takes the
    // sprite off the screen. A factor of 0.4 turns a nearX of -150 into -60.
    if (engine::random01() > 0.5) {
        ways.nearX *= shorten;
        ways.farX *= shorten;
    } else {
        ways.nearY *= shorten;
        ways.farY *= shorten;
    }
    // Turning, the sprite's box grows up to its diagonal.
    const engine::Size content = sprite->getContentSize();
    // Half the diagonal covers the box at any angle: a 30 by 40 sprite at scale 1 has a diagonal
    // of 50, so 25 is kept on each side.
    const float diagonal = std::hypot(content.width, content.height) * scale * 0.5f;
    const engine::Size half(diagonal, diagonal);
    const std::optional<engine::Vec2> move =
        SuccessBurst::clearMove({sprite->getPosition(), half, {ways.nearX, ways.nearY}, grown}, ways, buttons);
    if (!move) {
        // No way clear of the buttons: no sparkle over them.
        sprite->removeFromParent();
        return;
    }
    const float duration = 1.5f + 0.5f * static_cast<float>(engine::random01());
    const float turn = engine::random01() > 0.5 ? -180.0f : 180.0f;
    // The three movements share one duration, between 1.5 and 2 seconds, so the sprite is removed
    // just when all have ended and nothing else has to clear it away.
    sprite->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseIn::create(engine::MoveBy::create(duration, *move), 2.0f),
                              engine::RotateBy::create(duration, turn),
                              engine::EaseIn::create(engine::ScaleBy::create(duration, grown), 2.0f)),
        engine::RemoveSelf::create()));
}
