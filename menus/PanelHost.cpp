/*
 * Builds panels through the factory and attaches them to a parent, replacing an earlier child with
 * the same tag only once the new panel exists. openModal wraps a scrolling table in a modal, while
 * openPanel adds the panel directly.
 */
#include "menus/PanelHost.h"

#include "platform/CVDevice.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVScrollNode.h"
#include "toolkit/CVViewNode.h"

namespace PanelHost {

CVModalNode* openModal(engine::Node* parent, PanelKind kind, PanelArgs args, int tag, int zOrder,
                       CVViewNodeDelegate* delegate) {
    if (!parent) return nullptr;
    const engine::Size size = CVDevice::shared()->getModalTableSize();
    // `args` is this function's own copy, so the caller's size and delegate stay as they were.
    args.size = size;
    args.delegate = delegate;
    auto* table = dynamic_cast<CVScrollNode*>(PanelFactory::make(kind, args));
    if (!table) return nullptr;
    CVModalNode* modal = CVModalNode::createModalNode(size, "", false);
    if (!modal) return nullptr;
    modal->delegate = delegate;
    parent->removeChildByTag(tag);
    parent->addChild(modal, zOrder, tag);
    table->setPosition(size.width, 0);
    modal->getScrollController()->addMainViewAndSubHide(table, false);
    return modal;
}

engine::Node* openPanel(engine::Node* parent, PanelKind kind, const PanelArgs& args, int tag, int zOrder) {
    if (!parent) return nullptr;
    engine::Node* panel = PanelFactory::make(kind, args);
    if (!panel) return nullptr;
    // A panel of another type is still added, but gets no delegate here.
    if (auto* view = dynamic_cast<CVViewNode*>(panel)) view->delegate = args.delegate;
    parent->removeChildByTag(tag);
    parent->addChild(panel, zOrder, tag);
    return panel;
}

int firstPresent(engine::Node* parent, std::initializer_list<int> tags) {
    if (!parent) return 0;
    // The order decides: with tags 7 and 9 both present, {7, 9} gives 7.
    for (int tag : tags) {
        if (parent->getChildByTag(tag)) return tag;
    }
    return 0;
}

}  // namespace PanelHost
