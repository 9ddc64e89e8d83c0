/*
 * Chains tables through their scroll father, so that going back from a sub view ends in a rebuilt
 * father shown again.
 */
#include "reports/ReportsTable.h"

#include "toolkit/CVScrollController.h"

void ReportsTable::back(bool fromSub) {
    if (!fromSub) {
        if (CVScrollNode* father = getScrollFather()) father->back(true);
        return;
    }
    rebuildScrollView();
    if (CVScrollController* controller = getScrollNodeController()) controller->addMainViewAndSubHide(this, true);
}

bool ReportsTable::pushSubView(CVScrollNode* sub) {
    CVScrollController* controller = getScrollNodeController();
    if (!sub || !controller) return false;
    // Going back from the sub view reaches this table through this link.
    sub->setScrollFather(this);
    controller->addSubView(sub);
    return true;
}
