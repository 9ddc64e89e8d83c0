#pragma once

#include "toolkit/CVCellLayout.h"
#include "parents/ParentsTable.h"

namespace engine::ui {
class CheckBox;
}
class WordList;

// The word lists of the app model, a new list, export and import (mode 3),
// and the dialog's child lock. "Select" uses a list in mode 3 and opens its
// worksheets in mode 4.
class WordListTableNode : public ParentsTable, public CVCellProtocol {
public:
    static constexpr int kModeMenu = 3;
    static constexpr int kModeWorksheet = 4;
    static constexpr int kExportTag = 18120003;
    static constexpr int kImportTag = 18120002;
    static constexpr int kPortraitNameLetters = 20;

    static WordListTableNode* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, bool gate, int mode);
    bool initWordTable(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                       const std::string& title, bool gate, int mode);

    void rebuildIndex() override;
    // The imported lists show at once.
    void importedDataChanged() override { reload(); }
    bool isHeaderAtIndex(long index) override;
    bool isFooterAtIndex(long index) override { return index == _footerRow; }
    void tagDidClick(CVCellLayout* cell, int row) override;

    void checkBoxEvent(engine::ui::CheckBox* box);
    void loadAddList();
    void loadChildWordsList(int row, WordList* list);
    void exportAllAction();
    void importAction();
    bool isTableEmpty() const;
    int getMode() const { return _mode; }
    // The child-lock setting of a mode.
    static const char* lockKeyForMode(int mode);
    // Uses the list in mode 3 (and closes the panel), opens its worksheets otherwise.
    static void useList(CVScrollNode* page, WordList* list, int mode);

private:
    static constexpr int kTopRow = 0;
    static constexpr int kNewListRow = 1;
    static constexpr int kListsHeaderRow = 2;
    void fillRow(int row, CVCellLayout* cell) override;
    void fillContent(int row, CVCellLayout* cell, std::string& title, int& kind);
    bool isListRow(int row) const { return row > kListsHeaderRow && row < _closingRow; }

    int _mode = kModeMenu;
    int _emptyRow = 3;
    int _closingRow = 4;
    int _lockRow = 5;
    int _footerRow = 6;
};
