/*
 * Gives the engine a GL ES 2 context to draw into where there is no display, through EGL's
 * surfaceless platform. create() runs initHeadless(), which gets display, config, context and
 * pbuffer in that order, each from the ones before. createSurface() makes the first pbuffer and is
 * used again by setFrameSize(), so the context outlives a change of size. destroy() takes down
 * whatever was reached, both after a failed start and for the destructor.
 */
#include "host/EGLHeadlessView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace {

// The function belongs to an EGL extension, so it is looked up at run time. When it is missing the
// result is EGL_NO_DISPLAY, as when the platform has no display, and the caller tests once for
// both.
EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

EGLHeadlessView* EGLHeadlessView::create(const std::string& title, int width, int height) {
    return engine::createWith<EGLHeadlessView>(
        [&](EGLHeadlessView* view) { return view->initHeadless(title, width, height); });
}

bool EGLHeadlessView::initHeadless(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::log("\n## ERROR::EGLHeadlessView::initHeadless bad size %d x %d", width, height);
        return false;
    }
    EGLDisplay display = surfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        engine::log("\n## ERROR::EGLHeadlessView::initHeadless no surfaceless EGL display (0x%x)", eglGetError());
        return false;
    }
    // Kept from here on, because destroy() does nothing while _display is null. The failures above
    // have nothing to release, the ones below call destroy().
    _display = display;
    engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    // The bit sizes are minimums to EGL, so the config may have more. The pbuffer bit must be
    // asked for, since EGL looks for window configs by default.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE, attrs.redBits,
                                    EGL_GREEN_SIZE, attrs.greenBits,
                                    EGL_BLUE_SIZE, attrs.blueBits,
                                    EGL_ALPHA_SIZE, attrs.alphaBits,
                                    EGL_DEPTH_SIZE, attrs.depthBits,
                                    EGL_STENCIL_SIZE, attrs.stencilBits,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        engine::log("\n## ERROR::EGLHeadlessView::initHeadless no EGL config (0x%x)", eglGetError());
        destroy();
        return false;
    }
    _config = config;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    _context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (_context == EGL_NO_CONTEXT) {
        engine::log("\n## ERROR::EGLHeadlessView::initHeadless no GL ES 2 context (0x%x)", eglGetError());
        _context = nullptr;
        destroy();
        return false;
    }
    // This needs _config and _context set, and leaves the context current with a viewport of the
    // full size.
    if (!createSurface(width, height)) {
        destroy();
        return false;
    }
    if (!initWithRect(title, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)))) {
        destroy();
        return false;
    }
    engine::GLContext::setAvailable(true);
    return true;
}

// The new pbuffer is made and bound before the old one is destroyed. If either step fails,
// _surface still names the old one and the caller gets false.
bool EGLHeadlessView::createSurface(int width, int height) {
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(_display, static_cast<EGLConfig>(_config), surfaceAttribs);
    if (surface == EGL_NO_SURFACE) {
        engine::log("\n## ERROR::EGLHeadlessView::createSurface no %d x %d pbuffer (0x%x)", width, height,
                    eglGetError());
        return false;
    }
    if (!eglMakeCurrent(_display, surface, surface, static_cast<EGLContext>(_context))) {
        engine::log("\n## ERROR::EGLHeadlessView::createSurface cannot make the context current (0x%x)",
                    eglGetError());
        eglDestroySurface(_display, surface);
        return false;
    }
    if (_surface) eglDestroySurface(_display, static_cast<EGLSurface>(_surface));
    _surface = surface;
    // GL sets the viewport by itself only when a context is first made current, so a later pbuffer
    // of another size needs this call.
    glViewport(0, 0, width, height);
    return true;
}

bool EGLHeadlessView::makeCurrent() {
    if (!_surface) return false;
    auto surface = static_cast<EGLSurface>(_surface);
    return eglMakeCurrent(_display, surface, surface, static_cast<EGLContext>(_context)) == EGL_TRUE;
}

void EGLHeadlessView::setFrameSize(float width, float height) {
    const engine::Size& current = getFrameSize();
    // Compared in whole pixels, and before the base class takes the new size: 800.2 and 800.7 are
    // both 800, and the pbuffer stays.
    if (_surface && (static_cast<int>(width) != static_cast<int>(current.width) ||
                     static_cast<int>(height) != static_cast<int>(current.height))) {
        if (width >= 1 && height >= 1) createSurface(static_cast<int>(width), static_cast<int>(height));
    }
    engine::GLView::setFrameSize(width, height);
}

void EGLHeadlessView::swapBuffers() {
    if (!_surface) return;
    // A pbuffer has one buffer: finishing the frame is all there is to do.
    glFlush();
}

void EGLHeadlessView::applyScissor(int x, int y, int width, int height) {
    engine::GLView::applyScissor(x, y, width, height);
    if (!_surface) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void EGLHeadlessView::destroy() {
    // A second call returns here, since _display is cleared at the end.
    if (!_display) return;
    if (_context) engine::GLContext::setAvailable(false);
    // EGL puts off deleting a context or surface that is current, so both are released first.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_surface) eglDestroySurface(_display, static_cast<EGLSurface>(_surface));
    if (_context) eglDestroyContext(_display, static_cast<EGLContext>(_context));
    _surface = nullptr;
    _context = nullptr;
    _config = nullptr;
    // The display is shared by the process (eglInitialize counts once); it stays initialised.
    _display = nullptr;
}

EGLHeadlessView::~EGLHeadlessView() { destroy(); }
