#include "toolkit/CVScrollAlert.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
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
    return _label->getBoundingBox().size.height + 4 * device->getPadding();
}

void CVScrollAlert::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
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
        row->updateCell(i, "", CV_CellLayout_Type_Plain);
        view->addChild(row, kRowZOrder, i);
        if (i != _textRow) continue;
        if (!_label) {
            engine::log("CVScrollAlert m_label is nullptr");
            continue;
        }
        if (_label->getParent()) _label->removeFromParentAndCleanup(true);
        _label->setPosition(width / 2, height / 2);
        row->addChild(_label, kLabelZOrder);
    }
}

void CVScrollAlert::onCVEnter() {
    CVScrollNode::onCVEnter();
    rebuildScrollView();
}
