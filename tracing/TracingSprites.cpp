/*
 * Turns one configuration into sprites that animate in an endless loop. initWithConfig resolves
 * the names once into _firstFrameNames and _animations, two lists that share an index.
 * getNextSprite draws such an index, places and scales a sprite, then runs its frames, spin and
 * pulse side by side. The motion settings are read from the retained configuration for each
 * sprite, so later changes to them affect the sprites made next.
 */
#include "tracing/TracingSprites.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tracing/TracingSpriteConfig.h"

TracingSprites* TracingSprites::createWithConfig(TracingSpriteConfig* config) {
    return engine::createWith<TracingSprites>([&](TracingSprites* sprites) { return sprites->initWithConfig(config); });
}

TracingSprites::~TracingSprites() {
    if (_config) _config->release();
}

std::string TracingSprites::frameName(const std::string& baseName, int frame) {
    return engine::format("%s_%05d.png", baseName.c_str(), frame);
}

bool TracingSprites::initWithConfig(TracingSpriteConfig* config) {
    // Retaining before releasing keeps the configuration alive when the one already held is passed
    // in again.
    if (config) config->retain();
    if (_config) _config->release();
    _config = config;
    _firstFrameNames.clear();
    _animations.clear();
    // This still counts as success: the lists stay empty and getNextSprite then returns null.
    if (!config || config->getSheetName().empty()) return true;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& base : config->getFileNames()) {
        _firstFrameNames.push_back(frameName(base, 0));
        engine::Vector<engine::SpriteFrame*> frames;
        for (int i = 0; i < kFramesPerAnimation; ++i) {
            // Frames missing from the cache are skipped, so an animation can hold fewer than 16
            // frames or none.
            if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(frameName(base, i))) frames.pushBack(frame);
        }
        // Pushed even when empty, because the index must match the one in _firstFrameNames.
        _animations.push_back(frames);
    }
    return true;
}

size_t TracingSprites::animationIndexFor(double random) const {
    const size_t count = _firstFrameNames.size();
    if (count < 2) return 0;
    // Rounds to the nearest index. With 3 animations, a random number below 0.25 gives 0, one
    // below 0.75 gives 1 and the rest give 2, so the result never passes count - 1.
    return static_cast<size_t>(random * static_cast<double>(count - 1) + 0.5);
}

float TracingSprites::startScale() const {
    float scale = _config->_scale;
    if (_config->_scaleVar > 0.0f) {
        // The first draw sets the size of the change and a second one its sign: scale 1 with
        // _scaleVar 0.2 ends between 0.8 and 1.2.
        const float change = static_cast<float>(engine::random01()) * _config->_scaleVar;
        scale += engine::random01() > 0.5 ? -change : change;
    }
    return scale;
}

engine::FiniteTimeAction* TracingSprites::makeAnimation(size_t index) const {
    const engine::Vector<engine::SpriteFrame*>& frames = _animations[index];
    engine::Animation* forward = engine::Animation::createWithSpriteFrames(frames, _config->_frameDelay);
    if (!_config->_playBackwardsToo) return engine::Animate::create(forward);
    engine::Vector<engine::SpriteFrame*> reversed;
    // The reversed list repeats the last frame at the turn and the first one at the loop, so a
    // full set of 16 takes 32 frame delays, which is 2 * period.
    for (size_t i = frames.size(); i > 0; --i) reversed.pushBack(frames.at(i - 1));
    engine::Animation* back = engine::Animation::createWithSpriteFrames(reversed, _config->_frameDelay);
    return engine::Sequence::create(engine::Animate::create(forward), engine::Animate::create(back));
}

engine::FiniteTimeAction* TracingSprites::makeSpin(engine::Sprite* sprite, float period) const {
    switch (_config->_spinMode) {
        case 0:
            return engine::RotateBy::create(2 * period, 360.0f);
        case 1:
            return engine::RotateBy::create(2 * period, -360.0f);
        case 2:
            return engine::RotateBy::create(2 * period, engine::random01() > 0.5 ? 360.0f : -360.0f);
        case 4: {
            const float angle = _config->_spinAngle;
            // The swing is relative, so it needs a known start: with angle 10 it goes from -10 to
            // 10 and back, or from 0 to 20 and back with _spinStartAtZero. With _keepRotation it
            // swings from the rotation the sprite already has.
            if (!_config->_keepRotation) sprite->setRotation(_config->_spinStartAtZero ? 0.0f : -angle);
            return engine::Sequence::create(engine::EaseIn::create(engine::RotateBy::create(period, 2 * angle), 1.3f),
                                            engine::EaseIn::create(engine::RotateBy::create(period, -2 * angle), 1.3f));
        }
        // Other modes mean no spin, and the caller leaves the null out.
        default:
            return nullptr;
    }
}

engine::Sprite* TracingSprites::getNextSprite(const engine::Vec2& point) {
    if (!_config || _firstFrameNames.empty()) return nullptr;
    const size_t index = animationIndexFor(engine::random01());
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(_firstFrameNames[index]);
    if (!sprite) return nullptr;
    sprite->setPosition(point);
    const float scale = startScale();
    sprite->setScale(scale * _globalScale);
    if (_config->_allowRotation) {
        // The range is centred on zero: a _rotationVar of 0.5 gives angles from -90 up to 90
        // degrees.
        float rotation = static_cast<float>(engine::random01() - 0.5) * _config->_rotationVar * 360.0f;
        if (_config->_rotateQuarterLeft) rotation -= 90.0f;
        sprite->setRotation(rotation);
    }
    const float period = kFramesPerAnimation * _config->_frameDelay;
    engine::Vector<engine::FiniteTimeAction*> parts;
    if (!_animations[index].empty()) parts.pushBack(makeAnimation(index));
    // Must follow the random rotation above, since mode 4 reads or overwrites the sprite's
    // rotation.
    if (engine::FiniteTimeAction* spin = makeSpin(sprite, period)) parts.pushBack(spin);
    if (_config->_scalePulse != 0.0f) {
        const float pulse = _config->_scalePulse;
        // Starting at the large end makes the pulse finish where it began, so the repeat shows no
        // jump. With scale 1 and pulse 0.1 it runs 1.1, 0.9, 1.1, each times the global scale.
        sprite->setScale((scale + pulse) * _globalScale);
        parts.pushBack(engine::Sequence::create(engine::ScaleTo::create(period, (scale - pulse) * _globalScale),
                                                engine::ScaleTo::create(period, (scale + pulse) * _globalScale)));
    }
    if (!parts.empty()) sprite->runAction(engine::RepeatForever::create(engine::Spawn::create(parts)));
    return sprite;
}
