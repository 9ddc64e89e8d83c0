#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, in design units with y upwards. The same object
// is handed to the listeners from began to ended or cancelled.
class Touch : public Ref {
public:
    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    // Movement since the previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Starts the touch at a point (all three locations).
    void setTouchInfo(int id, float x, float y);
    // Moves it: the current location becomes the previous one.
    void moveTo(float x, float y);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
