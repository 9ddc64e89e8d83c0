/*
 * Lays out a table whose later rows move with the rating button: rebuildIndex settles the row
 * numbers, and the height, header and fill methods then compare a row against them. The numbers
 * must therefore be set before a row is measured or filled. Touches take two routes: the e-mail
 * and rating buttons carry their own action, while the help row names this page as the cell's
 * delegate and comes back through tagDidClick.
 */
#include "parents/CVForParentNode.h"

#include "engine/scene/Label.h"
#include "parents/ParentsRows.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVScrollWeb.h"

CVForParentNode* CVForParentNode::createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                             const std::string& title, bool gate) {
    return engine::createWith<CVForParentNode>(
        [&](CVForParentNode* menu) { return menu->initView(size, isSubView, viewType, title, gate); });
}

bool CVForParentNode::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                               const std::string& title, bool gate) {
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

// Rows 0 to 3 are fixed; only what follows the e-mail row moves. With the rating button the footer
// is row 6 and rowCount is 7, without it the footer is row 4 and rowCount is 5. An absent row gets
// kNoRow, a number far above rowCount, so comparisons with a real row fail.
void CVForParentNode::rebuildIndex() {
    const bool rating = AppMapper::hasRateButton();
    _rateHeaderRow = rating ? 4 : kNoRow;
    _rateRow = rating ? 5 : kNoRow;
    _footerRow = rating ? 6 : 4;
    rowCount = _footerRow + 1;
}

float CVForParentNode::heightForRowAtIndex(long index) {
    CVDevice* device = CVDevice::shared();
    // Tested before the header case, because isHeaderAtIndex also accepts this row and would give
    // it the plain header height.
    if (index == kSuggestionRow) return 1.9f * device->getCellHeaderHeight();
    if (index == _footerRow) return 1.5f * device->getCellFooterHeight();
    if (isHeaderAtIndex(index)) return device->getCellHeaderHeight();
    return device->getCellHeight();
}

bool CVForParentNode::isHeaderAtIndex(long index) {
    return index == kTopRow || index == kSuggestionRow || index == _rateHeaderRow;
}

// A title "Words" and a version "2.1" give "Words (2.1)".
std::string CVForParentNode::versionText() {
    return AppMapper::appTitle() + " (" + CVDevice::shared()->getVersion() + ")";
}

// The button brings its own action, so a row filled this way needs no delegate. When no button can
// be made the cell stays without one.
void CVForParentNode::addButtonAtLeft(CVCellLayout* cell, const std::string& title, int row,
                                      std::function<void()> action) {
    CVButton* button = CVButton::buttonWithTitle(title, CV_BT_Type_Default);
    if (!button) return;
    button->setPosition(CVHelp::cellDecoratorPositionAtLeft(cell->getContentSize(), button->getBoundingBox().size));
    parents::onTouchEnded(button, std::move(action));
    cell->addChild(button, 1, row);
}

// Each branch only chooses a title and a kind or adds children; the single updateCell at the end
// then applies them. A row with just a button keeps the empty title and the plain kind, and the
// top row reaches the last branch as a header without text.
void CVForParentNode::fillRow(int row, CVCellLayout* cell) {
    std::string title;
    int kind = CV_CellLayout_Type_Plain;
    if (row == kHelpRow) {
        title = parents::tr("Help");
        kind = CV_CellLayout_Type_Selector;
        cell->setDelegate(this);
    } else if (row == kSuggestionRow) {
        title = parents::tr("Have a suggestion,...");
        kind = CV_CellLayout_Type_Header;
    } else if (row == kEmailRow) {
        addButtonAtLeft(cell, parents::tr("Email Us"), row, [] { CVAppHelper::sendEmail(kSupportEmail); });
    } else if (row == _rateHeaderRow) {
        title = parents::tr("You like this app?");
        kind = CV_CellLayout_Type_Header;
    } else if (row == _rateRow) {
        addButtonAtLeft(cell, parents::tr("Rate the App"), row,
                        [] { CVAppHelper::rateApp(AppMapper::bundleAppId()); });
    } else if (row == _footerRow) {
        // The invitation to rate goes with the rating button, never alone.
        if (_rateRow != kNoRow)
            title = parents::tr("Rate it for other parents and teachers to find out about its benefits!");
        kind = CV_CellLayout_Type_SmallGrey;
        CVDevice* device = CVDevice::shared();
        // The version label is added whether or not the rating rows exist.
        if (engine::Label* label = engine::Label::createWithSystemFont(versionText(), "", 0.8f * device->getFontSize(),
                                                                       engine::Size::ZERO,
                                                                       engine::TextHAlignment::RIGHT)) {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setTextColor(engine::Color4B(0, 0, 0, 255));
            label->setPosition(CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), label->getContentSize()));
            cell->addChild(label, 20);
        }
    } else if (isHeaderAtIndex(row)) {
        kind = CV_CellLayout_Type_Header;
    }
    cell->updateCell(row, title, kind);
}

void CVForParentNode::tagDidClick(CVCellLayout*, int row) {
    if (row != kHelpRow) return;
    parents::push(this, CVScrollWeb::createSubViewWithType(_panelSize, getViewType(), parents::tr("Help"), false,
                                                           static_cast<unsigned long>(row), "",
                                                           AppMapper::localForParentUrl()));
}
