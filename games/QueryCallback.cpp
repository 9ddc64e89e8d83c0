/*
 * Searches a box of the world for a body that carries a node, keeping the fixture at which
 * ReportFixture stops the query.
 */
#include "games/QueryCallback.h"

#include "games/B2Refs.h"
#include "games/GamePhysics.h"

bool QueryCallback::ReportFixture(b2Fixture* fixture) {
    b2Body* body = fixture->GetBody();
    if (!GamePhysics::nodeOf(body)) return true;
    if (_excluded && _excluded->holds(body)) return true;
    _fixture = fixture;
    // Returning false ends the query, so later fixtures cannot replace this one.
    return false;
}

b2Body* QueryCallback::bodyInBox(b2World* world, const b2Vec2& centre, float halfSize,
                                 const VectorB2BodyRef* excluded) {
    if (!world) return nullptr;
    QueryCallback callback(excluded);
    b2AABB box;
    box.lowerBound = centre - b2Vec2(halfSize, halfSize);
    box.upperBound = centre + b2Vec2(halfSize, halfSize);
    // QueryAABB compares bounding boxes, not shapes, so the body found may not actually touch the
    // box.
    world->QueryAABB(&callback, box);
    return callback.getBody();
}
