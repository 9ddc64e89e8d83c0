/*
 * Rebuilds a table page by letting the scroll base rebuild first and then stacking rows that the
 * page's fillRow fills.
 */
#include "parents/ParentsTable.h"

#include "parents/ParentsRows.h"

void ParentsTable::onCVEnter() {
    CVScrollNode::onCVEnter();
    if (rebuildsOnEnter) rebuildScrollView();
}

void ParentsTable::back(bool fromSub) { parents::goBack(this, fromSub); }

void ParentsTable::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int row, CVCellLayout* cell) { fillRow(row, cell); });
}
