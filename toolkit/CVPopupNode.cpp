/*
 * Builds a bordered panel that hosts a scroll controller. initPopupNode prepares the base node,
 * stacks background and border in a container, and hangs the controller inside the background so
 * that it moves with the panel. The popup is also the controller's delegate, which lets the
 * controller ask for dismissal.
 */
#include "toolkit/CVPopupNode.h"

#include "engine/scene/Scale9Sprite.h"
#include "platform/CVDevice.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"

CVPopupNode::~CVPopupNode() {
    // Balances the retain in initPopupNode; the pointer is null when initialisation stopped before
    // that.
    if (_scrollController) _scrollController->release();
}

CVPopupNode* CVPopupNode::createPopupNode(const engine::Size& size, const engine::Vec2& point, bool headerView,
                                          int popupType, const std::string& title) {
    return engine::createWith<CVPopupNode>(
        [&](CVPopupNode* popup) { return popup->initPopupNode(size, point, headerView, popupType, title); });
}

bool CVPopupNode::initPopupNode(const engine::Size& size, const engine::Vec2& point, bool headerView,
                                int popupType, const std::string& title) {
    if (!initWithTitle(title, false)) return false;
    _panelSize = size;
    _point = point;
    _headerView = headerView;
    _popupType = popupType;
    _scrollController = CVScrollController::create();
    if (!_scrollController) return false;
    _scrollController->retain();
    _scrollController->setScrollControllerDelegate(this);

    _dismissOnOutsideTouch = true;
    _layoutKind = popupType == CV_Popup_Type_Right ? kLayoutPopupRight : kLayoutPopupBelow;
    prepareTableNodeLayout(size, false);

    _container = engine::Node::create();
    _container->setContentSize(size);
    addChild(_container, kContainerZOrder);
    _background = CVLayerColor::create(engine::Color4B(0, 246, 249, 155), size.width, size.height);
    if (!_background) return false;
    _container->addChild(_background, kBackgroundZOrder);
    // The popup works without the border picture, but not without the background, which is the
    // parent of the scroll controller.
    if (engine::Scale9Sprite* border = engine::Scale9Sprite::create(kBorderPicture)) {
        border->setContentSize(size);
        border->setColor(CV_LIGHTGRAY_COLOR);
        border->setPosition(size.width / 2, size.height / 2);
        _container->addChild(border, kBorderZOrder);
    }

    CVDevice* device = CVDevice::shared();
    const engine::Vec2 origin = device->getOrigin();
    // For the right type point.x is an offset from the right edge: with origin 0, a screen 1000
    // wide, a panel 300 wide and point.x = -20, the panel runs from 680 to 980. Any other type
    // value is placed by its point.
    const engine::Vec2 position = popupType == CV_Popup_Type_Right
                                      ? engine::Vec2(origin.x + device->sizeWidth() - size.width + point.x,
                                                     origin.y + point.y)
                                      : engine::Vec2(origin.x + point.x, origin.y + point.y);
    _container->setPosition(position);

    _scrollController->setContentSize(size);
    _background->addChild(_scrollController, 1);
    // Repeats the container's position and size, so change them together.
    _panelRect = engine::Rect(position, size);
    return true;
}
