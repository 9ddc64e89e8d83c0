#pragma once

#include <string>

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVMultiButton.h"
#include "toolkit/CVPaneList.h"
#include "parents/ParentsTable.h"

namespace engine::ui {
class CheckBox;
}

// What the play-mode and tracing-options popups share: the table set-up, the
// rebuild on entry, the father convention and the help page.
class PopupTable : public ParentsTable, public CVCellProtocol, public CVPaneDelegate, public CVMultiButtonDelegate {
public:
    bool initPop(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                 bool gate);

protected:
    // Pushes the localised help page "html/<pattern>" with the language suffix.
    void openHelp(int row, const std::string& pattern);
    // A check box at the right edge tagged with the row, telling checkBoxEvent.
    engine::ui::CheckBox* addRowCheckBox(CVCellLayout* cell, int row, int z, bool selected);
    virtual void checkBoxEvent(engine::ui::CheckBox* box) = 0;
};
