/*
 * Declares a paged table over one retained activities list. The positions of its special rows are
 * held in fields instead of constants, so they can differ between rebuilds, and row tests such as
 * isFooterAtIndex compare with the current values. Row taps arrive through CVCellProtocol and page
 * changes through CVPageListDelegate.
 */
#pragma once

#include <string>

#include "reports/ReportsTable.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVPaginateList.h"

class CVProfilesActivities;

// The current user's tracings history: 20 records a page behind a page bar;
// a row opens the record's detail and replay.
class ProfileActivitiesViewNode : public ReportsTable, public CVCellProtocol, public CVPageListDelegate {
public:
    // Marks a special row as absent. A page holds 20 records, so no real row gets near 99999 and a
    // comparison with it simply fails.
    static constexpr long kNoRow = 99999;

    static ProfileActivitiesViewNode* createWithProfileActivities(const engine::Size& size, bool isSubView,
                                                                  CV_Scroll_View_Type viewType, const std::string& title,
                                                                  bool gate, CVProfilesActivities* list);
    bool initWithProfileActivities(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                   const std::string& title, bool gate, CVProfilesActivities* list);
    ~ProfileActivitiesViewNode() override;

    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isFooterAtIndex(long row) override { return row == _footerRow; }
    void tagDidClick(CVCellLayout* cell, int row) override;
    void updatePage(int page) override;
    // Pushes the detail of record `index` of the list.
    void loadActivityWithFatherRow(int index);

    long getPageBarRow() const { return _pageBarRow; }
    long getEmptyRow() const { return _emptyRow; }
    long getFooterRow() const { return _footerRow; }
    int getPage() const { return _page; }
    CVPaginateList* getPageBar() const { return _pageBar; }

private:
    bool isEmpty() const;
    void fillRow(int index, CVCellLayout* row);

    long _emptyRow = kNoRow;
    long _pageBarRow = kNoRow;
    // Starts at 1 rather than at kNoRow, so row 1 counts as the footer until the field is set
    // otherwise.
    long _footerRow = 1;
    CVProfilesActivities* _list = nullptr;  // retained
    CVPaginateList* _pageBar = nullptr;     // retained
    int _page = 0;
};
