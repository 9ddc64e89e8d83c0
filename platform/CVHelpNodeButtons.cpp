// The node helper that makes a toolkit button; apart from the other node
// helpers so that they link without the toolkit.
#include "engine/base/Log.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"

CVButton* CVHelp::removeCreateAddButton(engine::Node* parent, const std::string& file, int tag, int zOrder) {
    if (!parent) {
        engine::log("\n## CVERROR::CVHelp::removeCreateAddButton parent==nullptr");
        return nullptr;
    }
    removeByTag(parent, tag);
    CVButton* button = CVButton::createWithImageAlone(file, engine::Size::ZERO);
    if (!button) {
        engine::log("\n## CVERROR::CVHelp::removeCreateAddButton %s not found", file.c_str());
        return nullptr;
    }
    CV_BT_ScaleType type = CV_BT_ScaleType_Smaller;
    button->setScaleType(type);
    button->setScale(CVDevice::shared()->smallerBasicButtonScale());
    parent->addChild(button, zOrder, tag);
    return button;
}
