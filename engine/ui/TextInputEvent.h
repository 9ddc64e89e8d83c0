#pragma once

#include <string>

namespace engine::ui {

// Hardware-keyboard input for the focused edit box. The host dispatches a
// custom event of this name with a TextInputEvent as its user data; the
// edit boxes set `consumed` when one of them took it (the host then does
// not treat Backspace or Escape as the back key).
struct TextInputEvent {
    static constexpr const char* kEventName = "engine.ui.textInput";

    enum class Kind { TEXT, KEY };

    Kind kind = Kind::TEXT;
    std::string text;     // TEXT: UTF-8 as typed
    int keyCode = 0;      // KEY: an EventKeyboard::KeyCode (backspace, return, escape)
    bool pressed = true;  // KEY: down or up
    bool consumed = false;
};

}  // namespace engine::ui
