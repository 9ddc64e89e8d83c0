#pragma once

#include <box2d/box2d.h>

#include "engine/base/Math.h"

namespace engine {
class Node;
}

// Units, ropes and joints shared by the physics games: the world is in
// metres, the screen in design units, 32 units a metre. Springs and the
// mouse drag are Box2D's joints; ropes are pulled by the games themselves
// after each step (Rope, below).
namespace GamePhysics {

constexpr float kPixelsPerMeter = 32.0f;

inline b2Vec2 toMeters(const engine::Vec2& point) {
    return {point.x / kPixelsPerMeter, point.y / kPixelsPerMeter};
}
inline engine::Vec2 toPixels(const b2Vec2& point) {
    return {point.x * kPixelsPerMeter, point.y * kPixelsPerMeter};
}

// The node a body carries (its user data), or null.
engine::Node* nodeOf(b2Body* body);

// The visible screen in metres.
struct ScreenBounds {
    float left = 0, bottom = 0, right = 0, top = 0;
    static ScreenBounds visible();
};

// A static body at a point, without fixtures (joint anchor, drag ground).
b2Body* createAnchorBody(b2World* world, const b2Vec2& position);

// A rope between an anchor body's centre and a body's centre: the distance
// stays at most maxLength. A stretched rope pulls its body back by at most
// b2_maxLinearCorrection (0.2 m) a step, and only a taut rope stops the body
// moving outwards; motion inwards is free. So a rope of length 0 brings its
// body home over many steps. Box2D's distance joint would correct the whole
// stretch in one step (at length 0 a rigid rod that teleports the body).
struct Rope {
    b2Body* anchor = nullptr;
    b2Body* body = nullptr;
    float maxLength = 0.0f;

    // One position pass, after a world step; awake dynamic bodies only.
    void pull() const;
};

// A spring of a rest length between a point of the anchor and a point of the
// body (both local), with its frequency and damping ratio; free to stretch
// without bound.
b2Joint* createSpring(b2World* world, b2Body* anchor, b2Body* body, const b2Vec2& localAnchor,
                      const b2Vec2& localBody, float length, float hertz, float dampingRatio);

// A mouse joint pulling the body towards a target.
b2MouseJoint* createMouseJoint(b2World* world, b2Body* ground, b2Body* body, const b2Vec2& target, float maxForce,
                               float hertz, float dampingRatio);

}  // namespace GamePhysics
