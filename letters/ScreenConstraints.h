#pragma once

// The margins of the screen around a letter and the room left inside them,
// in design units.
struct ScreenConstraints {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    float freeHeight = 0;
    float freeWidth = 0;
};
