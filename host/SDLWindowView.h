#pragma once

#include <string>

#include "engine/platform/GLView.h"

struct SDL_Window;

// A resizable desktop window with a GL ES 2.0 context (SDL2). Mouse
// presses become a single touch in design units, Escape and Backspace the
// back key, the arrow keys tilt a simulated accelerometer.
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
    void feedTilt();
    engine::Vec2 toDesign(int windowX, int windowY) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _closed = false;
    bool _mouseDown = false;
    // Simulated tilt, -1 to 1 on x and y.
    float _tiltX = 0.0f;
    float _tiltY = 0.0f;
};
