#pragma once

#include <string>

namespace engine {
class GLView;
}

// The desktop's GL view of width x height pixels: an SDL2 window when a
// display is there and headless is not asked, else an offscreen EGL surface.
// Returns an autoreleased view with its context current, or nullptr (logged)
// when neither can be made.
engine::GLView* createDesktopView(const std::string& title, bool headless, int width, int height);

// Whether a window can be opened here (a display is set).
bool desktopHasDisplay();
