#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

// A reference-counted 2D point, for the engine's reference-counted containers.
class CVVec2Ref : public engine::Ref {
public:
    static CVVec2Ref* create(const engine::Vec2& point);
    bool init(const engine::Vec2& point);

    const engine::Vec2& getPoint() const { return _point; }
    void setPoint(const engine::Vec2& point) { _point = point; }

private:
    engine::Vec2 _point;
};
