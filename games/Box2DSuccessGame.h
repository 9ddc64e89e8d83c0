#pragma once

#include "games/Box2DSuccessGameStd.h"

// Toggling by touch: a finger toggles (triggerSpriteMode) the body it begins
// on and each body it crosses, once per touch.
class Box2DSuccessGame : public Box2DSuccessGameStd {
public:
    void doOnTouchBeganSprite(engine::Touch* touch, const engine::Vec2& location, b2Body* body,
                              const b2Vec2& point) override;
    void doOnTouchMovedSprite(engine::Touch* touch, const engine::Vec2& location, b2Body* body) override;
    void doOnTouchEndedSprite(engine::Touch* touch, const engine::Vec2& location) override;

protected:
    enum class Toggle { None, Home, Released };
    // Sends a moving body home (static, its sprite moving back to its origin
    // in 0.5 s, the move tagged moveTag) or lets a body at home go (dynamic).
    // A sprite without a saved origin is left alone.
    Toggle sendHomeOrRelease(b2Body* body, int moveTag);
};
