/*
 * Builds two sample tables in different ways. CVTestScroll creates its own scroll view and places
 * rows, marks, labels and buttons in it by hand, counting down from the top of the inner
 * container. CVTestScrollClassic leaves the view and the row positions to its base class and
 * decorates the rows it is handed. Both run the base initialisation first, since the content they
 * build on comes from it.
 */
#include "CVTest/CVTestScroll.h"

#include "CVTest/CVTestTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVLayerColor.h"

namespace {

constexpr const char* kClose = "cvui/cv-table-close.png";
constexpr const char* kCloseOver = "cvui/cv-table-close-over.png";
constexpr const char* kRounded = "cvui/cv-vuikit-rounded9.png";

// Puts the label's left edge at x although labels are positioned by their centre: x = 10 and a
// width of 60 give a centre of 40. The font size is set before the width is read, because it
// changes the width.
engine::Label* rowLabel(const std::string& text, float x, float centreY) {
    engine::Label* label = CVHelp::createSysLabel(text);
    if (!label) return nullptr;
    label->setSystemFontSize(CVDevice::shared()->getFontSize());
    label->setPosition(x + label->getContentSize().width / 2, centreY);
    return label;
}

}  // namespace

CVTestScroll* CVTestScroll::createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                       const std::string& title, bool gate) {
    return createSampleTable<CVTestScroll>(size, isSubView, viewType, title, gate);
}

bool CVTestScroll::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                            const std::string& title, bool gate) {
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    loadSelf();
    return true;
}

// Leaves the table empty if the base has no content sprite, whose size the scroll view takes over.
// Siblings are layered by z-order: rows 1, marks and labels 2, buttons 4, the red layout 5.
void CVTestScroll::loadSelf() {
    engine::Scale9Sprite* content = getContentSprite(false);
    if (!content) return;
    CVDevice* device = CVDevice::shared();
    const float w = getWidth();
    const float h = device->getCellHeight();
    const float p = device->getPadding();

    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    if (!view) return;
    view->setContentSize(content->getContentSize());
    view->setPosition((w - content->getContentSize().width) / 2, 0.0f);
    view->setScrollBarWidth(4);
    view->setScrollBarPositionFromCorner(engine::Vec2(2, 2));
    view->setScrollBarColor({255, 255, 255});
    view->setGlobalZOrder(200);
    addChild(view);

    // Each row takes its height plus a gap of 4, so 20 rows of 44 need 960.
    const float innerHeight = kRows * (h + 4);
    view->setInnerContainerSize(engine::Size(w, innerHeight));
    for (int i = 1; i <= kRows; ++i) {
        // The y axis points up, so the first row gets the highest position. With rows of 44 and an
        // inner height of 960, row 1 starts at 916 and row 20 at 4, which leaves the gap below
        // each row.
        const float y = innerHeight - (h + 4) * (i - 1) - h;
        if (CVLayerColor* row = CVLayerColor::create({221, 0, 208, 255}, w, h)) {
            row->setPosition(0, y);
            // The tag counts from 0 while the loop and the label text count from 1.
            view->addChild(row, 1, i - 1);
        }
        if (CVLayerColor* mark = CVLayerColor::create({0, 0, 208, 255}, 10, h)) {
            // A strip 10 wide starting 20 from the right edge, so 10 of the row stays visible
            // beyond it.
            mark->setPosition(w - 20, y);
            view->addChild(mark, 2);
        }
        if (engine::Label* label = rowLabel(engine::format("test: %i", i), p, y + h / 2)) view->addChild(label, 2);
    }

    if (engine::ui::Layout* layout = engine::ui::Layout::create()) {
        layout->setBackGroundImageScale9Enabled(true);
        layout->setBackGroundImage(kRounded);
        layout->setBackGroundImageColor({255, 0, 0});
        layout->setTouchEnabled(true);
        // One row in size and given no position, so it stays at its default place in the inner
        // container, in front of the buttons wherever they overlap.
        layout->setContentSize(engine::Size(w, h));
        view->addChild(layout, 5);
    }

    // Three buttons down the middle: the first at the top of the inner
    // container, each next centre one height of the previous button below
    // that button's bottom edge.
    bool first = true;
    float centre = 0.0f;
    // Captures by reference, so the running centre and the first flag carry over from one call to
    // the next. A button that could not be created is skipped without using up a place.
    auto place = [&](engine::ui::Button* button) {
        if (!button) return;
        const float height = button->getContentSize().height;
        if (first) centre = innerHeight - height / 2;
        first = false;
        button->setPosition(w / 2, centre);
        view->addChild(button, 4);
        // With an inner height of 960 and buttons 40 high, the first centre is 940 and the next is
        // 940 - 20 - 40 = 880. The step uses the height of the button just placed, not that of the
        // one to come.
        centre = centre - height / 2 - height;
    };
    place(engine::ui::Button::create(kClose, kCloseOver));
    if (engine::ui::Button* titled = engine::ui::Button::create(kClose, kCloseOver)) {
        titled->setTitleText("Title Button");
        place(titled);
    }
    if (engine::ui::Button* wide = engine::ui::Button::create(kRounded, kRounded)) {
        // Nine-patch scaling is switched on before the resize, so the stretched width of 100 keeps
        // the rounded corners in shape.
        wide->setScale9Enabled(true);
        wide->setContentSize(engine::Size(100, wide->getContentSize().height));
        place(wide);
    }
}

CVTestScrollClassic* CVTestScrollClassic::createView(const engine::Size& size, bool isSubView,
                                                     CV_Scroll_View_Type viewType, const std::string& title,
                                                     bool gate) {
    return createSampleTable<CVTestScrollClassic>(size, isSubView, viewType, title, gate);
}

bool CVTestScrollClassic::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                   const std::string& title, bool gate) {
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

// The row count must stay one above the highest index, or the footer row would not be built.
void CVTestScrollClassic::rebuildIndex() {
    _headerIndex = 0;
    _secondIndex = 1;
    _tallIndex = 2;
    _footerIndex = 3;
    rowCount = 4;
}

void CVTestScrollClassic::rebuildScrollView() {
    // The base rebuild comes first, and the view is fetched after it.
    CVScrollNode::rebuildScrollView();
    engine::ui::ScrollView* view = getScrollView(false);
    if (!view) return;
    const float width = getWidth();
    const float padding = CVDevice::shared()->getCellPadding();
    // The callback gets rows that already have a position and a height, so the coloured back and
    // the label are lined up with the row and not computed from the index.
    stackRows([this, view, width, padding](int index, CVCellLayout* row) {
        const float y = row->getPositionY();
        const float height = row->getContentSize().height;
        // An alpha of 55 keeps the colour translucent. The back has z-order 10 and carries the row
        // index as its tag; the label goes above it at 20.
        if (CVLayerColor* back = CVLayerColor::create({221, 0, 208, 55}, width, height)) {
            back->setPosition(0, y);
            view->addChild(back, 10, index);
        }
        const std::string name = engine::format("cell idx:%i", index);
        if (engine::Label* label = rowLabel(name, padding, y + height / 2)) view->addChild(label, 20);
        if (index == _headerIndex) {
            row->updateCell(index, "Header", CV_CellLayout_Type_Header);
        } else if (index == _footerIndex) {
            row->updateCell(index, "Footer", CV_CellLayout_Type_SmallGrey);
        } else {
            // The two middle rows share this type. The tall one differs through
            // isBigHeightAtIndex, not through its cell type.
            row->updateCell(index, name, CV_CellLayout_Type_Plain);
        }
    });
}
