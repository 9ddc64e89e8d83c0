/*
 * Builds a scrolling list from one cloned template and gives the illusion of a full-length list by
 * moving the clones about. rebuildScrollView makes the pool, stretches the inner container to the
 * height of the whole list and starts the per-frame update. From then on update compares the
 * container's position with the one it last saw, and shifts rows that have left the view by one
 * pool length. The pool size, template height and reuse offset computed in the rebuild are what
 * update relies on, so the rebuild has to come first.
 */
#include "CVTest/CVTestList.h"

#include <algorithm>

#include "CVTest/CVTestTables.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "platform/CVDevice.h"

CVTestList* CVTestList::createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                   const std::string& title, bool gate) {
    return createSampleTable<CVTestList>(size, isSubView, viewType, title, gate);
}

bool CVTestList::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                          const std::string& title, bool gate) {
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

// Null when the base's scroll view is not a ListView; both callers test for that before they use
// it.
engine::ui::ListView* CVTestList::listView() { return dynamic_cast<engine::ui::ListView*>(getScrollView(true)); }

// Returns null if the layout cannot be made, while a missing slider just leaves a plain red row.
// The row is one device cell high, and that height later feeds the pool arithmetic.
engine::ui::Widget* CVTestList::makeItemTemplate(float width) const {
    engine::ui::Layout* item = engine::ui::Layout::create();
    if (!item) return nullptr;
    item->setBackGroundImageScale9Enabled(true);
    item->setBackGroundImage("cvui/cv-vuikit-rounded9.png");
    item->setBackGroundImageColor({255, 0, 0});
    item->setTouchEnabled(true);
    item->setContentSize(engine::Size(width, CVDevice::shared()->getCellHeight()));
    if (engine::ui::Slider* slider = engine::ui::Slider::create("cvui/cv-slider-back-off.png",
                                                                "cvui/cv-slider-circle.png")) {
        slider->loadSlidBallTextures("cvui/cv-slider-circle.png", "cvui/cv-slider-circle.png");
        slider->loadProgressBarTexture("cvui/cv-slider-back-on.png");
        slider->setTouchEnabled(true);
        // The slider runs from 0 to 10000 instead of 0 to 100, which gives steps of a hundredth of
        // a percent.
        slider->setMaxPercent(10000);
        slider->addEventListener([](engine::Ref*, engine::ui::Slider::EventType) {});
        slider->setPosition(width / 2, item->getContentSize().height / 2);
        item->addChild(slider);
    }
    return item;
}

void CVTestList::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    engine::ui::ListView* list = listView();
    if (!list) return;
    // Cleared first so that a second rebuild does not append the names again.
    _itemNames.clear();
    for (int i = 0; i < _totalCount; ++i) _itemNames.push_back(engine::format("listview_item_%d", i));

    const engine::Size size = getContentSize();
    // Rows that fit plus four spare, cut to a whole number: a height of 400 with cells of 44 gives
    // 9.09 + 4, so 13 rows.
    _spawnCount = static_cast<int>(size.height / CVDevice::shared()->getCellHeight() + 4);
    engine::ui::Widget* model = makeItemTemplate(list->getContentSize().width);
    if (!model) return;
    list->setItemModel(model);
    list->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
    for (int i = 0; i < std::min(_totalCount, _spawnCount); ++i) {
        if (engine::ui::Widget* item = model->clone()) {
            item->setTag(i);
            list->pushBackCustomItem(item);
        }
    }
    list->setItemsMargin(kItemMargin);

    _itemTemplateHeight = model->getContentSize().height;
    // The distance from a row to the place one whole pool further on. With 13 rows of 44 and the
    // margin of 4 it is 48 * 13 = 624.
    _reuseItemOffset = (_itemTemplateHeight + kItemMargin) * _spawnCount;
    list->forceDoLayout();
    // There is one margin fewer than there are rows: 50 rows of 44 give 2200 + 49 * 4 = 2396. The
    // layout runs before this size is set, so the container ends up as high as the full list and
    // not just the pooled rows.
    const float totalHeight = _itemTemplateHeight * _totalCount + (_totalCount - 1) * kItemMargin;
    list->setInnerContainerSize(engine::Size(list->getInnerContainerSize().width, totalHeight));
    list->jumpToTop();
    _lastContentPosY = list->getInnerContainerPosition().y;
    scheduleUpdate();
}

void CVTestList::update(float dt) {
    _updateTimer += dt;
    // Limits the work to about 24 passes a second. At 60 frames a second the timer passes 1/24 on
    // the third frame, and it restarts from zero without carrying the remainder over.
    if (_updateTimer < _updateInterval) return;
    _updateTimer = 0.0f;
    engine::ui::ListView* list = listView();
    if (!list) return;
    const float totalHeight = _itemTemplateHeight * _totalCount + (_totalCount - 1) * kItemMargin;
    const float listHeight = list->getContentSize().height;
    const float containerY = list->getInnerContainerPosition().y;
    const bool movingDown = containerY < _lastContentPosY;
    const long count = static_cast<long>(list->getItems().size());
    const long pooled = std::min<long>({static_cast<long>(_spawnCount), static_cast<long>(_totalCount), count});
    for (long i = 0; i < pooled; ++i) {
        engine::ui::Widget* item = list->getItem(i);
        // The row's corner goes through world space into the list's own space, so the value
        // includes the current scroll offset and can be compared with the visible height.
        const engine::Vec2 inList = list->convertToNodeSpace(item->convertToWorldSpace(engine::Vec2::ZERO));
        const float y = inList.y;
        if (movingDown) {
            // The content is moving down, so rows sunk more than the buffer zone below the view go
            // to the upper end. The second test keeps them inside the container: with an offset of
            // 624 and a total of 2396, a row at 1000 moves to 1624, but one at 1800 stays.
            if (y < -_bufferZone && item->getPositionY() + _reuseItemOffset < totalHeight) {
                item->setPositionY(item->getPositionY() + _reuseItemOffset);
                // The tag follows the row's place in the full list: one pool length higher up
                // means an index lower by the number of pooled widgets.
                item->setTag(item->getTag() - static_cast<int>(count));
            }
        } else if (y > listHeight + _bufferZone && item->getPositionY() - _reuseItemOffset >= 0) {
            item->setPositionY(item->getPositionY() - _reuseItemOffset);
            item->setTag(item->getTag() + static_cast<int>(count));
        }
    }
    _lastContentPosY = containerY;
}

void CVTestList::selectedItemEvent(engine::ui::Widget* item, int event) {
    // A null item is logged as -1.
    const int tag = item ? item->getTag() : -1;
    engine::log(event == 0 ? "select child start index = %d" : "select child end index = %d", tag);
}

void CVTestList::scrollEvent(int event) { engine::log("%s", event == 0 ? "SCROLL_TO_TOP" : "SCROLL_TO_BOTTOM"); }
