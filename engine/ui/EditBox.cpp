/*
 * Runs one-line text fields and the keyboard focus they share. openKeyboard ends the editing of
 * the former box before it makes its own box gFocused, and endEditing clears that pointer. Typed
 * text and keys reach one shared listener, which hands them through injectText or injectKey to the
 * focused box. Changes to the text or the font size end in refreshDisplay, which places the label,
 * placeholder and caret together. Delegates are called last, with the box kept alive, because a
 * callback may release it or move the focus.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextInputEvent.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {

constexpr int kBackgroundZ = -2;
constexpr int kTextZ = 1;
// Left free on both the left and the right of the text.
constexpr float kTextPadding = 6.0f;
constexpr float kCaretWidth = 2.0f;
// Names the blink timer so that endEditing can stop it without holding a handle.
constexpr const char* kCaretKey = "editbox.caret";
constexpr const char* kPasswordDot = "\xE2\x80\xA2";

// The destructor clears it, so it does not outlive the box it points to.
EditBox* gFocused = nullptr;               // the box with the keyboard focus, not retained
EventListenerCustom* gTextListener = nullptr;  // retained

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalBackground, const std::string& pressedBackground,
                         const std::string& disabledBackground) {
    return createWith<EditBox>([&](EditBox* box) {
        return box->initWithSizeAndBackground(size, normalBackground, pressedBackground, disabledBackground);
    });
}

bool EditBox::initWithSizeAndBackground(const Size& size, const std::string& normalBackground,
                                        const std::string& pressedBackground, const std::string& disabledBackground) {
    // The box takes the size given by the caller, not that of its background picture.
    _ignoreSize = false;
    if (!Widget::init()) return false;
    // Only the normal background is required. If one of the other two fails, it is logged and the
    // normal one is shown in its place.
    if (!_backgroundNormal->setTexture(normalBackground)) {
        log("\n## ERROR::EditBox::create cannot load %s", normalBackground.c_str());
        return false;
    }
    if (!pressedBackground.empty() && !_backgroundPressed->setTexture(pressedBackground)) {
        log("\n## ERROR::EditBox::create cannot load %s", pressedBackground.c_str());
    }
    if (!disabledBackground.empty() && !_backgroundDisabled->setTexture(disabledBackground)) {
        log("\n## ERROR::EditBox::create cannot load %s", disabledBackground.c_str());
    }
    setContentSize(size);
    setTouchEnabled(true);
    setBright(_bright);
    ensureTextInputListener();
    return true;
}

EditBox::~EditBox() {
    // A box destroyed while focused gives up the focus without telling its delegate.
    if (gFocused == this) gFocused = nullptr;
    // The listener's callback holds a plain pointer to this box, so it has to be removed before
    // the box is gone.
    watchOutsideTouches(false);
}

void EditBox::initRenderer() {
    _backgroundNormal = Scale9Sprite::create();
    _backgroundPressed = Scale9Sprite::create();
    _backgroundDisabled = Scale9Sprite::create();
    for (Scale9Sprite* background : {_backgroundNormal, _backgroundPressed, _backgroundDisabled}) {
        Node::addChild(background, kBackgroundZ);
    }
    // Cuts off text that is wider than the field. The labels and the caret are its children, so
    // their positions count from its corner, not from that of the box.
    _clip = Layout::create();
    _clip->setClippingEnabled(true);
    Node::addChild(_clip, kTextZ);
    _textLabel = Label::createWithSystemFont("", _fontName, _fontSize);
    _placeholderLabel = Label::createWithSystemFont("", _placeholderFontName, _placeholderFontSize);
    for (Label* label : {_textLabel, _placeholderLabel}) {
        // Anchored at the middle of the left edge, so refreshDisplay can use x as the start of the
        // text and half the height as its centre line.
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        _clip->addChild(label);
    }
    _textLabel->setTextColor(_fontColor);
    _placeholderLabel->setTextColor(_placeholderColor);
    _caret = LayerColor::create(_fontColor, kCaretWidth, _fontSize);
    _caret->setVisible(false);
    // Depth 1 puts the caret above the two labels.
    _clip->addChild(_caret, 1);
}

// --- text and look -------------------------------------------------------------------

void EditBox::setText(const std::string& text) {
    // Does not pass through typed or textChangedByUser, so neither the length limit nor the
    // delegate comes into play.
    _text = text;
    refreshDisplay();
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeHolder = text;
    _placeholderLabel->setString(text);
    refreshDisplay();
}

void EditBox::setFont(const std::string& name, float size) {
    setFontName(name);
    setFontSize(size);
}

void EditBox::setFontName(const std::string& name) {
    _fontName = name;
    _textLabel->setSystemFontName(name);
    refreshDisplay();
}

void EditBox::setFontSize(float size) {
    _fontSize = size;
    _textLabel->setSystemFontSize(size);
    refreshDisplay();
}

void EditBox::setFontColor(const Color4B& color) {
    _fontColor = color;
    _textLabel->setTextColor(color);
    // The caret follows the text colour, but without its alpha. A colour does not alter the
    // layout, so no refresh is needed.
    _caret->setColor(Color3B(color));
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    setPlaceholderFontName(name);
    setPlaceholderFontSize(size);
}

void EditBox::setPlaceholderFontName(const std::string& name) {
    _placeholderFontName = name;
    _placeholderLabel->setSystemFontName(name);
    refreshDisplay();
}

void EditBox::setPlaceholderFontSize(float size) {
    _placeholderFontSize = size;
    _placeholderLabel->setSystemFontSize(size);
    refreshDisplay();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    _placeholderColor = color;
    _placeholderLabel->setTextColor(color);
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshDisplay();
}

std::string EditBox::getDisplayedText() const {
    if (_inputFlag != InputFlag::PASSWORD) return _text;
    std::string dots;
    // One dot for each code point, not each byte: a two-byte letter gives a single dot. _text
    // keeps the real characters.
    for (size_t i = utf8::length(_text); i > 0; --i) dots += kPasswordDot;
    return dots;
}

bool EditBox::isPlaceholderShown() const { return _placeholderLabel->isVisible(); }
bool EditBox::isCaretVisible() const { return _caret->isVisible(); }

void EditBox::onSizeChanged() {
    Widget::onSizeChanged();
    // A size change can arrive before initRenderer has made the children.
    if (!_backgroundNormal) return;
    const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    for (Scale9Sprite* background : {_backgroundNormal, _backgroundPressed, _backgroundDisabled}) {
        background->setPosition(centre);
        background->setContentSize(_contentSize);
    }
    _clip->setPosition(kTextPadding, 0);
    // A box 200 wide leaves 188 for text. One only 10 wide would give -2, so the width is held at
    // 0.
    _clip->setContentSize(Size(std::max(0.0f, _contentSize.width - 2 * kTextPadding), _contentSize.height));
    refreshDisplay();
}

// The end of a long text stays in view, next to the caret.
void EditBox::refreshDisplay() {
    if (!_textLabel) return;
    _textLabel->setString(getDisplayedText());
    _placeholderLabel->setVisible(_text.empty());
    const Size& area = _clip->getContentSize();
    // Empty text counts as zero width, which puts the caret at the left edge, where the
    // placeholder starts.
    const float textWidth = _text.empty() ? 0.0f : _textLabel->getContentSize().width;
    // Short text starts at 0; long text is shifted left until its end and the caret just fit. In
    // an area 188 wide, a text of 100 gives x = 0 and the caret at 100. A text of 250 gives x =
    // -64 and the caret at 186, so its 2 units end exactly at the right edge.
    const float x = std::min(0.0f, area.width - textWidth - kCaretWidth);
    _textLabel->setPosition(x, area.height / 2);
    _placeholderLabel->setPosition(0, area.height / 2);
    // A font size of 20 gives a caret 24 high, or as high as the area if that is lower.
    const float caretHeight = std::min(area.height, _fontSize * 1.2f);
    _caret->setContentSize(Size(kCaretWidth, caretHeight));
    _caret->setPosition(x + textWidth, (area.height - caretHeight) / 2);
}

void EditBox::onPressStateChangedToNormal() {
    _backgroundNormal->setVisible(true);
    _backgroundPressed->setVisible(false);
    _backgroundDisabled->setVisible(false);
}

void EditBox::onPressStateChangedToPressed() {
    // Without a pressed picture the normal background stays visible.
    const bool pressed = _backgroundPressed->getTexture() != nullptr;
    _backgroundNormal->setVisible(!pressed);
    _backgroundPressed->setVisible(pressed);
    _backgroundDisabled->setVisible(false);
}

void EditBox::onPressStateChangedToDisabled() {
    const bool disabled = _backgroundDisabled->getTexture() != nullptr;
    _backgroundNormal->setVisible(!disabled);
    _backgroundPressed->setVisible(false);
    _backgroundDisabled->setVisible(disabled);
}

// --- focus ---------------------------------------------------------------------------

EditBox* EditBox::getFocused() { return gFocused; }
bool EditBox::isEditing() const { return gFocused == this; }

void EditBox::addDumpFields(ValueMap& fields) const {
    Widget::addDumpFields(fields);
    fields["enabled"] = isEnabled();
    fields["editing"] = isEditing();
}

void EditBox::releaseUpEvent() {
    // The base handler, or a delegate called from openKeyboard, may release the box.
    RefPtr<EditBox> keep(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::openKeyboard() {
    // A second tap on the focused box does not report the beginning of editing again.
    if (gFocused == this) return;
    RefPtr<EditBox> keep(this);
    // The former box stops its timer and tells its delegate before the focus moves here.
    if (gFocused) gFocused->closeKeyboard();
    ensureTextInputListener();
    // Set before the delegate is called, so isEditing is already true in editBoxEditingDidBegin.
    gFocused = this;
    watchOutsideTouches(true);
    showCaret(true);
    // The timer flips the caret every half second, so a full blink takes one second. It captures a
    // plain pointer to the box.
    schedule([this](float dt) { blinkCaret(dt); }, kCaretBlinkInterval, kCaretKey);
    if (EditBoxDelegate* delegate = _delegate) delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() { endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN); }

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action) {
    // A box without the focus has nothing to end, so onExit and repeated calls may come here
    // freely.
    if (gFocused != this) return;
    RefPtr<EditBox> keep(this);
    // Cleared before the callbacks: a delegate that calls closeKeyboard again returns at the check
    // above, and one that opens another box is not undone afterwards.
    gFocused = nullptr;
    watchOutsideTouches(false);
    unschedule(kCaretKey);
    showCaret(false);
    // The pointer is read once, so setDelegate called from a callback does not affect the rest of
    // this round, and the delegate must stay alive until the round is over. Return brings all
    // three calls, other endings the first two.
    if (EditBoxDelegate* delegate = _delegate) {
        delegate->editBoxEditingDidEnd(this);
        delegate->editBoxEditingDidEndWithAction(this, action);
        if (action == EditBoxDelegate::EditBoxEndAction::RETURN) delegate->editBoxReturn(this);
    }
}

void EditBox::onExit() {
    // Comes before the base call, so the delegate hears of the end before the base class handles
    // the exit.
    closeKeyboard();
    Widget::onExit();
}

void EditBox::showCaret(bool visible) { _caret->setVisible(visible); }

void EditBox::blinkCaret(float) { _caret->setVisible(!_caret->isVisible()); }

// While editing, a touch that starts outside the box ends the editing and
// goes on to whatever is under it.
void EditBox::watchOutsideTouches(bool watch) {
    // The listener's existence is the state. Asking for what is already so does nothing, which
    // prevents a second listener or a second release.
    if (watch == (_outsideListener != nullptr)) return;
    if (!watch) {
        _eventDispatcher->removeEventListener(_outsideListener);
        _outsideListener->release();
        _outsideListener = nullptr;
        return;
    }
    _outsideListener = EventListenerTouchOneByOne::create();
    // Keeps the pointer valid until it is removed here, whatever the dispatcher does with its own
    // reference; release above is the counterpart.
    _outsideListener->retain();
    _outsideListener->setSwallowTouches(false);
    _outsideListener->onTouchBegan = [this](Touch* touch, Event*) {
        // If the box or a parent is hidden, a touch within its bounds counts as outside too.
        if (!hitTest(touch->getLocation()) || !isAncestorsVisible()) closeKeyboard();
        return false;
    };
    _eventDispatcher->addEventListenerWithFixedPriority(_outsideListener, -1);
}

// --- typing --------------------------------------------------------------------------

void EditBox::typed(const std::string& utf8Text) {
    // Control characters go first, so they do not use up any of the length limit.
    std::string text = utf8::withoutControls(utf8Text);
    if (_maxLength > 0) {
        const size_t have = utf8::length(_text);
        const size_t limit = static_cast<size_t>(_maxLength);
        // Also keeps the unsigned subtraction below from wrapping, since setText may have stored
        // more than the limit.
        if (have >= limit) return;
        // With a limit of 5 and 3 characters present, typing "abcd" adds only "ab".
        text = utf8::truncate(text, limit - have);
    }
    // Input that was only control characters changes nothing, so the delegate is not told.
    if (text.empty()) return;
    _text += text;
    textChangedByUser();
}

void EditBox::backspace() {
    // Deleting from an empty field is not reported as a change.
    if (_text.empty()) return;
    _text = utf8::dropLast(_text);
    textChangedByUser();
}

void EditBox::textChangedByUser() {
    RefPtr<EditBox> keep(this);
    refreshDisplay();
    if (isEditing()) {
        // The caret stays lit while typing.
        showCaret(true);
        // Uses the same key as openKeyboard, so the one unschedule in endEditing stops this timer
        // as well.
        schedule([this](float dt) { blinkCaret(dt); }, kCaretBlinkInterval, kCaretKey);
    }
    // The delegate gets a reference to _text itself, so calling setText from the callback also
    // changes the string it was handed.
    if (EditBoxDelegate* delegate = _delegate) delegate->editBoxTextChanged(this, _text);
}

bool EditBox::injectText(const std::string& utf8Text) {
    EditBox* box = gFocused;
    if (!box) return false;
    // The whole piece is refused, so no valid part of it is appended.
    if (!utf8::isValid(utf8Text)) {
        log("\n## ERROR::EditBox::injectText refused text that is not UTF-8");
        return false;
    }
    box->typed(utf8Text);
    // True means that a focused box received the text, even if the length limit let none of it in.
    return true;
}

bool EditBox::injectKey(EventKeyboard::KeyCode key) {
    EditBox* box = gFocused;
    if (!box) return false;
    switch (key) {
        case EventKeyboard::KeyCode::KEY_BACKSPACE:
            // The key counts as taken even when there is nothing to delete.
            box->backspace();
            return true;
        case EventKeyboard::KeyCode::KEY_RETURN:
            box->endEditing(EditBoxDelegate::EditBoxEndAction::RETURN);
            return true;
        case EventKeyboard::KeyCode::KEY_ESCAPE:
            box->endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN);
            return true;
        default:
            return false;
    }
}

// One listener for all boxes; made again after the dispatcher dropped it.
void EditBox::ensureTextInputListener() {
    // Called both when a box is made and when one gains the focus, so a dropped listener is
    // replaced before typing starts.
    if (gTextListener && gTextListener->isRegistered()) return;
    // Gives back the reference held on the dropped listener before the pointer is overwritten.
    if (gTextListener) gTextListener->release();
    gTextListener = EventListenerCustom::create(TextInputEvent::kEventName, [](EventCustom* event) {
        // The cast is unchecked: whoever sends this event must pass a TextInputEvent or null.
        auto* input = static_cast<TextInputEvent*>(event->getUserData());
        if (!input) return;
        if (input->kind == TextInputEvent::Kind::TEXT) {
            // The injection stands on the left of the || so that it runs even if the event was
            // already consumed, and an earlier true is kept.
            input->consumed = injectText(input->text) || input->consumed;
        } else if (input->pressed) {
            input->consumed = injectKey(static_cast<EventKeyboard::KeyCode>(input->keyCode)) || input->consumed;
        } else {
            // Releasing a key does nothing to the text, but it counts as consumed while a box has
            // the focus.
            input->consumed = input->consumed || gFocused != nullptr;
        }
    });
    gTextListener->retain();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(gTextListener, 1);
}

}  // namespace engine::ui
