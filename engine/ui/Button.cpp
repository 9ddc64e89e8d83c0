/*
 * Shows one of three pictures according to the press state, with an optional title label over
 * them. The loaded flags steer the rest: they decide which picture a state shows and whether the
 * normal picture or the title gives the button its natural size. Loading records the file name and
 * the flag, and layoutRenderers then fits and centres the pictures and the title. The stored file
 * names and cap insets also let copySpecialProperties rebuild the same look in a clone.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

namespace {

// Both orders are negative, below children added at 0 or more, and the title's is above the
// pictures'.
constexpr int kRendererZ = -2;
constexpr int kTitleZ = -1;
constexpr float kDefaultTitleFontSize = 14.0f;

}  // namespace

Button* Button::create() { return createDefault<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createWith<Button>([&](Button* b) { return b->init(normal, pressed, disabled); });
}

void Button::addDumpFields(ValueMap& fields) const {
    // The base goes first, so the value set here wins if it uses the same key.
    Widget::addDumpFields(fields);
    fields["enabled"] = isEnabled();
}

bool Button::init() {
    _ignoreSize = true;
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

// A picture that cannot be loaded is logged but does not make initialisation fail.
bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

// The pictures go in through Node::addChild, bypassing any Widget version of it. The normal
// picture starts as the visible one.
void Button::initRenderer() {
    _normalRenderer = Scale9Sprite::create();
    _pressedRenderer = Scale9Sprite::create();
    _disabledRenderer = Scale9Sprite::create();
    for (Scale9Sprite* renderer : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        renderer->setScale9Enabled(false);
        Node::addChild(renderer, kRendererZ);
    }
    _pressedRenderer->setVisible(false);
    _disabledRenderer->setVisible(false);
}

// --- pictures ------------------------------------------------------------------

bool Button::loadInto(Scale9Sprite* renderer, const std::string& file, const char* operation) {
    // An empty name means a state without a picture and is not logged as an error. The result
    // becomes the caller's loaded flag.
    if (file.empty()) return false;
    if (!renderer->setTexture(file)) {
        log("\n## ERROR::Button::%s cannot load %s", operation, file.c_str());
        return false;
    }
    renderer->setScale9Enabled(_scale9Enabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

// This picture decides the button's natural size, so loading it updates the content size, unlike
// the pressed and disabled ones. If it fails, the size falls back to the title's, or to zero
// without one. The stored cap insets are applied again to the new picture.
void Button::loadTextureNormal(const std::string& file) {
    _normalFile = file;
    _normalLoaded = loadInto(_normalRenderer, file, "loadTextureNormal");
    if (_normalLoaded) _normalRenderer->setCapInsets(_capInsetsNormal);
    _normalTextureSize = _normalLoaded ? _normalRenderer->getOriginalSize() : Size::ZERO;
    updateContentSizeWithTextureSize(getVirtualRendererSize());
    setBright(_bright);
}

void Button::loadTexturePressed(const std::string& file) {
    _pressedFile = file;
    _pressedLoaded = loadInto(_pressedRenderer, file, "loadTexturePressed");
    if (_pressedLoaded) _pressedRenderer->setCapInsets(_capInsetsPressed);
    // The button's size does not depend on this picture, so the pictures are only laid out again.
    layoutRenderers();
    setBright(_bright);
}

void Button::loadTextureDisabled(const std::string& file) {
    _disabledFile = file;
    _disabledLoaded = loadInto(_disabledRenderer, file, "loadTextureDisabled");
    if (_disabledLoaded) _disabledRenderer->setCapInsets(_capInsetsDisabled);
    layoutRenderers();
    setBright(_bright);
}

void Button::setScale9Enabled(bool enabled) {
    // The early return protects the saved flag: enabling twice would store the ignore-size setting
    // after nine-slice had already changed it, and disabling could not bring the earlier one back.
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    for (Scale9Sprite* renderer : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        renderer->setScale9Enabled(enabled);
    }
    if (enabled) {
        _ignoreSizeBeforeScale9 = _ignoreSize;
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(_ignoreSizeBeforeScale9);
    }
}

void Button::setCapInsets(const Rect& capInsets) {
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

// The insets are kept in a field as well, so that a later load or a clone can apply them again.
void Button::setCapInsetsNormalRenderer(const Rect& capInsets) {
    _capInsetsNormal = capInsets;
    _normalRenderer->setCapInsets(capInsets);
}

void Button::setCapInsetsPressedRenderer(const Rect& capInsets) {
    _capInsetsPressed = capInsets;
    _pressedRenderer->setCapInsets(capInsets);
}

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets) {
    _capInsetsDisabled = capInsets;
    _disabledRenderer->setCapInsets(capInsets);
}

// --- title ---------------------------------------------------------------------

Label* Button::getTitleRenderer() {
    // Every title setter comes through here and so creates the label. The getters do not: they
    // return defaults while there is none.
    if (!_titleRenderer) {
        _titleRenderer = Label::createWithSystemFont("", "", kDefaultTitleFontSize);
        _titleRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _titleRenderer->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        Node::addChild(_titleRenderer, kTitleZ);
        layoutRenderers();
    }
    return _titleRenderer;
}

void Button::setTitleText(const std::string& text) {
    getTitleRenderer()->setString(text);
    // Without a normal picture the title sets the button's size, so new text must update it.
    if (!_normalLoaded) updateContentSizeWithTextureSize(getVirtualRendererSize());
    layoutRenderers();
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) { getTitleRenderer()->setTextColor(Color4B(color)); }

Color3B Button::getTitleColor() const {
    return _titleRenderer ? Color3B(_titleRenderer->getTextColor()) : Color3B::WHITE;
}

void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setSystemFontSize(size);
    if (!_normalLoaded) updateContentSizeWithTextureSize(getVirtualRendererSize());
    layoutRenderers();
}

float Button::getTitleFontSize() const {
    return _titleRenderer ? _titleRenderer->getSystemFontSize() : kDefaultTitleFontSize;
}

void Button::setTitleFontName(const std::string& fontName) {
    getTitleRenderer()->setSystemFontName(fontName);
    layoutRenderers();
}

std::string Button::getTitleFontName() const {
    return _titleRenderer ? _titleRenderer->getSystemFontName() : std::string();
}

// --- states --------------------------------------------------------------------

void Button::setPressedZoom(bool zoomed) {
    // The scale is absolute, so repeated presses do not add up: a zoom of 0.1 gives 1.1 when
    // pressed and 1 again on release.
    const float scale = zoomed ? 1.0f + _zoomScale : 1.0f;
    _normalRenderer->setScale(scale);
    _pressedRenderer->setScale(scale);
    if (_titleRenderer) _titleRenderer->setScale(scale);
}

void Button::onPressStateChangedToNormal() {
    _normalRenderer->setVisible(true);
    _pressedRenderer->setVisible(false);
    _disabledRenderer->setVisible(false);
    setPressedZoom(false);
}

// Without a pressed picture the button shows its press by growing.
void Button::onPressStateChangedToPressed() {
    _disabledRenderer->setVisible(false);
    if (_pressedLoaded) {
        _normalRenderer->setVisible(false);
        _pressedRenderer->setVisible(true);
        // With a picture of its own the press is already visible, so growing is left to the
        // pressed action setting.
        setPressedZoom(_pressedActionEnabled);
    } else {
        _normalRenderer->setVisible(true);
        _pressedRenderer->setVisible(false);
        setPressedZoom(true);
    }
}

void Button::onPressStateChangedToDisabled() {
    // Without a disabled picture the normal one stays visible, so the button does not vanish.
    _normalRenderer->setVisible(!_disabledLoaded);
    _pressedRenderer->setVisible(false);
    _disabledRenderer->setVisible(_disabledLoaded);
    setPressedZoom(false);
}

// --- size ----------------------------------------------------------------------

Size Button::getVirtualRendererSize() const {
    // The normal picture comes first, then a title with text; with neither, the natural size is
    // zero.
    if (_normalLoaded) return _normalTextureSize;
    if (_titleRenderer && !_titleRenderer->getString().empty()) return _titleRenderer->getContentSize();
    return Size::ZERO;
}

Node* Button::getVirtualRenderer() { return _normalRenderer; }

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    layoutRenderers();
}

// Pictures follow the content size; a plain picture kept at its own size
// when the button ignores the content size.
void Button::layoutRenderers() {
    // A size change may arrive before initRenderer has run. Testing one pointer is enough, as the
    // three are created together.
    if (!_normalRenderer) return;
    const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    for (Scale9Sprite* renderer : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        renderer->setPosition(centre);
        if (_scale9Enabled || !_ignoreSize) {
            renderer->setContentSize(_contentSize);
        } else {
            // Each picture takes its own original size here, so a pressed picture smaller than the
            // normal one stays smaller, centred on the same point.
            renderer->setContentSize(renderer->getOriginalSize());
        }
    }
    if (_titleRenderer) _titleRenderer->setPosition(centre);
}

// --- cloning -------------------------------------------------------------------

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
    // A model that is not a Button leaves this one unchanged.
    const auto* button = dynamic_cast<const Button*>(model);
    if (!button) return;
    // The insets come before the pictures because loading applies them.
    _capInsetsNormal = button->_capInsetsNormal;
    _capInsetsPressed = button->_capInsetsPressed;
    _capInsetsDisabled = button->_capInsetsDisabled;
    loadTextures(button->_normalFile, button->_pressedFile, button->_disabledFile);
    setScale9Enabled(button->_scale9Enabled);
    // Set after setScale9Enabled, which may change the ignore-size state and save this button's
    // own earlier value; the model's values must win.
    _ignoreSize = button->_ignoreSize;
    _ignoreSizeBeforeScale9 = button->_ignoreSizeBeforeScale9;
    setPressedActionEnabled(button->_pressedActionEnabled);
    setZoomScale(button->_zoomScale);
    // Tested on the model so that a button without a title does not give its clone an empty label.
    // The text is set after the font, so the size it may give the button is measured with the
    // final font.
    if (button->_titleRenderer) {
        setTitleFontName(button->getTitleFontName());
        setTitleFontSize(button->getTitleFontSize());
        setTitleColor(button->getTitleColor());
        setTitleText(button->getTitleText());
    }
    getRendererNormal()->setColor(button->getRendererNormal()->getColor());
    getRendererClicked()->setColor(button->getRendererClicked()->getColor());
    getRendererDisabled()->setColor(button->getRendererDisabled()->getColor());
}

}  // namespace engine::ui
