/*
 * Picks the window or the offscreen view; a window that cannot be opened falls through to the
 * offscreen one, so that one's failure alone gives null.
 */
#include "host/DesktopGLView.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "host/EGLHeadlessView.h"
#include "host/SDLWindowView.h"

bool desktopHasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

engine::GLView* createDesktopView(const std::string& title, bool headless, int width, int height) {
    if (!headless && desktopHasDisplay()) {
        if (engine::GLView* window = SDLWindowView::create(title, width, height)) return window;
        engine::log("\n## ERROR::createDesktopView no window; running headless");
    }
    return EGLHeadlessView::create(title, width, height);
}
