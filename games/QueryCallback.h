#pragma once

#include <box2d/box2d.h>

class VectorB2BodyRef;

// Finds the first fixture Box2D reports in an area whose body carries an ink
// sprite and is not in the excluded list (the ground's edges carry none).
class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(const VectorB2BodyRef* excluded = nullptr) : _excluded(excluded) {}

    bool ReportFixture(b2Fixture* fixture) override;

    b2Fixture* getFixture() const { return _fixture; }
    b2Body* getBody() const { return _fixture ? _fixture->GetBody() : nullptr; }

    // The body found in the box centre +/- halfSize (metres), or null.
    static b2Body* bodyInBox(b2World* world, const b2Vec2& centre, float halfSize,
                             const VectorB2BodyRef* excluded = nullptr);

private:
    b2Fixture* _fixture = nullptr;
    const VectorB2BodyRef* _excluded = nullptr;
};
