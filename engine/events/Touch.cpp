/*
 * Keeps a touch's three locations in step: setTouchInfo makes them equal, so getDelta is zero
 * until moveTo runs.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    _location = Vec2(x, y);
    _previousLocation = _location;
    _startLocation = _location;
}

void Touch::moveTo(float x, float y) {
    // Saved before the overwrite: moving from (10, 20) to (13, 18) gives a delta of (3, -2).
    _previousLocation = _location;
    _location = Vec2(x, y);
}

}  // namespace engine
