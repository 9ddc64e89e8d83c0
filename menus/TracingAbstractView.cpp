/*
 * Sizes the view to the window, registers it with the model and puts in a background node, in that
 * order. initAll is virtual, so a derived view can extend the last two steps. doLayerColor reads
 * the setting afresh, so it can be called again after a change.
 */
#include "menus/TracingAbstractView.h"

#include "engine/scene/Sprite.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"

bool TracingAbstractView::init() {
    if (!engine::Node::init()) return false;
    setContentSize(CVDevice::shared()->getWinSize());
    initAll();
    return true;
}

void TracingAbstractView::initAll() {
    TracingModel::shared()->addModelListener(this);
    doLayerColor();
}

engine::Color3B TracingAbstractView::colorForBackground(int value) {
    switch (value) {
        case 0:
            return CV_MAIN_UI_COLOR;
        case 2:
            return {117, 101, 72};
        case 3:
            return {192, 80, 79};
        case 4:
            return {86, 140, 91};
        case 5:
            return {67, 158, 192};
        case 6:
            return {255, 133, 55};
        default:
            return {0, 0, 0};
    }
}

void TracingAbstractView::doLayerColor() {
    // Removing the old node first lets a repeated call replace the background instead of stacking
    // a second one.
    CVHelp::removeByTag(this, kBackgroundTag);
    CVDevice* device = CVDevice::shared();
    const int value = TracingModel::shared()->getBackgroundColor();
    // The picture is tried just for value 0. Without a node from it the plain layer steps in.
    engine::Node* background = value == 0 ? CVNodeMaker::doBackground(AppMapper::getBackgroundBase()) : nullptr;
    if (!background) {
        const engine::Color3B c = colorForBackground(value);
        background =
            CVLayerColor::create(engine::Color4B(c.r, c.g, c.b, 255), device->sizeWidth(), device->sizeHeight());
        if (background) background->setPosition(value == 0 ? engine::Vec2::ZERO : device->getOrigin());
    }
    if (background) addChild(background, 1, kBackgroundTag);
}
