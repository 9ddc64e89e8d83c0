/*
 * Loads a text file into one wrapped label and shows it as the single row of a scrolling table.
 * The label has to be made first, because the base initialisation already ends in onCVEnter, which
 * builds the row and measures the label. A later rebuild makes a new row and moves the same
 * retained label into it.
 */
#include "toolkit/CVScrollAlert.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVColors.h"

CVScrollAlert::~CVScrollAlert() {
    if (_label) _label->release();
}

CVScrollAlert* CVScrollAlert::create(const engine::Size& size, const std::string& title,
                                     CV_Scroll_View_Type viewType, const std::string& path) {
    return engine::createWith<CVScrollAlert>(
        [&](CVScrollAlert* alert) { return alert->initScrollAlert(size, title, viewType, path); });
}

bool CVScrollAlert::initScrollAlert(const engine::Size& size, const std::string& title,
                                    CV_Scroll_View_Type viewType, const std::string& path) {
    if (path.empty() || !CVFileHelper::fileExistAtPath(path)) return false;
    CVDevice* device = CVDevice::shared();
    _label = CVHelp::createSysLabel(CVFileHelper::readStringFile(path));
    if (_label) {
        _label->retain();
        _label->setSystemFontSize(device->getFontSize());
        // One padding stays free on each side: at width 300 and padding 10 the text wraps at 280.
        _label->setMaxLineWidth(size.width - 2 * device->getPadding());
        _label->setTextColor(engine::Color4B(CV_TITLE_UI_COLOR, 255));
    }
    return initAsSubViewAndType(size, false, viewType, title, false);
}

void CVScrollAlert::rebuildIndex() {
    rowCount = 1;
    _textRow = 0;
}

float CVScrollAlert::heightForRowAtIndex(long) {
    CVDevice* device = CVDevice::shared();
    if (!_label) return 10 * device->getCellHeight();
    // The text is centred in the row, so it gets two paddings above and two below: 500 high with
    // padding 10 makes a row of 540.
    return _label->getBoundingBox().size.height + 4 * device->getPadding();
}

void CVScrollAlert::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int i, CVCellLayout* row) {
        row->updateCell(i, "", CV_CellLayout_Type_Plain);
        if (i == _textRow) addTextLabel(row);
    });
}

void CVScrollAlert::addTextLabel(CVCellLayout* row) {
    if (!_label) {
        engine::log("CVScrollAlert m_label is nullptr");
        return;
    }
    // The label may still sit in the row of an earlier build, and a node can have only one parent.
    if (_label->getParent()) _label->removeFromParentAndCleanup(true);
    const engine::Size& size = row->getContentSize();
    _label->setPosition(size.width / 2, size.height / 2);
    row->addChild(_label, kLabelZOrder);
}

void CVScrollAlert::onCVEnter() {
    CVScrollNode::onCVEnter();
    rebuildScrollView();
}
