/*
 * Draws a toggle out of five layered sprites and decides which of them can be seen. Pictures come
 * in through load, which records the file name and whether it loaded. Changes of state come in
 * through refreshState, which picks one of the three press-state handlers, and each of these ends
 * in show. Since show hides a slot whose picture did not load, the handlers only choose between
 * alternatives. The sprites must exist before a picture is loaded or the state is set, so init
 * comes first.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

namespace {
// Both depths are negative, so children at 0 or above are drawn over the pictures, and the cross
// lies one step above the backgrounds.
constexpr int kBackgroundZ = -2;
constexpr int kCrossZ = -1;
}  // namespace

CheckBox* CheckBox::create() { return createDefault<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled) {
    // Only a failing init makes the creation fail. A picture that cannot be loaded is logged by
    // load and the box is still returned.
    return createWith<CheckBox>([&](CheckBox* box) {
        if (!box->init()) return false;
        box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
        return true;
    });
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross) {
    return create(background, "", cross, "", "");
}

void CheckBox::addDumpFields(ValueMap& fields) const {
    Widget::addDumpFields(fields);
    fields["selected"] = _selected;
}

bool CheckBox::init() {
    // While this is set, onSizeChanged gives each sprite its picture's own size instead of
    // stretching it. It comes before Widget::init so that a size change during that call already
    // finds it.
    _ignoreSize = true;
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // Leads through refreshState to show, which uses all five sprites unchecked, so they must have
    // been made by now. With nothing loaded yet, it hides them all.
    setSelected(false);
    return true;
}

void CheckBox::initRenderer() {
    _background = Scale9Sprite::create();
    _backgroundSelected = Scale9Sprite::create();
    _cross = Scale9Sprite::create();
    _backgroundDisabled = Scale9Sprite::create();
    _crossDisabled = Scale9Sprite::create();
    for (Scale9Sprite* renderer : {_background, _backgroundSelected, _backgroundDisabled}) {
        renderer->setScale9Enabled(false);
        // The qualified call runs Node's own addChild, whatever a derived class overrides.
        Node::addChild(renderer, kBackgroundZ);
    }
    for (Scale9Sprite* renderer : {_cross, _crossDisabled}) {
        renderer->setScale9Enabled(false);
        Node::addChild(renderer, kCrossZ);
    }
}

Node* CheckBox::getVirtualRenderer() { return _background; }

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled) {
    loadTextureBackGround(background);
    loadTextureBackGroundSelected(backgroundSelected);
    loadTextureFrontCross(cross);
    loadTextureBackGroundDisabled(backgroundDisabled);
    loadTextureFrontCrossDisabled(crossDisabled);
}

void CheckBox::loadTextureBackGround(const std::string& file) { load(BACKGROUND, file); }
void CheckBox::loadTextureBackGroundSelected(const std::string& file) { load(BACKGROUND_SELECTED, file); }
void CheckBox::loadTextureFrontCross(const std::string& file) { load(CROSS, file); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& file) { load(BACKGROUND_DISABLED, file); }
void CheckBox::loadTextureFrontCrossDisabled(const std::string& file) { load(CROSS_DISABLED, file); }

void CheckBox::load(Slot slot, const std::string& file) {
    // The order must match the Slot enum, because the same index also selects the entry in _files
    // and _loaded.
    Scale9Sprite* renderers[SLOT_COUNT] = {_background, _backgroundSelected, _cross, _backgroundDisabled,
                                           _crossDisabled};
    // Stored even when loading fails, so a clone tries the same name again.
    _files[slot] = file;
    // An empty name skips setTexture and marks the slot as not loaded. The sprite is not touched,
    // but show then keeps it hidden.
    _loaded[slot] = !file.empty() && renderers[slot]->setTexture(file);
    if (!file.empty() && !_loaded[slot]) log("\n## ERROR::CheckBox::loadTextures cannot load %s", file.c_str());
    // Only the normal background sets the natural size of the box, zero if it failed. Other
    // pictures just need the sprites laid out again, as their original sizes may differ.
    if (slot == BACKGROUND) {
        _backgroundSize = _loaded[slot] ? _background->getOriginalSize() : Size::ZERO;
        updateContentSizeWithTextureSize(_backgroundSize);
    } else {
        onSizeChanged();
    }
    refreshState();
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    refreshState();
}

void CheckBox::releaseUpEvent() {
    // The base handler or the listener may drop the last reference to the box; this one keeps it
    // alive until the method returns.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    setSelected(!_selected);
    // The state is flipped first, so the listener is told the new one: a tap on an unselected box
    // reports SELECTED. Calling a copy lets the listener replace itself through addEventListener
    // while it runs.
    if (auto callback = _eventCallback) callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::refreshState() {
    // Disabled wins over pressed: a box that is not bright shows its disabled look even while
    // highlighted.
    if (!_bright) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void CheckBox::show(bool background, bool backgroundSelected, bool cross, bool backgroundDisabled,
                    bool crossDisabled) {
    // Sets all five sprites on each call, so nothing stays visible from the former state.
    _background->setVisible(background && _loaded[BACKGROUND]);
    _backgroundSelected->setVisible(backgroundSelected && _loaded[BACKGROUND_SELECTED]);
    _cross->setVisible(cross && _loaded[CROSS]);
    _backgroundDisabled->setVisible(backgroundDisabled && _loaded[BACKGROUND_DISABLED]);
    _crossDisabled->setVisible(crossDisabled && _loaded[CROSS_DISABLED]);
}

void CheckBox::onPressStateChangedToNormal() { show(true, false, _selected, false, false); }

void CheckBox::onPressStateChangedToPressed() {
    // Without a pressed picture the normal background stays, so the box does not vanish under the
    // finger.
    const bool pressedPicture = _loaded[BACKGROUND_SELECTED];
    show(!pressedPicture, pressedPicture, _selected, false, false);
}

// Without disabled pictures the normal ones stay.
void CheckBox::onPressStateChangedToDisabled() {
    // The two pictures fall back separately. A selected box with a disabled background but no
    // disabled cross shows that background under the normal cross.
    const bool background = _loaded[BACKGROUND_DISABLED];
    const bool cross = _loaded[CROSS_DISABLED];
    show(!background, false, _selected && !cross, background, _selected && cross);
}

void CheckBox::onSizeChanged() {
    Widget::onSizeChanged();
    // A size change can arrive before initRenderer has made the sprites.
    if (!_background) return;
    const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    for (Scale9Sprite* renderer : {_background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled}) {
        renderer->setPosition(centre);
        renderer->setContentSize(_ignoreSize ? renderer->getOriginalSize() : _contentSize);
    }
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* model) {
    // A model of another type gives null and nothing is copied.
    const auto* box = dynamic_cast<const CheckBox*>(model);
    if (!box) return;
    // The clone loads the pictures again by name into its own sprites.
    loadTextures(box->_files[BACKGROUND], box->_files[BACKGROUND_SELECTED], box->_files[CROSS],
                 box->_files[BACKGROUND_DISABLED], box->_files[CROSS_DISABLED]);
    setSelected(box->_selected);
    _eventCallback = box->_eventCallback;
}

}  // namespace engine::ui
