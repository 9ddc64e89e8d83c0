/*
 * Keeps a list of tables inside one container node and, for a push or a return, moves the
 * container instead of the tables. The arriving table is placed one width to the side and the
 * container slides the opposite way; when the slide ends, doClean drops the front table and sets
 * the container and the remaining table back to zero. The father's scroll offset is saved when its
 * sub table is pushed and restored when it comes back. Drawing is clipped to this node's box, so a
 * table waiting at the side stays out of sight.
 */
#include "toolkit/CVScrollController.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/CVClipping.h"
#include "toolkit/CVNode.h"
#include "toolkit/CVScrollNode.h"

CVScrollController* CVScrollController::create() { return engine::createDefault<CVScrollController>(); }

bool CVScrollController::init() {
    if (!engine::Node::init()) return false;
    _container = engine::Node::create();
    addChild(_container, kContainerZOrder);
    return true;
}

void CVScrollController::appendView(CVScrollNode* table, int zOrder) {
    _views.pushBack(table);
    table->setScrollNodeController(this);
    // A table that already has a parent is listed but left where it is.
    if (!table->getParent()) _container->addChild(table, zOrder);
}

void CVScrollController::addView(CVScrollNode* table, int zOrder) {
    if (table) appendView(table, zOrder);
}

void CVScrollController::addMainViewAndSubHide(CVScrollNode* table, bool comingBack) {
    if (!table) {
        engine::log("\n## CVERROR::CVScrollController::addMainViewAndSubHide tableViewNode==nullptr");
        return;
    }
    // Already shown or sliding in (a second back during the slide): listing
    // it twice would make the clean-up drop it from the container.
    if (_views.contains(table)) return;
    appendView(table, kMainViewZOrder);
    if (!comingBack) {
        table->setPosition(0, 0);
        // getScrollView makes a missing view, so it is not asked while the gate is still up.
        if (!table->isInParentCheckin()) {
            if (engine::ui::ScrollView* view = table->getScrollView(false)) view->jumpToTop();
        }
        return;
    }
    table->setPosition(-getContentSize().width, 0);
    if (engine::ui::ScrollView* view = table->getScrollView(false)) {
        // Measured from the top: the rows grown below the saved offset push it down.
        engine::Vec2 offset = table->getOffsetTable();
        const float innerHeight = view->getInnerContainerSize().height;
        // With a view of 400, an offset of -600 saved at height 1000 becomes -700 at height 1100,
        // which still shows the top row.
        if (table->getSavedInnerHeight() > 0) offset.y -= innerHeight - table->getSavedInnerHeight();
        const float lowest = std::min(0.0f, view->getContentSize().height - innerHeight);
        offset.y = std::clamp(offset.y, lowest, 0.0f);
        view->setInnerContainerPosition(offset);
    }
    subHide();
}

void CVScrollController::addSubView(CVScrollNode* table) {
    if (!table || !table->getScrollFather()) {
        engine::log("CVScrollController::addSubView");
        engine::log("  > \n## CVERROR::CVScrollController::addSubView getScrollFather is nullptr !!!");
        return;
    }
    if (_views.contains(table)) return;
    CVScrollNode* father = table->getScrollFather();
    if (engine::ui::ScrollView* view = father->getScrollView(false)) {
        father->setOffsetTable(view->getInnerContainerPosition(), view->getInnerContainerSize().height);
    }
    table->setPosition(getContentSize().width, 0);
    appendView(table, kSubViewZOrder);
    subShow();
}

void CVScrollController::slideContainerTo(float x) {
    const float duration = CVNode::getAnimateDuration();
    _container->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(duration, engine::Vec2(x, 0)), duration),
        engine::CallFunc::create([this] { doClean(true); })));
}

void CVScrollController::subShow() { slideContainerTo(-getContentSize().width); }

void CVScrollController::subHide() { slideContainerTo(getContentSize().width); }

// Each call drops one table, the oldest in the list, so it has to run once per finished slide; an
// extra call would remove the table on show.
void CVScrollController::doClean(bool) {
    if (!_views.empty()) {
        // The view that slid away; a father stays alive through its sub table.
        engine::RefPtr<CVScrollNode> gone(_views.front());
        _container->removeChild(gone.get(), true);
        _views.erase(0);
    }
    // Both resets happen in one call, so nothing jumps: with width 300, the container at -300 and
    // the sub table at 300 already add up to 0.
    _container->setPosition(0, 0);
    if (!_views.empty()) _views.front()->setPosition(0, 0);
}

void CVScrollController::tableNodeDismiss() {
    // Reached from CVScrollNode::dismiss; without a delegate the request ends here.
    if (_delegate) _delegate->scrollAskForDismiss();
}

engine::Rect CVScrollController::getClippingBox() const {
    return cvclip::worldBox(this, engine::Rect(engine::Vec2::ZERO, getContentSize()));
}

void CVScrollController::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                               uint32_t parentFlags) {
    cvclip::visitClipped(this, engine::Rect(engine::Vec2::ZERO, getContentSize()), renderer,
                         [&] { engine::Node::visit(renderer, parentTransform, parentFlags); });
}
