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
    father->retain();
    if (_scrollFather) _scrollFather->release();
    _scrollFather = father;
}

engine::ui::ScrollView* CVScrollNode::findScrollView() const {
    engine::Scale9Sprite* content = findContentSprite();
    return content ? dynamic_cast<engine::ui::ScrollView*>(content->getChildByTag(kScrollViewTag)) : nullptr;
}

engine::ui::ScrollView* CVScrollNode::getScrollView(bool list) {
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
    return total < viewHeight ? viewHeight + kScrollInset : total;
}

void CVScrollNode::reload() {
    engine::ui::ScrollView* view = findScrollView();
    const engine::Vec2 position = view ? view->getInnerContainerPosition() : engine::Vec2::ZERO;
    rebuildScrollView();
    if (engine::ui::ScrollView* rebuilt = findScrollView()) rebuilt->setInnerContainerPosition(position);
}

void CVScrollNode::stackRows(const std::function<void(int index, CVCellLayout* row)>& draw) {
    engine::ui::ScrollView* view = getScrollView(false);
    engine::Scale9Sprite* content = findContentSprite();
    if (!view || !content) return;
    const float width = _panelSize.width;
    const float innerHeight = std::max(getFullHeight(), content->getContentSize().height);
    view->setInnerContainerSize(engine::Size(width, innerHeight));

    float y = innerHeight;
    for (int i = 0; i < rowCount; ++i) {
        const float height = heightForRowAtIndex(i);
        y -= height;
        CVCellLayout* row = CVCellLayout::create(engine::Size(width, height));
        if (!row) continue;
        row->setPosition(0, y);
        draw(i, row);
        view->addChild(row, kStackedRowZOrder, i);
    }
}

void CVScrollNode::rebuildScrollView() {
    if (engine::Scale9Sprite* content = findContentSprite()) content->removeChildByTag(kScrollViewTag, true);
    rebuildIndex();
    if (_viewType == CV_Scroll_View_Type_Title) doDismissCrossButton();
    if (_isSubView) doBackButton();
}

float CVScrollNode::heightForRowAtIndex(long index) {
    CVDevice* device = CVDevice::shared();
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
