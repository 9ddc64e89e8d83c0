#pragma once

#include "parents/ParentsTable.h"

// The users list: one row per user with "Edit" and "Select", "No User" when
// the store has none, and an add button in the title bar.
class CVUserListNode : public ParentsTable {
public:
    static constexpr int kAddButtonTag = 11140001;

    static CVUserListNode* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                      const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);

    void editUser(int index, bool isNew);
    void selectUser(int index);
    bool isTableEmpty() const;

    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long) override { return false; }
    bool isFooterAtIndex(long index) override { return index == _footerRow; }

private:
    void addAddButton();
    void fillRow(int row, CVCellLayout* cell) override;

    std::vector<std::string> _users;
    int _footerRow = 1;
};
