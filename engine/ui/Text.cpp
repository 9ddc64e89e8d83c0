/*
 * Presents a Label as a widget. Widget::init calls initRenderer, which makes the label; text,
 * font, colour and alignment then live in that label, and only the text area size is also kept
 * here. A setter that can change the measured size ends in textChanged, which passes the label's
 * size to Widget, and the resulting onSizeChanged centres the label again.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine::ui {

Text* Text::create() { return createDefault<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createWith<Text>([&](Text* t) {
        // init comes first because it creates the label that the setters below write to.
        if (!t->init()) return false;
        t->setFontName(fontName);
        t->setFontSize(fontSize);
        t->setString(text);
        return true;
    });
}

bool Text::init() {
    // Makes updateContentSizeWithTextureSize take the label's size instead of _customSize.
    _ignoreSize = true;
    return Widget::init();
}

void Text::initRenderer() {
    _label = Label::createWithSystemFont("", "", kDefaultFontSize);
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Order -1 draws the label behind children of order 0 and above.
    Node::addChild(_label, -1);
}

void Text::textChanged() { updateContentSizeWithTextureSize(_label->getContentSize()); }

void Text::setString(const std::string& text) {
    _label->setString(text);
    textChanged();
}

const std::string& Text::getString() const { return _label->getString(); }

void Text::addDumpFields(ValueMap& fields) const {
    Widget::addDumpFields(fields);
    fields["text"] = getString();
}
size_t Text::getStringLength() const { return _label->getStringLength(); }

void Text::setFontSize(float size) {
    _label->setSystemFontSize(size);
    textChanged();
}

float Text::getFontSize() const { return _label->getSystemFontSize(); }

void Text::setFontName(const std::string& name) {
    _label->setSystemFontName(name);
    textChanged();
}

const std::string& Text::getFontName() const { return _label->getSystemFontName(); }

void Text::setTextColor(const Color4B& color) { _label->setTextColor(color); }
const Color4B& Text::getTextColor() const { return _label->getTextColor(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { _label->setHorizontalAlignment(alignment); }
void Text::setTextVerticalAlignment(TextVAlignment alignment) { _label->setVerticalAlignment(alignment); }

void Text::setTextAreaSize(const Size& size) {
    _textAreaSize = size;
    _label->setDimensions(size.width, size.height);
    textChanged();
}

// Zero until initRenderer has made the label.
Size Text::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size::ZERO; }
Node* Text::getVirtualRenderer() { return _label; }

void Text::onSizeChanged() {
    Widget::onSizeChanged();
    // With its middle anchor the label sits centred: a 100 x 40 widget puts it at (50, 20).
    if (_label) _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const Text*>(model);
    // A model of another kind leaves the text properties as they are.
    if (!text) return;
    setFontName(text->getFontName());
    setFontSize(text->getFontSize());
    setTextColor(text->getTextColor());
    // Alignment is set without measuring; the two calls below measure again.
    _label->setAlignment(text->_label->getHorizontalAlignment(), text->_label->getVerticalAlignment());
    setTextAreaSize(text->_textAreaSize);
    setString(text->getString());
}

}  // namespace engine::ui
