#include "host/SDLWindowView.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "host/TextInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kMouseTouchId = 0;
constexpr float kTiltStep = 0.1f;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

SDLWindowView* SDLWindowView::create(const std::string& title, int width, int height) {
    return engine::createWith<SDLWindowView>([&](SDLWindowView* view) { return view->initWindow(title, width, height); });
}

bool SDLWindowView::initWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("\n## ERROR::SDLWindowView::initWindow no video: %s", SDL_GetError());
        return false;
    }
    engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        engine::log("\n## ERROR::SDLWindowView::initWindow no window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        engine::log("\n## ERROR::SDLWindowView::initWindow no GL ES 2 context: %s", SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    SDL_GL_SetSwapInterval(1);
    int pixelsW = width, pixelsH = height;
    SDL_GL_GetDrawableSize(_window, &pixelsW, &pixelsH);
    if (!initWithRect(title, engine::Rect(0, 0, static_cast<float>(pixelsW), static_cast<float>(pixelsH)))) {
        return false;
    }
    engine::GLContext::setAvailable(true);
    return true;
}

SDLWindowView::~SDLWindowView() {
    if (_context) {
        engine::GLContext::setAvailable(false);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_window || _context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SDLWindowView::swapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void SDLWindowView::end() {
    engine::GLView::end();
    _closed = true;
}

bool SDLWindowView::windowShouldClose() { return _closed || engine::GLView::windowShouldClose(); }

void SDLWindowView::applyScissor(int x, int y, int width, int height) {
    engine::GLView::applyScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void SDLWindowView::updateFrameSizeFromWindow() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w > 0 && h > 0) setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

// Window coordinates (points, y down) to design units through the drawable's pixels.
engine::Vec2 SDLWindowView::toDesign(int windowX, int windowY) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return convertToDesign(engine::Vec2(static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy));
}

void SDLWindowView::feedTilt() {
    double x = _tiltX, y = _tiltY, z = -1.0;
    double t = engine::Clock::now();
    if (!engine::Device::feedAcceleration(x, y, z, t) && engine::Device::isAccelerometerEnabled()) {
        dispatcher()->dispatchAcceleration(x, y, z, t);
    }
}

void SDLWindowView::handleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    if (TextInput::handleEvent(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            end();
            engine::Director::getInstance()->end();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateFrameSizeFromWindow();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseDown) {
                _mouseDown = false;
                dispatcher()->cancelAllTouches();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                _mouseDown = true;
                engine::Vec2 p = toDesign(e.button.x, e.button.y);
                dispatcher()->handleTouchesBegin({kMouseTouchId}, {p.x}, {p.y});
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown) {
                engine::Vec2 p = toDesign(e.motion.x, e.motion.y);
                dispatcher()->handleTouchesMove({kMouseTouchId}, {p.x}, {p.y});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                engine::Vec2 p = toDesign(e.button.x, e.button.y);
                dispatcher()->handleTouchesEnd({kMouseTouchId}, {p.x}, {p.y});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = e.type == SDL_KEYDOWN;
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                if (!e.key.repeat) {
                    dispatcher()->dispatchKey(static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK), pressed);
                }
            } else if (pressed && (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN)) {
                if (key == SDLK_LEFT) _tiltX = std::max(-1.0f, _tiltX - kTiltStep);
                if (key == SDLK_RIGHT) _tiltX = std::min(1.0f, _tiltX + kTiltStep);
                if (key == SDLK_DOWN) _tiltY = std::max(-1.0f, _tiltY - kTiltStep);
                if (key == SDLK_UP) _tiltY = std::min(1.0f, _tiltY + kTiltStep);
            }
            break;
        }
        default:
            break;
    }
}

void SDLWindowView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(&event);
    feedTilt();
}
