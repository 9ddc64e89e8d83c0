#pragma once

#include <string>

#include "engine/platform/GLView.h"
#include "host/FingerTouches.h"

struct SDL_Window;

// A resizable desktop window with a GL ES 2.0 context (SDL2). Mouse
// presses become touch 0 and the fingers of a touch screen touches 1, 2...
// in design units; Escape and Backspace are the back key, the arrow keys tilt
// the simulated accelerometer (HostInput).
class SDLWindowView : public engine::GLView {
public:
    // nullptr (logged) when there is no display or no GL ES 2 context.
    static SDLWindowView* create(const std::string& title, int width, int height);
    ~SDLWindowView() override;

    bool initWindow(const std::string& title, int width, int height);

    bool isOpenGLReady() override { return _context != nullptr; }
    void swapBuffers() override;
    void pollEvents() override;
    void end() override;
    bool windowShouldClose() override;

protected:
    void applyScissor(int x, int y, int width, int height) override;

private:
    void handleEvent(const void* event);
    void updateFrameSizeFromWindow();
    void handleFinger(const void* fingerEvent);
    engine::Vec2 toDesign(int windowX, int windowY) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _closed = false;
    bool _mouseDown = false;
    FingerTouches _fingers;
};
