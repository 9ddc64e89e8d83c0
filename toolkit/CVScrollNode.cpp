/*
 * Builds a panel with one vertical scroll view and creates stacked rows only as they come near the
 * visible part. prepareLayout sets up title, buttons and content sprite, then either puts up the
 * gate or goes straight on to onCVEnter, where a derived table can build its rows. A rebuild
 * removes the old scroll view and runs rebuildIndex; the next getScrollView call makes a new view
 * sized from the row heights. stackRows then works out the position of every row at once, and
 * buildRowsNearView creates rows at the start and on scrolling.
 */
#include "toolkit/CVScrollNode.h"

#include <algorithm>

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "platform/CVDevice.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVScrollController.h"

namespace {

// Taken off the view's width and height and also used as its y: in a content sprite 200 high the
// view is 196 high, starts at 4 and ends flush with the top.
constexpr float kScrollInset = 4.0f;

CVScrollNode* makeTable(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                        const std::string& title, bool gate) {
    return engine::createWith<CVScrollNode>([&](CVScrollNode* table) {
        return table->initAsSubViewAndType(size, isSubView, viewType, title, gate);
    });
}

}  // namespace

CVScrollNode::~CVScrollNode() {
    if (_scrollFather) _scrollFather->release();
}

CVScrollNode* CVScrollNode::createMainViewWithType(const engine::Size& size, CV_Scroll_View_Type viewType,
                                                   const std::string& title, bool gate) {
    return makeTable(size, false, viewType, title, gate);
}

CVScrollNode* CVScrollNode::createSubViewWithType(const engine::Size& size, CV_Scroll_View_Type viewType,
                                                  const std::string& title, bool gate) {
    return makeTable(size, true, viewType, title, gate);
}

bool CVScrollNode::initAsSubViewAndType(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                        const std::string& title, bool gate) {
    if (!initCVNode(true)) return false;
    // These fields must be set before prepareLayout, which reads them and may call a derived
    // onCVEnter. For the same reason a derived class sets what its onCVEnter needs before it calls
    // this method.
    _title = title;
    _gateRequested = gate;
    _panelSize = size;
    _isSubView = isSubView;
    _viewType = viewType;
    setContentSize(size);
    _savedOffset = engine::Vec2::ZERO;
    _hasTitle = viewType != CV_Scroll_View_Type_NoTitle;
    prepareLayout();
    return true;
}

void CVScrollNode::prepareLayout() {
    engine::Node* root = getRootNode();
    engine::Scale9Sprite* content = nullptr;
    if (_hasTitle) {
        if (engine::Scale9Sprite* title = getTitleSprite()) {
            if (CVLayerColor* line = CVNodeMaker::tinyBorderWithSizeAndBottom(title->getContentSize(), true)) {
                title->addChild(line, kTitleSeparatorZOrder);
            }
        }
        content = getContentSprite(false);
        if (_isSubView) doBackButton();
        if (_viewType != CV_Scroll_View_Type_TitleNoCross) doDismissCrossButton();
    } else {
        content = getContentSprite(true);
    }
    if (content && !content->getParent()) root->addChild(content, 1, kContentSpriteTag);
    if (_gateRequested) {
        doParentalControl();
    } else {
        resetTitle();
        onCVEnter();
    }
}

void CVScrollNode::setScrollFather(CVScrollNode* father) {
    if (!father || father == this || father == _scrollFather) return;
    // Retained before the old father is released, because the old father may hold the only
    // reference to the new one.
    father->retain();
    if (_scrollFather) _scrollFather->release();
    _scrollFather = father;
}

engine::ui::ScrollView* CVScrollNode::findScrollView() const {
    engine::Scale9Sprite* content = findContentSprite();
    return content ? dynamic_cast<engine::ui::ScrollView*>(content->getChildByTag(kScrollViewTag)) : nullptr;
}

engine::ui::ScrollView* CVScrollNode::getScrollView(bool list) {
    // An existing view is returned whatever `list` says; the flag counts only when a view is made.
    if (engine::ui::ScrollView* view = findScrollView()) return view;
    engine::Scale9Sprite* content = findContentSprite();
    if (!content) return nullptr;

    engine::ui::ScrollView* view = nullptr;
    if (list) {
        engine::ui::ListView* listView = engine::ui::ListView::create();
        if (listView) listView->setTouchEnabled(true);
        view = listView;
    } else {
        view = engine::ui::ScrollView::create();
    }
    if (!view) return nullptr;
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setScrollBarWidth(4);
    view->setScrollBarPositionFromCorner(engine::Vec2(2, 2));
    view->setScrollBarColor(engine::Color3B::WHITE);

    const engine::Size contentSize = content->getContentSize();
    view->setContentSize(engine::Size(contentSize.width - kScrollInset, contentSize.height - kScrollInset));
    view->setPosition(_panelSize.width / 2 - contentSize.width / 2, kScrollInset);
    view->setInnerContainerSize(engine::Size(_panelSize.width, std::max(getFullHeight(), contentSize.height)));
    content->addChild(view, kScrollViewZOrder, kScrollViewTag);
    return view;
}

float CVScrollNode::getFullHeight() {
    float total = 0;
    for (long i = 0; i < rowCount; ++i) total += heightForRowAtIndex(i);
    return total;
}

float CVScrollNode::getStartY() {
    const float total = getFullHeight();
    engine::ui::ScrollView* view = getScrollView(false);
    const float viewHeight = view ? view->getContentSize().height : 0.0f;
    // Either result is the top of the inner container: with a view of 196, rows of 150 in total
    // start at 200 and rows of 500 start at 500.
    return total < viewHeight ? viewHeight + kScrollInset : total;
}

namespace {

// The lowest inner container position: its top row at the top of the view.
float topPosition(const engine::ui::ScrollView* view) {
    return std::min(0.0f, view->getContentSize().height - view->getInnerContainerSize().height);
}

}  // namespace

// The rows keep their distance below the top: when the rebuilt content is
// shorter or taller (a preview of another size), the same position would
// scroll the top rows out of view.
void CVScrollNode::reload() {
    const engine::ui::ScrollView* view = findScrollView();
    const bool hadView = view != nullptr;
    engine::Vec2 position = view ? view->getInnerContainerPosition() : engine::Vec2::ZERO;
    // With a view of 400 and content of 1000 the top position is -600, so -500 lies 100 below it;
    // if the new content is 800 high, the position becomes -300.
    const float belowTop = view ? position.y - topPosition(view) : 0.0f;
    rebuildScrollView();  // the old view is gone
    engine::ui::ScrollView* rebuilt = findScrollView();
    if (!rebuilt) return;
    if (hadView) position.y = std::clamp(topPosition(rebuilt) + belowTop, topPosition(rebuilt), 0.0f);
    rebuilt->setInnerContainerPosition(position);
}

void CVScrollNode::stackRows(std::function<void(int index, CVCellLayout* row)> draw) {
    // The old draw function and row data go first, so a scroll event during the resize builds
    // nothing, and after an early return scrollToRow finds no rows.
    _drawRow = nullptr;
    _rowTops.clear();
    _rowBuilt.clear();
    engine::ui::ScrollView* view = getScrollView(false);
    engine::Scale9Sprite* content = findContentSprite();
    if (!view || !content) return;
    const float innerHeight = std::max(getFullHeight(), content->getContentSize().height);
    view->setInnerContainerSize(engine::Size(_panelSize.width, innerHeight));

    // The list gets one entry more than there are rows, so each height is the difference of two
    // neighbours: rows of 50 and 80 in a height of 200 give 200, 150 and 70.
    float y = innerHeight;
    _rowTops.reserve(static_cast<size_t>(std::max(rowCount, 0)));
    for (int i = 0; i < rowCount; ++i) {
        _rowTops.push_back(y);
        y -= heightForRowAtIndex(i);
    }
    _rowTops.push_back(y);  // the bottom of the last row
    _rowBuilt.assign(static_cast<size_t>(std::max(rowCount, 0)), false);
    _drawRow = std::move(draw);
    // Others may listen to the same view; this node replaces only its own listener.
    view->removeEventListener(_rowListener);
    _rowListener = view->addEventListener([this, view](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLLING) buildRowsNearView(view);
    });
    buildRowsNearView(view);
}

void CVScrollNode::buildRowsNearView(engine::ui::ScrollView* view) {
    // The check against the current view ignores events from a replaced one, to which the stored
    // positions do not apply.
    if (!_drawRow || view != findScrollView() || _rowBuilt.empty()) return;
    // The part of the inner container in view, grown by one view's height each way.
    const float viewHeight = view->getContentSize().height;
    // With a view of 400 and content of 2000 scrolled to the top, the position is -1600 and the
    // band runs from 1200 to 2400; with rows of 100 this selects rows 0 to 7.
    const float bottom = -view->getInnerContainerPosition().y - viewHeight;
    const float top = -view->getInnerContainerPosition().y + 2 * viewHeight;
    // Rows from the first whose bottom is below `top` to the last whose top is above `bottom`.
    const auto tops = _rowTops.begin();
    // Both searches are binary and rely on _rowTops never increasing, so row heights must not be
    // negative. Read from tops + 1, the entries are the row bottoms.
    const auto firstRow = std::partition_point(tops + 1, _rowTops.end(), [&](float y) { return y >= top; }) - (tops + 1);
    const auto endRow = std::partition_point(tops, _rowTops.end() - 1, [&](float y) { return y > bottom; }) - tops;
    const float width = _panelSize.width;
    for (auto i = firstRow; i < endRow; ++i) {
        if (_rowBuilt[static_cast<size_t>(i)]) continue;
        // Marked before `draw` runs, so a scroll event raised meanwhile cannot build the row
        // twice. `draw` must not call stackRows, which clears the lists this loop is reading.
        _rowBuilt[static_cast<size_t>(i)] = true;
        const float height = _rowTops[static_cast<size_t>(i)] - _rowTops[static_cast<size_t>(i) + 1];
        CVCellLayout* row = CVCellLayout::create(engine::Size(width, height));
        if (!row) continue;
        row->setPosition(0, _rowTops[static_cast<size_t>(i) + 1]);
        _drawRow(static_cast<int>(i), row);
        view->addChild(row, kStackedRowZOrder, static_cast<int>(i));
    }
}

void CVScrollNode::scrollToRow(int index) {
    engine::ui::ScrollView* view = findScrollView();
    // Because of the extra entry in _rowTops this also turns away index == rowCount, and every
    // index before stackRows has run.
    if (!view || index < 0 || static_cast<size_t>(index) + 1 >= _rowTops.size()) return;
    const float viewHeight = view->getContentSize().height;
    const float lowest = viewHeight - view->getInnerContainerSize().height;
    // With a view of 400 and content of 2000, a row top at 1500 gives -1100 and the row appears at
    // the top of the view; a row top at 100 gives 300, which is cut to 0, the lower end.
    const float y = std::min(0.0f, std::max(lowest, viewHeight - _rowTops[static_cast<size_t>(index)]));
    view->setInnerContainerPosition(engine::Vec2(view->getInnerContainerPosition().x, y));
}

int CVScrollNode::getBuiltRowCount() const {
    return static_cast<int>(std::count(_rowBuilt.begin(), _rowBuilt.end(), true));
}

void CVScrollNode::rebuildScrollView() {
    if (engine::Scale9Sprite* content = findContentSprite()) content->removeChildByTag(kScrollViewTag, true);
    rebuildIndex();
    if (_viewType == CV_Scroll_View_Type_Title) doDismissCrossButton();
    if (_isSubView) doBackButton();
}

float CVScrollNode::heightForRowAtIndex(long index) {
    CVDevice* device = CVDevice::shared();
    // A row that answers to several kinds takes the first match: header, then footer, then big.
    // With a cell height of 50 a big row is 90 high.
    if (isHeaderAtIndex(index)) return device->getCellHeaderHeight();
    if (isFooterAtIndex(index)) return device->getCellFooterHeight();
    if (isBigHeightAtIndex(index)) return 1.8f * device->getCellHeight();
    return device->getCellHeight();
}

void CVScrollNode::dismiss() {
    CVNode::dismiss();
    if (_controller) _controller->tableNodeDismiss();
}

void CVScrollNode::back(bool) {}
