#pragma once

#include <string>

#include "engine/platform/GLView.h"

// An offscreen GL ES 2.0 surface on Mesa's EGL without any display
// (platform "surfaceless"): a pbuffer of the frame size with RGBA8, depth 24
// and stencil 8. For tests, CI and screenshots.
class EGLHeadlessView : public engine::GLView {
public:
    // nullptr (logged) when EGL or the context cannot be had.
    static EGLHeadlessView* create(const std::string& title, int width, int height);
    ~EGLHeadlessView() override;

    bool initHeadless(const std::string& title, int width, int height);

    bool isOpenGLReady() override { return _surface != nullptr; }
    void swapBuffers() override;
    // A new size makes a new pbuffer; the context and its textures stay.
    void setFrameSize(float width, float height) override;
    // Makes this view's context current again (after another view's).
    bool makeCurrent();

protected:
    void applyScissor(int x, int y, int width, int height) override;

private:
    bool createSurface(int width, int height);
    void destroy();

    void* _display = nullptr;
    void* _config = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
};
