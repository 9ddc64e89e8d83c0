/*
 * Runs a menu through one touch listener that belongs to the menu, not to its items. A touch is
 * claimed when it begins on a usable item; itemForTouch then finds the item under the finger on
 * each move, and setSelectedItem passes the selection from one to the next. Lifting the finger
 * activates the item selected last, while a cancelled touch just clears the selection. Picture
 * items derive what they show from the enabled and selected flags.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

// --- MenuItem ------------------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
    return createWith<MenuItem>([&](MenuItem* item) {
        item->_callback = std::move(callback);
        return item->init();
    });
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!_enabled) return;
    // The callback may remove the item from its menu or set another callback, so both the item and
    // the running function are kept alive for the call.
    RefPtr<MenuItem> keep(this);
    if (auto callback = _callback) callback(this);
}

void MenuItem::selected() { _selected = true; }
void MenuItem::unselected() { _selected = false; }
void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }
void MenuItem::addDumpFields(ValueMap& fields) const { fields["enabled"] = _enabled; }

// --- MenuItemImage -----------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return createWith<MenuItemImage>(
        [&](MenuItemImage* item) { return item->initWithImages(normal, selected, disabled, std::move(callback)); });
}

bool MenuItemImage::initWithImages(const std::string& normal, const std::string& selected,
                                   const std::string& disabled, Callback callback) {
    if (!MenuItem::init()) return false;
    _callback = std::move(callback);
    _normal = Sprite::create(normal);
    if (!_normal) {
        log("\n## ERROR::MenuItemImage::initWithImages cannot load %s", normal.c_str());
        return false;
    }
    setContentSize(_normal->getContentSize());
    const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    _normal->setPosition(centre);
    addChild(_normal);
    // An empty name or a failed load leaves the pointer null, which updateImagesVisibility treats
    // as "show the normal picture". Only the normal picture is required.
    if (!selected.empty() && (_selectedImage = Sprite::create(selected))) {
        _selectedImage->setPosition(centre);
        addChild(_selectedImage);
    }
    if (!disabled.empty() && (_disabled = Sprite::create(disabled))) {
        _disabled->setPosition(centre);
        addChild(_disabled);
    }
    updateImagesVisibility();
    return true;
}

void MenuItemImage::updateImagesVisibility() {
    // Exactly one picture is shown, and disabled wins over selected: an item that is both shows
    // its disabled picture, or the normal one if it has none. _normal is used unchecked, so it
    // must be loaded first.
    const bool showSelected = _enabled && _selected && _selectedImage;
    const bool showDisabled = !_enabled && _disabled;
    _normal->setVisible(!showSelected && !showDisabled);
    if (_selectedImage) _selectedImage->setVisible(showSelected);
    if (_disabled) _disabled->setVisible(showDisabled);
}

void MenuItemImage::selected() {
    // The flag must change first, because the visibility is worked out from it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- Menu --------------------------------------------------------------------------------

Menu* Menu::create() { return createDefault<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (item) list.pushBack(item);
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu* menu) { return menu->initWithArray(items); });
}

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // With the anchor ignored, the position is that of the bottom-left corner, so the menu's
    // origin lies in the middle of the window: (480, 320) for 960 x 640. The align methods place
    // items around that point.
    setIgnoreAnchorPointForPosition(true);
    setContentSize(window);
    setPosition(window.width / 2, window.height / 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);

    _listener = EventListenerTouchOneByOne::create();
    // The menu holds its own reference until the destructor. The handlers capture this, so the
    // listener must be removed from the dispatcher before the menu goes.
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

Menu::~Menu() {
    // Null when init failed before the listener was made.
    if (_listener) {
        _eventDispatcher->removeEventListener(_listener);
        _listener->release();
    }
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The pointer is not retained, so it must not outlive the child. If the finger is then lifted
    // without moving, nothing is activated.
    if (child == _selectedItem) _selectedItem = nullptr;
    Node::removeChild(child, cleanup);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at -padding cancels the padding added after the last item. Widths 100 and 60 with
    // padding 5 make 165, so x starts at -82.5 and the centres land at -32.5 and 52.5.
    float width = -padding;
    for (Node* child : _children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : _children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : _children) height += child->getContentSize().height * child->getScaleY() + padding;
    // The first child goes to the top: heights 40 and 20 with padding 5 give centres at 12.5 and
    // -22.5.
    float y = height / 2.0f;
    for (Node* child : _children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    // A hidden ancestor hides the menu too, so the whole chain is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return nullptr;
    }
    // Topmost first.
    for (size_t i = _children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(_children.at(i));
        // A disabled or hidden item is passed over and does not block one beneath it.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space takes its scale and rotation into account.
        const Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::setSelectedItem(MenuItem* item) {
    if (item == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (_selectedItem) _selectedItem->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a second touch is refused while the first is tracked.
    if (!_enabled || _tracking) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _tracking = true;
    setSelectedItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) { setSelectedItem(itemForTouch(touch)); }

void Menu::onTouchEnded(Touch*, Event*) {
    _tracking = false;
    RefPtr<Menu> keep(this);
    // The menu returns to rest before the callback runs, since the callback may do anything to it,
    // even let go of it; keep covers that case. The item is the one chosen by the last move, not
    // tested again here.
    MenuItem* item = _selectedItem;
    setSelectedItem(nullptr);
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    _tracking = false;
    setSelectedItem(nullptr);
}

}  // namespace engine::ui
