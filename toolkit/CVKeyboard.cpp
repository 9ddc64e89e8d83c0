#include "toolkit/CVKeyboard.h"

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

    _editBox = engine::ui::EditBox::create(size, kBackgroundPicture);
    if (!_editBox) return true;  // the field stays, without its edit box
    _editBox->setFontSize(20);
    _editBox->setFontColor(engine::Color4B(0, 0, 0, 255));
    _editBox->setMaxLength(maxLength);
    _editBox->setPlaceHolder(placeholder);
    _editBox->setPlaceholderFontSize(static_cast<float>(static_cast<int>(0.8f * CVDevice::shared()->getFontSize())));
    _editBox->setText(initialText);
    if (maxLength < kSingleLineLimit) _editBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    _editBox->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    _editBox->setDelegate(this);
    _editBox->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _editBox->setPosition(size.width / 2 + 20, size.height / 2);
    addChild(_editBox, kEditBoxZOrder);
    return true;
}

void CVKeyboard::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) {
    if (!delegate) return;
    engine::RefPtr<CVKeyboard> keep(this);
    _text = delegate->cleanedChar(this, text);
    delegate->keyBoardDidWrite(this, _text);
}
