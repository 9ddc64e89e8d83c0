#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

namespace engine::ui {

// One entry of a Menu: a node of a content size with a callback, selected
// while a finger is on it, activated when the finger is lifted on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init() override;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    // The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    // The dump's "enabled".
    void addDumpFields(ValueMap& fields) const override;

protected:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

// An item of three pictures (normal, selected, disabled; missing ones fall
// back to the normal picture), sized by the normal picture.
class MenuItemImage : public MenuItem {
public:
    // Null (logged) when the normal picture cannot be loaded.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
    bool initWithImages(const std::string& normal, const std::string& selected, const std::string& disabled,
                        Callback callback);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    Sprite* getNormalImage() const { return _normal; }
    Sprite* getSelectedImage() const { return _selectedImage; }
    Sprite* getDisabledImage() const { return _disabled; }

private:
    void updateImagesVisibility();

    Sprite* _normal = nullptr;
    Sprite* _selectedImage = nullptr;
    Sprite* _disabled = nullptr;
};

// A node that holds menu items and serves their touches: it takes a touch
// that starts on an enabled, visible item (swallowing it), follows the
// finger from item to item and activates the item under the finger when it
// is lifted. Items are placed around the menu's origin by the align calls.
class Menu : public Node {
public:
    static constexpr float kDefaultPadding = 5.0f;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Side by side, centred on the menu's origin, padding apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    void removeChild(Node* child, bool cleanup = true) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    MenuItem* itemForTouch(Touch* touch) const;

private:
    void setSelectedItem(MenuItem* item);

    EventListenerTouchOneByOne* _listener = nullptr;
    MenuItem* _selectedItem = nullptr;  // a child; not retained
    bool _tracking = false;
    bool _enabled = true;
};

}  // namespace engine::ui
