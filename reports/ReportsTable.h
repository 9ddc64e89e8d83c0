#pragma once

#include "toolkit/CVScrollNode.h"

// The tables of the reports area share the way back between pages: a sub
// view going back asks its father to rebuild and show itself again.
class ReportsTable : public CVScrollNode {
public:
    // true: rebuild and show this table again; false: back(true) on the father.
    void back(bool fromSub) override;
    using CVScrollNode::back;

protected:
    // Pushes the table as this table's sub view (nothing without a controller).
    bool pushSubView(CVScrollNode* sub);
};
