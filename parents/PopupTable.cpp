/*
 * Gives the popups their common start-up, help page and check-box rows.
 */
#include "parents/PopupTable.h"

#include "parents/ParentsRows.h"
#include "platform/LocalizationHelper.h"
#include "toolkit/CVScrollWeb.h"

bool PopupTable::initPop(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                         const std::string& title, bool gate) {
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

void PopupTable::openHelp(int row, const std::string& pattern) {
    // With a suffix of "en", the pattern "help-main-settings-%s.html" becomes
    // "html/help-main-settings-en.html".
    const std::string page = "html/" + parents::fill(pattern, LocalizationHelper::getLanguageSuffix());
    parents::push(this, CVScrollWeb::createSubViewWithType(_panelSize, getViewType(), parents::tr("Help"), false,
                                                           static_cast<unsigned long>(row), "", page));
}

engine::ui::CheckBox* PopupTable::addRowCheckBox(CVCellLayout* cell, int row, int z, bool selected) {
    // The row becomes the box's tag, which checkBoxEvent reads to tell boxes apart; the listener
    // captures this, so the popup has to outlive the box.
    return parents::addCheckBox(cell, row, z, selected, [this](engine::ui::CheckBox* box) { checkBoxEvent(box); });
}
