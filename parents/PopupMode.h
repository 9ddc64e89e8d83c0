#pragma once

#include "parents/PopupTable.h"

// The play-mode popup: "Free" or "5 Stars" (learning mode 1 or 0), a help
// page and the child lock of the dialog ("LockMainSettings").
class PopupMode : public PopupTable {
public:
    enum Row { kTitleRow, kModeRow, kSpacerRow, kHelpRow, kLockRow, kRowCount };

    static PopupMode* createAt(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                               const std::string& title, bool gate);

    void rebuildIndex() override { rowCount = kRowCount; }
    float heightForRowAtIndex(long index) override;
    bool isHeaderAtIndex(long index) override { return index == kTitleRow || index == kSpacerRow; }
    bool isFooterAtIndex(long) override { return false; }

    void tagDidClick(CVCellLayout* cell, int row) override;
    void multiButtonAndDidIndex(engine::Ref* sender, int index) override;
    void selectorPaneDid(unsigned long, unsigned long) override {}
    void checkBoxEvent(engine::ui::CheckBox* box) override;

protected:
    void fillRow(int row, CVCellLayout* cell) override;
};
