#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class EditBox;
class Layout;

// What an edit box tells its delegate. All callbacks are optional.
class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, RETURN };

    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
    // The text changed by typing or deleting (not by setText).
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

// A one-line text field on a nine-slice background. A tap gives it the
// keyboard focus (one box at a time); typed text (UTF-8) is appended at the
// end, Backspace removes the last character (code point), Return and Escape
// end the editing, and so does a touch outside the box or leaving the
// scene. On a device the system keyboard types; on the desktop the host
// hands its keyboard to injectText / injectKey (see TextInputEvent).
//
// The maximum length counts characters (code points); typing past it is
// refused, setText is not cut. The input mode, flag and return type are
// keyboard hints; on the desktop only PASSWORD changes anything (the text is
// shown as dots).
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    static constexpr float kDefaultFontSize = 20.0f;
    static constexpr float kCaretBlinkInterval = 0.5f;

    // Null (logged) when the background cannot be loaded.
    static EditBox* create(const Size& size, const std::string& normalBackground,
                           const std::string& pressedBackground = "", const std::string& disabledBackground = "");
    bool initWithSizeAndBackground(const Size& size, const std::string& normalBackground,
                                   const std::string& pressedBackground, const std::string& disabledBackground);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeHolder; }

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return _fontColor; }
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    float getPlaceholderFontSize() const { return _placeholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return _placeholderColor; }

    // 0 or less: no limit.
    void setMaxLength(int maxLength) { _maxLength = maxLength; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    // Not retained.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // Focus.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;
    static EditBox* getFocused();

    // Keyboard input for the focused box: true when a box took it. Invalid
    // UTF-8 is refused (logged); control characters are dropped.
    static bool injectText(const std::string& utf8);
    // KEY_BACKSPACE, KEY_RETURN and KEY_ESCAPE; other keys are not taken.
    static bool injectKey(EventKeyboard::KeyCode key);

    // What the field shows (the text, dots for a password).
    std::string getDisplayedText() const;
    bool isPlaceholderShown() const;
    bool isCaretVisible() const;
    Scale9Sprite* getBackgroundRenderer() const { return _backgroundNormal; }
    Label* getTextLabel() const { return _textLabel; }
    Label* getPlaceholderLabel() const { return _placeholderLabel; }

    void onExit() override;
    // The dump's "enabled" and "editing" (the box has the keyboard).
    void addDumpFields(ValueMap& fields) const override;

protected:
    void initRenderer() override;
    void onSizeChanged() override;
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() const override { return nullptr; }

private:
    void endEditing(EditBoxDelegate::EditBoxEndAction action);
    void typed(const std::string& utf8);
    void backspace();
    void textChangedByUser();
    void refreshDisplay();
    void showCaret(bool visible);
    void blinkCaret(float dt);
    void watchOutsideTouches(bool watch);
    static void ensureTextInputListener();

    Scale9Sprite* _backgroundNormal = nullptr;
    Scale9Sprite* _backgroundPressed = nullptr;
    Scale9Sprite* _backgroundDisabled = nullptr;
    Layout* _clip = nullptr;
    Label* _textLabel = nullptr;
    Label* _placeholderLabel = nullptr;
    LayerColor* _caret = nullptr;
    EventListenerTouchOneByOne* _outsideListener = nullptr;

    std::string _text;
    std::string _placeHolder;
    std::string _fontName;
    float _fontSize = kDefaultFontSize;
    Color4B _fontColor = Color4B::WHITE;
    std::string _placeholderFontName;
    float _placeholderFontSize = kDefaultFontSize;
    Color4B _placeholderColor{128, 128, 128, 255};
    int _maxLength = 0;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_SENTENCE;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
};

}  // namespace engine::ui
