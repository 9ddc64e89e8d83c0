#pragma once

#include <functional>
#include <optional>

#include "games/AbstractBox2DSuccessGame.h"

// The physics base with per-touch bookkeeping: the bodies each touch has
// already toggled (by touch id), left out of that touch's later queries;
// and, for the games that drag every sprite at once, the dragging touch.
class Box2DSuccessGameStd : public AbstractBox2DSuccessGame {
public:
    bool getContinousPhysics() override { return false; }
    VectorB2BodyRef* getExcludedBodyForMovedEvents(engine::Touch* touch) override;
    // What touching a body does in the game.
    virtual void triggerSpriteMode(b2Body* /*body*/) {}

    void initDefaults() override;

    bool isDragging() const { return _dragTouchId.has_value(); }

protected:
    // The touch of the list (up to a null entry) that drags, or null.
    engine::Touch* findDragTouch(const std::vector<engine::Touch*>& touches) const;
    // How far the dragging touch moved, when it is among the touches; a
    // move of more than 1 px plays the "from" sound.
    std::optional<engine::Vec2> dragDelta(const std::vector<engine::Touch*>& touches) const;
    // Moves every sprite that carries a body by delta (then through the
    // clamp, when given) and holds its body still (static).
    void moveAllSprites(const engine::Vec2& delta, const std::function<engine::Vec2(const engine::Vec2&)>& clamp = {});
    // Every body back at its sprite, position and rotation, dynamic again.
    void releaseAllAtSprites();

    engine::Map<int, VectorB2BodyRef*> _touchedBodies;
    // The id of the touch that drags every sprite (touches are told apart by id).
    std::optional<int> _dragTouchId;
};
