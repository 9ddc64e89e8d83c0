#include "toolkit/CVKeyboard.h"

#include <algorithm>

#include "platform/CVDevice.h"
#include "toolkit/CVLayerColor.h"

CVKeyboard::~CVKeyboard() {
    // The edit box may outlive the field for a moment (a callback running).
    if (_editBox) _editBox->setDelegate(nullptr);
}

CVKeyboard* CVKeyboard::create(const engine::Size& size, const std::string& initialText,
                               const std::string& placeholder, int maxLength) {
    return engine::createWith<CVKeyboard>(
        [&](CVKeyboard* field) { return field->initKeyboard(size, initialText, placeholder, maxLength); });
}

bool CVKeyboard::initKeyboard(const engine::Size& size, const std::string& initialText,
                              const std::string& placeholder, int maxLength) {
    if (!engine::Node::init()) return false;
    _size = size;
    _text = initialText;
    _placeholder = placeholder;
    _maxLength = maxLength;
    setContentSize(size);

    if (CVLayerColor* background = CVLayerColor::create(engine::Color4B(255, 255, 255, 155), size.width, size.height)) {
        background->setPosition(0, 0);
        addChild(background, kBackgroundZOrder);
    }

    // The text starts a little right of the field's left edge; the box ends at its right edge.
    const engine::Size boxSize(std::max(size.width - kTextInset, 0.0f), size.height);
    _editBox = engine::ui::EditBox::create(boxSize, kBackgroundPicture);
    if (!_editBox) return true;  // the field stays, without its edit box
    _editBox->setFontSize(20);
    _editBox->setFontColor(engine::Color4B(0, 0, 0, 255));
    _editBox->setMaxLength(maxLength);
    _editBox->setPlaceHolder(placeholder);
    _editBox->setPlaceholderFontSize(static_cast<float>(static_cast<int>(0.8f * CVDevice::shared()->getFontSize())));
    _editBox->setText(initialText);
    _shown = initialText;
    if (maxLength < kSingleLineLimit) _editBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    _editBox->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    _editBox->setDelegate(this);
    _editBox->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _editBox->setPosition(kTextInset + boxSize.width / 2, size.height / 2);
    addChild(_editBox, kEditBoxZOrder);
    return true;
}

std::string CVKeyboard::acceptedText(const std::string& text) {
    const std::string& before = _shown;
    if (text.size() < before.size() || text.compare(0, before.size(), before) != 0) {
        // A deletion: what is left was accepted before.
        _filter.reset();
        return text;
    }
    return _filter.append(before, text.substr(before.size()));
}

void CVKeyboard::editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) {
    if (!delegate) {
        _shown = text;
        return;
    }
    engine::RefPtr<CVKeyboard> keep(this);
    // A refused character never reaches the field: it shows what is kept.
    const std::string accepted = acceptedText(text);
    if (editBox && accepted != text) editBox->setText(accepted);
    _shown = accepted;
    _text = delegate->cleanedChar(this, accepted);
    delegate->keyBoardDidWrite(this, _text);
}
