/*
 * Wraps its own copy of a point, so later changes to the caller's point don't show here.
 */
#include "platform/CVVec2Ref.h"

CVVec2Ref* CVVec2Ref::create(const engine::Vec2& point) {
    return engine::createWith<CVVec2Ref>([&](CVVec2Ref* ref) { return ref->init(point); });
}

bool CVVec2Ref::init(const engine::Vec2& point) {
    _point = point;
    return true;
}
