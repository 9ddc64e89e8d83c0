/*
 * Turns SDL text and key events into TextInputEvent objects and sends them through the engine's
 * event dispatcher. The event lives on the stack and its consumed flag is read right after
 * dispatch, so a listener has to answer during the call. That answer becomes handleEvent's result,
 * and a consumed press is remembered so that its release can be matched later.
 */
#include "host/TextInput.h"

#include <SDL2/SDL.h>

#include <set>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextInputEvent.h"
#include "host/HostInput.h"

namespace {

using engine::EventKeyboard;
using engine::ui::TextInputEvent;

// Keys whose press an edit box took; their release is dropped too.
std::set<SDL_Keycode>& takenKeys() {
    static std::set<SDL_Keycode> keys;
    return keys;
}

// The engine key of an editing key, or -1.
int editingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return static_cast<int>(EventKeyboard::KeyCode::KEY_BACKSPACE);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return static_cast<int>(EventKeyboard::KeyCode::KEY_RETURN);
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return static_cast<int>(EventKeyboard::KeyCode::KEY_ESCAPE);
        default:
            return -1;
    }
}

bool dispatch(TextInputEvent& input) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextInputEvent::kEventName, &input);
    return input.consumed;
}

}  // namespace

bool TextInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            return typeHostText(event.text.text);
        case SDL_KEYDOWN: {
            const int key = editingKey(event.key.keysym.sym);
            if (key < 0) return false;
            TextInputEvent input;
            input.kind = TextInputEvent::Kind::KEY;
            input.keyCode = key;
            if (!dispatch(input)) return false;
            // Key repeat sends several presses for one release; the set holds the key once, so the
            // single erase at SDL_KEYUP clears it.
            takenKeys().insert(event.key.keysym.sym);
            return true;
        }
        case SDL_KEYUP:
            // Decided by the earlier press, not by the present focus: a release is still taken if
            // the box closed in between.
            return takenKeys().erase(event.key.keysym.sym) > 0;
        default:
            return false;
    }
}
