#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "toolkit/CVLetterFilter.h"

class CVKeyboard;

// What a text field asks of and tells its owner, in this order.
class CVKeyboardProtocol {
public:
    // The text changed; it is the cleaned one.
    virtual void keyBoardDidWrite(CVKeyboard* keyboard, const std::string& text) = 0;
    // Whether a typed letter is acceptable (each editor applies its own
    // rule); a refused letter is not typed into the field.
    virtual bool validateChar(CVKeyboard* keyboard, const std::string& text) = 0;
    // The text to keep for the given one.
    virtual std::string cleanedChar(CVKeyboard* keyboard, const std::string& text) = 0;

protected:
    ~CVKeyboardProtocol() = default;
};

// The toolkit's one-line text entry: a translucent white rectangle with the
// engine's edit box on it. Every change goes through the delegate, first to
// be cleaned, then to be reported.
class CVKeyboard : public engine::Node, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kBackgroundZOrder = 2;
    static constexpr int kEditBoxZOrder = 20;
    // Maximum lengths below this give single-line input.
    static constexpr int kSingleLineLimit = 260;
    static constexpr float kTextInset = 20;
    static constexpr const char* kBackgroundPicture = "cvui/cv-vuikit-square9.png";

    ~CVKeyboard() override;

    static CVKeyboard* create(const engine::Size& size, const std::string& initialText,
                              const std::string& placeholder, int maxLength);
    bool initKeyboard(const engine::Size& size, const std::string& initialText, const std::string& placeholder,
                      int maxLength);

    // The initial text until the first change, then the cleaned text.
    const std::string& getTexte() const { return _text; }
    engine::ui::EditBox* getEditBox() const { return _editBox; }
    int getMaxLength() const { return _maxLength; }
    const std::string& getPlaceholder() const { return _placeholder; }

    // Assigned by the creator; not retained.
    CVKeyboardProtocol* delegate = nullptr;

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox*) override {}

private:
    std::string acceptedText(const std::string& text);

    int _maxLength = 0;
    std::string _shown;  // what the edit box shows
    CVLetterFilter _filter{[this](const std::string& letter) { return !delegate || delegate->validateChar(this, letter); }};
    std::string _text;
    std::string _placeholder;
    engine::ui::EditBox* _editBox = nullptr;
    engine::Size _size;
};
