#pragma once

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVScrollNode.h"

// The table pages of the parents' area: rows stacked from the top and
// filled one by one, a rebuild on every entry unless a page says otherwise,
// and the father convention (a page coming back from a sub view is rebuilt
// from the model and shown again; going back asks the father to do so).
class ParentsTable : public CVScrollNode {
public:
    void onCVEnter() override;
    void back(bool fromSub) override;
    using CVScrollNode::back;
    void rebuildScrollView() override;

protected:
    // Fills one row; the cell starts with an empty title and kind 1.
    virtual void fillRow(int row, CVCellLayout* cell) = 0;

    // False for the pages whose entry keeps the rows they were built with.
    bool rebuildsOnEnter = true;
};
