/*
 * Declares a menu whose rows are fixed by the Row enum: the row count, header and footer tests,
 * cell filling and tap handling all go by its values. The content is rebuilt at every entry, and
 * the row actions open sub-panels or store the lock setting.
 */
#pragma once

#include <string>

#include "engine/ui/CheckBox.h"
#include "reports/ReportsTable.h"
#include "toolkit/CVCellLayout.h"

// "Users & Quiz Reports": the current user, the way to the users list, the
// tracings history, the report pages and the child lock of this dialog.
class ProfileScrollMenu : public ReportsTable, public CVCellProtocol {
public:
    // Values are row positions counted from the first row, so they must stay consecutive, with
    // kRowCount one past the last. A new row also needs its case in fillRow.
    enum Row : int {
        kUserHeader = 0,
        kChangeUser = 1,
        kReportsHeader = 2,
        kHistory = 3,
        kExport = 4,
        kLockHeader = 5,
        kLock = 6,
        kFooter = 7,
        kRowCount = 8
    };

    static ProfileScrollMenu* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, bool gate);
    bool initProfile(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                     bool gate);

    void rebuildIndex() override { rowCount = kRowCount; }
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long row) override { return row == kUserHeader || row == kReportsHeader || row == kLockHeader; }
    bool isFooterAtIndex(long row) override { return row == kFooter; }
    void onCVEnter() override { rebuildScrollView(); }
    void tagDidClick(CVCellLayout* cell, int row) override;
    void checkBoxEvent(engine::Ref* sender, engine::ui::CheckBox::EventType event);

    void loadChangeUser();
    void loadProfileActivities();
    void loadExportView();

private:
    void fillRow(int index, CVCellLayout* row);
};
