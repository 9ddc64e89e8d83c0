/*
 * Shows the app in an SDL window with a GL ES 2 context and feeds the window's events to the
 * engine. pollEvents() passes each waiting event to handleEvent(), which offers it to the text
 * input first and then sorts it into touches, keys, size changes and closing. The left mouse
 * button and the fingers become touches in design units; _mouseDown and _fingers remember what is
 * down, so that moves and releases without a start are dropped. The frame size given to the engine
 * is in drawable pixels, which can differ from window points.
 */
#include "host/SDLWindowView.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "host/HostInput.h"
#include "host/TextInput.h"

namespace {

// The mouse has id 0 to itself, as FingerTouches hands out ids from 1.
constexpr int kMouseTouchId = 0;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// The window's keys as the host maps them; false for the others.
bool hostKeyOf(SDL_Keycode sdlKey, HostKey& key) {
    switch (sdlKey) {
        case SDLK_ESCAPE: key = HostKey::Escape; return true;
        case SDLK_BACKSPACE: key = HostKey::Backspace; return true;
        case SDLK_AC_BACK: key = HostKey::Back; return true;
        case SDLK_LEFT: key = HostKey::Left; return true;
        case SDLK_RIGHT: key = HostKey::Right; return true;
        case SDLK_UP: key = HostKey::Up; return true;
        case SDLK_DOWN: key = HostKey::Down; return true;
        default: return false;
    }
}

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
    // SDL reads these attributes when the window and the context are created, so they have to be
    // set before SDL_CreateWindow().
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
        // A failure here or at the context undoes its own steps and leaves _window and _context
        // null, so the destructor does not quit the video subsystem a second time.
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
    // With high DPI the drawable can be larger than the window: 1024 x 768 points at a scale of 2
    // are 2048 x 1536 pixels, and the view takes that size.
    SDL_GL_GetDrawableSize(_window, &pixelsW, &pixelsH);
    if (!initWithRect(title, engine::Rect(0, 0, static_cast<float>(pixelsW), static_cast<float>(pixelsH)))) {
        // No clean-up at this point: _window and _context are set, and the destructor releases
        // them.
        return false;
    }
    engine::GLContext::setAvailable(true);
    return true;
}

SDLWindowView::~SDLWindowView() {
    // The context goes before its window, and the video subsystem last, to match the
    // SDL_InitSubSystem() of initWindow().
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
    // Kept besides the base class's own state, so windowShouldClose() answers true from now on
    // whatever the base says.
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
    // A size of 0 on either side is ignored, and the last usable frame size stays.
    if (w > 0 && h > 0) setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

// Window coordinates (points, y down) to design units through the drawable's pixels.
engine::Vec2 SDLWindowView::toDesign(int windowX, int windowY) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    // Pixels per point: with 800 points across 1600 pixels sx is 2, and a click at x 400 becomes
    // pixel 800. A window size of 0 gives a factor of 1 instead of a division by zero.
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return convertToDesign(engine::Vec2(static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy));
}

void SDLWindowView::handleFinger(const void* raw) {
    const SDL_TouchFingerEvent& f = *static_cast<const SDL_TouchFingerEvent*>(raw);
    int id = 0;
    if (f.type == SDL_FINGERDOWN) {
        id = _fingers.begin(f.fingerId);
    } else if (!_fingers.find(f.fingerId, id)) {
        // A move or release of a finger with no recorded start is dropped, for instance after a
        // loss of focus has cleared _fingers.
        return;
    }
    // The id is freed before the event is sent, but the local copy still carries it into
    // handleTouchesEnd().
    if (f.type == SDL_FINGERUP) _fingers.end(f.fingerId);
    int pw = 1, ph = 1;
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    // SDL gives finger positions as fractions of the window, so 0.5 on a drawable 1920 pixels wide
    // is pixel 960.
    const engine::Vec2 p = convertToDesign(engine::Vec2(f.x * static_cast<float>(pw), f.y * static_cast<float>(ph)));
    if (f.type == SDL_FINGERDOWN) dispatcher()->handleTouchesBegin({id}, {p.x}, {p.y});
    else if (f.type == SDL_FINGERMOTION) dispatcher()->handleTouchesMove({id}, {p.x}, {p.y});
    else dispatcher()->handleTouchesEnd({id}, {p.x}, {p.y});
}

void SDLWindowView::handleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // What the text input takes goes no further, so a key it uses does not also reach
    // hostKeyEvent().
    if (TextInput::handleEvent(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            // Marks the view closed and ends the director too, so a loop that watches either one
            // stops.
            end();
            engine::Director::getInstance()->end();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateFrameSizeFromWindow();
            // The release may go to another window, so touches that are down are cancelled here.
            // The state is cleared first, and a late release then finds nothing to end.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (_mouseDown || !_fingers.empty())) {
                _mouseDown = false;
                _fingers.clear();
                dispatcher()->cancelAllTouches();
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(&e.tfinger);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events SDL makes from fingers are already touches.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                _mouseDown = true;
                engine::Vec2 p = toDesign(e.button.x, e.button.y);
                dispatcher()->handleTouchesBegin({kMouseTouchId}, {p.x}, {p.y});
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                engine::Vec2 p = toDesign(e.motion.x, e.motion.y);
                dispatcher()->handleTouchesMove({kMouseTouchId}, {p.x}, {p.y});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                _mouseDown = false;
                engine::Vec2 p = toDesign(e.button.x, e.button.y);
                dispatcher()->handleTouchesEnd({kMouseTouchId}, {p.x}, {p.y});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            HostKey key;
            if (!hostKeyOf(e.key.keysym.sym, key)) break;
            // The back key once per press; the arrows repeat while held.
            if (isTiltKey(key) || !e.key.repeat) hostKeyEvent(key, e.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

void SDLWindowView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(&event);
}
