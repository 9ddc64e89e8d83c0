/*
 * Keeps an ordered list of widgets beside the scroll view's inner container and places them end to
 * end in a column or a row. Inserting, removing and changing gravity or margin request a layout;
 * doLayout then drops items that have left the container, adds up the sizes, resizes the container
 * and lets placeItems set the positions. Touches go through ScrollView first, which decides
 * whether they are a drag, and the list reports a selection from that outcome.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace engine::ui {

ListView* ListView::create() { return createDefault<ListView>(); }

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

ListView::~ListView() {
    if (_model) _model->release();
}

// --- items -------------------------------------------------------------------------

void ListView::setItemModel(Widget* model) {
    if (model == _model) return;
    // The new model is retained before the old one is released, in case the old one holds the last
    // reference to it.
    if (model) model->retain();
    if (_model) _model->release();
    _model = model;
}

bool ListView::pushBackDefaultItem() { return insertDefaultItem(static_cast<long>(_items.size())); }

bool ListView::insertDefaultItem(long index) {
    if (!_model) {
        log("\n## ERROR::ListView::insertDefaultItem no item model");
        return false;
    }
    Widget* item = _model->clone();
    if (!item) return false;
    insertCustomItem(item, index);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<long>(_items.size())); }

void ListView::insertCustomItem(Widget* item, long index) {
    if (!item) return;
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), _items.size());
    // An insert at or before the selected item pushes it back by one: with 2 selected, an insert
    // at 1 makes it 3 and an insert at 3 leaves it. No selection (-1) is below any position and
    // stays.
    if (_curSelectedIndex >= static_cast<long>(at)) ++_curSelectedIndex;
    _items.insert(at, item);
    addChild(item);
    requestDoLayout();
}

void ListView::removeItem(long index) {
    Widget* item = getItem(index);
    if (!item) return;
    if (_curSelectedIndex == index) {
        _curSelectedIndex = -1;
    } else if (_curSelectedIndex > index) {
        --_curSelectedIndex;
    }
    // Erasing the entry and removing the child may drop the last references, so the item is held
    // until the end.
    RefPtr<Widget> keep(item);
    _items.erase(static_cast<size_t>(index));
    removeChild(item, true);
    requestDoLayout();
}

// On an empty list this asks for index -1, for which getItem gives null, so nothing happens.
void ListView::removeLastItem() { removeItem(static_cast<long>(_items.size()) - 1); }

void ListView::removeAllItems() {
    // The loop runs over a copy, so _items is already empty while the children leave.
    Vector<Widget*> items = _items;
    _items.clear();
    for (Widget* item : items) removeChild(item, true);
    _curSelectedIndex = -1;
    requestDoLayout();
}

Widget* ListView::getItem(long index) const {
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) return nullptr;
    return _items.at(static_cast<size_t>(index));
}

long ListView::getIndex(Widget* item) const { return item ? _items.getIndex(item) : -1; }

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    requestDoLayout();
}

// --- layout ------------------------------------------------------------------------

void ListView::doLayout() {
    _doLayoutDirty = false;
    // Items taken out of the container by other means are dropped.
    for (size_t i = _items.size(); i-- > 0;) {
        if (_items.at(i)->getParent() != getInnerContainer()) _items.erase(i);
    }
    const bool vertical = getDirection() != Direction::HORIZONTAL;
    float total = 0.0f;
    for (Widget* item : _items) {
        const Size& s = item->getContentSize();
        total += vertical ? s.height * std::fabs(item->getScaleY()) : s.width * std::fabs(item->getScaleX());
    }
    // There is one gap fewer than items: three items 40 high with a margin of 10 need 140. The
    // check keeps the unsigned size() - 1 from wrapping on an empty list.
    if (!_items.empty()) total += _itemsMargin * static_cast<float>(_items.size() - 1);

    const Size fitted = vertical ? Size(_contentSize.width, total) : Size(total, _contentSize.height);
    const Size before = getInnerContainerSize();
    const Vec2 position = getInnerContainerPosition();
    const float fromTop = position.y - minY();
    // The base version is named because this class's override would place the items once more than
    // needed.
    ScrollView::setInnerContainerSize(fitted);
    if (getInnerContainerSize() != before) {
        // Keep what was scrolled past the top (or the left).
        setInnerContainerPosition(clampedPosition(Vec2(position.x, minY() + fromTop)));
    }
    placeItems();
}

void ListView::setInnerContainerSize(const Size& size) {
    ScrollView::setInnerContainerSize(size);
    placeItems();
}

void ListView::placeItems() {
    const Size& inner = getInnerContainerSize();
    const bool vertical = getDirection() != Direction::HORIZONTAL;
    // y grows upwards, so a column is filled from the container's height down: with height 300,
    // items 40 high and a margin of 10, the bottoms are at 260, 210 and 160.
    float cursor = vertical ? inner.height : 0.0f;
    for (Widget* item : _items) {
        const float w = item->getContentSize().width * std::fabs(item->getScaleX());
        const float h = item->getContentSize().height * std::fabs(item->getScaleY());
        Vec2 corner;  // the item's bottom-left corner in the container
        if (vertical) {
            cursor -= h;
            float x = 0.0f;
            if (_gravity == Gravity::RIGHT) x = inner.width - w;
            if (_gravity == Gravity::CENTER_HORIZONTAL) x = (inner.width - w) / 2;
            corner = Vec2(x, cursor);
            cursor -= _itemsMargin;
        } else {
            float y = inner.height - h;
            if (_gravity == Gravity::BOTTOM) y = 0.0f;
            if (_gravity == Gravity::CENTER_VERTICAL) y = (inner.height - h) / 2;
            corner = Vec2(cursor, y);
            cursor += w + _itemsMargin;
        }
        const Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
        // setPosition places the anchor point, so corner (0, 260), size 100 x 40 and anchor (0.5,
        // 0.5) give (50, 280).
        item->setPosition(corner.x + anchor.x * w, corner.y + anchor.y * h);
    }
}

// --- selection ---------------------------------------------------------------------

long ListView::itemIndexForSender(Widget* sender, Touch* touch) const {
    if (sender == this) {
        for (size_t i = 0; i < _items.size(); ++i) {
            if (_items.at(i)->hitTest(touch->getLocation())) return static_cast<long>(i);
        }
        return -1;
    }
    // The sender may sit deep inside an item, so climb to the node directly under the container;
    // finding none gives -1.
    Node* node = sender;
    while (node && node->getParent() != getInnerContainer()) node = node->getParent();
    auto* item = dynamic_cast<Widget*>(node);
    return item ? _items.getIndex(item) : -1;
}

void ListView::selectItem(long index, EventType type) {
    // The index is set first so that the callback can read it, and a copy is called so that the
    // callback may be replaced while it runs.
    _curSelectedIndex = index;
    if (auto callback = _listCallback) callback(this, type);
}

void ListView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    RefPtr<ListView> keep(this);
    // Read before the base call, which ends the drag on ENDED.
    const bool wasScrolling = isDragging();
    ScrollView::handleTouch(type, sender, touch);
    switch (type) {
        case TouchEventType::BEGAN:
            _touchedIndex = itemIndexForSender(sender, touch);
            if (_touchedIndex >= 0) selectItem(_touchedIndex, EventType::ON_SELECTED_ITEM_START);
            break;
        case TouchEventType::MOVED:
            // The base call has just judged this move. A touch that became a drag forgets its item
            // and sends no ON_SELECTED_ITEM_END, but _curSelectedIndex keeps the value set at the
            // start.
            if (isDragging()) _touchedIndex = -1;
            break;
        case TouchEventType::ENDED: {
            const long index = _touchedIndex;
            _touchedIndex = -1;
            Widget* item = getItem(index);
            if (!wasScrolling && item && item->hitTest(touch->getLocation())) {
                selectItem(index, EventType::ON_SELECTED_ITEM_END);
            }
            break;
        }
        case TouchEventType::CANCELED:
            _touchedIndex = -1;
            break;
    }
}

}  // namespace engine::ui
