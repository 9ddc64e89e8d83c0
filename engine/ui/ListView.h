#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

// A scroll view that lays its items out in one column (vertical, the
// default) or one row, in order, with a margin between them, starting at
// the top (or the left). Items are widgets; the default item is a clone of
// the item model. The layout runs before the next drawing after a change,
// or at once with forceDoLayout / doLayout.
//
// A tap on an item (a touch that began on it and did not turn into a
// scroll) selects it: ON_SELECTED_ITEM_START when the touch begins, then
// ON_SELECTED_ITEM_END when it ends there.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static ListView* create();
    bool init() override;
    ~ListView() override;

    // Retained; null clears it.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _model; }
    // False (logged) without a model or when the model cannot be cloned.
    bool pushBackDefaultItem();
    bool insertDefaultItem(long index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, long index);
    // Out-of-range indexes are ignored.
    void removeItem(long index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(long index) const;
    const Vector<Widget*>& getItems() const { return _items; }
    long getIndex(Widget* item) const;

    // Placement across the list: LEFT, RIGHT or CENTER_HORIZONTAL in a
    // vertical list (the others keep items at the left), TOP, BOTTOM or
    // CENTER_VERTICAL in a horizontal one (the others keep them at the top).
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }

    void doLayout() override;
    // The inner container keeps the given size; the items are placed again
    // from its top (or left).
    void setInnerContainerSize(const Size& size) override;

    using ScrollView::addEventListener;
    void addEventListener(Callback callback) { _listCallback = std::move(callback); }
    long getCurSelectedIndex() const { return _curSelectedIndex; }

protected:
    void handleTouch(TouchEventType type, Widget* sender, Touch* touch) override;
    Widget* createCloneInstance() const override { return nullptr; }

private:
    void placeItems();
    long itemIndexForSender(Widget* sender, Touch* touch) const;
    void selectItem(long index, EventType type);

    Widget* _model = nullptr;
    Vector<Widget*> _items;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    float _itemsMargin = 0.0f;
    long _curSelectedIndex = -1;
    long _touchedIndex = -1;
    Callback _listCallback;
};

}  // namespace engine::ui
