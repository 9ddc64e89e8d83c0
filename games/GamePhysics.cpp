/*
 * Gives the physics games shared Box2D helpers. Bodies and joints are created in the caller's
 * world, which owns them; nothing here destroys one. Both joint builders turn a frequency and a
 * damping ratio into stiffness and damping that depend on the bodies' masses, so fixtures have to
 * be attached before a joint is made.
 */
#include "games/GamePhysics.h"

#include <algorithm>
#include <cfloat>

#include "platform/CVDevice.h"

namespace GamePhysics {

engine::Node* nodeOf(b2Body* body) {
    // The stored integer is read back as an engine::Node* unchecked, so it must have been
    // converted from exactly that pointer type.
    return body ? reinterpret_cast<engine::Node*>(body->GetUserData().pointer) : nullptr;
}

ScreenBounds ScreenBounds::visible() {
    const CVDevice* device = CVDevice::shared();
    const engine::Vec2 origin = device->getOrigin();
    const engine::Size size = device->getWinSize();
    // With an origin of 32 and a width of 320, left is 1 m and right is (320 + 32) / 32 = 11 m.
    return {origin.x / kPixelsPerMeter, origin.y / kPixelsPerMeter, (size.width + origin.x) / kPixelsPerMeter,
            (size.height + origin.y) / kPixelsPerMeter};
}

b2Body* createAnchorBody(b2World* world, const b2Vec2& position) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = position;
    return world->CreateBody(&def);
}

void Rope::pull() const {
    if (!anchor || !body || body->GetType() != b2_dynamicBody || !body->IsAwake()) return;
    const b2Vec2 offset = body->GetPosition() - anchor->GetPosition();
    const float length = offset.Length();
    // Slack, or too short to have a direction.
    if (length <= maxLength || length <= b2_linearSlop) return;
    const b2Vec2 direction = (1.0f / length) * offset;
    // With maxLength 2 and the body at 2.5 m, successive calls bring it to 2.3, 2.1 and 2.0 m if
    // nothing else moves it.
    const float correction = std::min(length - maxLength, b2_maxLinearCorrection);
    body->SetTransform(body->GetPosition() - correction * direction, body->GetAngle());
    const b2Vec2 velocity = body->GetLinearVelocity();
    const float outwards = b2Dot(velocity, direction);
    // Removes just the part along the rope: a velocity of (3, 4) with direction (1, 0) becomes (0,
    // 4), so swinging goes on.
    if (outwards > 0.0f) body->SetLinearVelocity(velocity - outwards * direction);
}

b2Joint* createSpring(b2World* world, b2Body* anchor, b2Body* body, const b2Vec2& localAnchor,
                      const b2Vec2& localBody, float length, float hertz, float dampingRatio) {
    b2DistanceJointDef def;
    def.bodyA = anchor;
    def.bodyB = body;
    def.localAnchorA = localAnchor;
    def.localAnchorB = localBody;
    def.length = length;
    def.minLength = 0.0f;
    def.maxLength = FLT_MAX;
    // A static anchor has mass 0, so the stiffness then comes from the body's mass alone.
    b2LinearStiffness(def.stiffness, def.damping, hertz, dampingRatio, anchor, body);
    def.collideConnected = false;
    return world->CreateJoint(&def);
}

b2MouseJoint* createMouseJoint(b2World* world, b2Body* ground, b2Body* body, const b2Vec2& target, float maxForce,
                               float hertz, float dampingRatio) {
    b2MouseJointDef def;
    def.bodyA = ground;
    def.bodyB = body;
    def.target = target;
    def.maxForce = maxForce;
    b2LinearStiffness(def.stiffness, def.damping, hertz, dampingRatio, ground, body);
    def.collideConnected = false;
    return static_cast<b2MouseJoint*>(world->CreateJoint(&def));
}

}  // namespace GamePhysics
