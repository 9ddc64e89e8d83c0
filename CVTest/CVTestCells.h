#pragma once

#include <string>

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVPaneList.h"
#include "toolkit/CVScrollNode.h"

// A table with one row of every row kind; its selector rows open choice
// lists and a web page as sub tables.
class CVTestCells : public CVScrollNode, public CVCellProtocol, public CVPaneDelegate {
public:
    static constexpr int kRowCount = 14;

    static CVTestCells* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                   const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);

    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long index) override { return index == 0; }
    bool isFooterAtIndex(long index) override { return index == kRowCount - 1; }
    bool isBigHeightAtIndex(long index) override { return index == 2; }

    void tagDidClick(CVCellLayout* row, int tag) override;
    void selectorPaneDid(unsigned long /*paneId*/, unsigned long /*index*/) override {}
    void back(bool fromSub) override;
    using CVScrollNode::back;

    // The title and row kind of a sample row ("cell idx:%i", kind 1 past the table).
    static std::string titleForRow(int index);
    static int kindForRow(int index);

private:
    engine::Size _size;
};
