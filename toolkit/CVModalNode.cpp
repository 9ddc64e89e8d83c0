/*
 * Builds a modal panel in layers: the panel's root node holds a white layer, and that layer holds
 * the scroll controller. The controller has this node as its delegate, so a request to close
 * coming from its tables ends in dismiss.
 */
#include "toolkit/CVModalNode.h"

#include "engine/scene/Scale9Sprite.h"
#include "toolkit/CVLayerColor.h"

// Balances the retain in initModalNode; the pointer is still null when init failed before creating
// the controller.
CVModalNode::~CVModalNode() {
    if (_scrollController) _scrollController->release();
}

CVModalNode* CVModalNode::createModalNode(const engine::Size& size, const std::string& title, bool withViewLayout) {
    return engine::createWith<CVModalNode>(
        [&](CVModalNode* modal) { return modal->initModalNode(size, title, withViewLayout); });
}

bool CVModalNode::initModalNode(const engine::Size& size, const std::string& title, bool withViewLayout) {
    if (!initWithTitle(title, false)) return false;
    _panelSize = size;
    _withViewLayout = withViewLayout;
    _scrollController = CVScrollController::create();
    if (!_scrollController) return false;
    // The controller joins the node tree only at the end of init, so this reference keeps it alive
    // until then and for as long as the modal exists.
    _scrollController->retain();
    _scrollController->setScrollControllerDelegate(this);

    prepareTableNodeLayout(size, withViewLayout);
    _layoutKind = kLayoutModal;
    _dismissOnOutsideTouch = false;

    // The white layer and the controller share this size: the content area's when the view layout
    // has one, otherwise the full size passed in.
    engine::Size maskedSize = size;
    if (withViewLayout) {
        if (engine::Scale9Sprite* content = findContentSprite()) maskedSize = content->getContentSize();
    }
    _scrollMasked = CVLayerColor::create(engine::Color4B(255, 255, 255, 255), maskedSize.width, maskedSize.height);
    if (!_scrollMasked) return false;
    _scrollMasked->setPosition(0, 0);
    getRootNode()->addChild(_scrollMasked, kScrollMaskedZOrder);
    _scrollController->setContentSize(maskedSize);
    _scrollController->setPosition(0, 0);
    _scrollMasked->addChild(_scrollController, 1);
    return true;
}
