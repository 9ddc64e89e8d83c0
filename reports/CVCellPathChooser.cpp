/*
 * Builds one row of a file list from an icon and a name label, both kept as tagged children so
 * that a later call can find and replace them. setFileName creates the two and updateCell then
 * moves the label to the right of the icon, so setFileName has to come first.
 */
#include "reports/CVCellPathChooser.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"

CVCellPathChooser* CVCellPathChooser::create(const engine::Size& size) {
    return engine::createWith<CVCellPathChooser>([&](CVCellPathChooser* row) { return row->initPathChooser(size); });
}

bool CVCellPathChooser::initPathChooser(const engine::Size& size) {
    if (!initCellLayout(size)) return false;
    _cellHeight = CVDevice::shared()->getCellHeight();
    return true;
}

void CVCellPathChooser::loadImage(const std::string& picture) {
    removeChildByTag(kIconTag, true);
    engine::Sprite* icon = engine::Sprite::create(picture);
    // A picture that can't be loaded leaves the row without an icon, and updateCell then starts
    // the label at the left edge.
    if (!icon) return;
    icon->setPosition(CVHelp::cellDecoratorPositionAtLeft(getContentSize(), icon->getContentSize()));
    icon->setColor(engine::Color3B(0, 183, 211));
    addChild(icon, 50, kIconTag);
}

void CVCellPathChooser::setFileName(const std::string& name, bool isFolder) {
    _fileName = name;
    if (!name.empty()) loadImage(isFolder ? "cvui/cv-folder.png" : "cvui/cv-file.png");
    removeChildByTag(kLabelTag, true);
    engine::Label* label = engine::Label::createWithSystemFont(name, "", 0.9f * CVDevice::shared()->getFontSize());
    label->setColor(engine::Color3B(0, 0, 0));
    addChild(label, 20, kLabelTag);
}

void CVCellPathChooser::updateCell(int index, const std::string& text, int kind) {
    CVCellLayout::updateCell(index, text, kind);
    engine::Node* label = getChildByTag(kLabelTag);
    if (!label) return;
    float left = 0;
    if (engine::Node* icon = getChildByTag(kIconTag)) {
        left = icon->getPositionX() + icon->getContentSize().width / 2 + CVDevice::shared()->getCellPadding();
    }
    // The x set here is the label's centre: an icon centred at 30 and 40 wide, with a padding of
    // 10, gives left = 60, so a label 100 wide goes to 110.
    label->setPosition(left + label->getContentSize().width / 2, getContentSize().height / 2);
}
