#pragma once

union SDL_Event;

// Hands the desktop keyboard to the edit box that has the focus: typed text
// (SDL text input, UTF-8) and Backspace, Return and Escape go to it as the
// engine's text-input event. While a box takes them, those keys are not
// the back key: a key whose press a box took also has its release taken.
class TextInput {
public:
    // True when an edit box took the event; the caller then drops it.
    static bool handleEvent(const SDL_Event& event);
};
