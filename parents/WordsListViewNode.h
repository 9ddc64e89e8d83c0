/*
 * Declares a table for one word list whose rows are split between fixed and movable positions.
 * Rows 0 and 1 are compile-time constants and count as headers, while the empty row and the footer
 * row sit in fields. The overrides plug the list into the table base class, and the public actions
 * cover the words and the list itself.
 */
#pragma once

#include <vector>

#include "toolkit/CVCellLayout.h"
#include "parents/ParentsTable.h"

class WordList;

// The words of one list, each with "Edit" and a sound icon (blue when the
// word has a recording), plus "Add Word", "Rename/Delete" and "Use List".
class WordsListViewNode : public ParentsTable, public CVCellProtocol {
public:
    ~WordsListViewNode() override;

    static WordsListViewNode* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, int rowIndex, WordList* list, int mode);
    bool initNode(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  int rowIndex, WordList* list, int mode);

    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long index) override { return index == kAddRow || index == kActionsRow; }
    // Compares with a field, unlike the header test, so the answer follows the current value of
    // _footerRow (3 at the start).
    bool isFooterAtIndex(long index) override { return index == _footerRow; }
    void tagDidClick(CVCellLayout* cell, int row) override;

    void wordEditAsNewOne(bool isNew, int index);
    void editList(int row);
    void loadRenameDeleteList();
    void buttonUseListHit();
    bool isTableEmpty() const;
    // Returns a reference into the node: copy the marks to keep them beyond its life.
    const std::vector<int>& getRecordingMarks() const { return _marks; }
    WordList* getList() const { return _list; }

private:
    static constexpr int kAddRow = 0;
    static constexpr int kActionsRow = 1;
    void fillRow(int row, CVCellLayout* cell) override;

    int _emptyRow = 2;
    int _footerRow = 3;
    std::vector<std::string> _words;
    std::vector<int> _marks;
    WordList* _list = nullptr;  // retained
    int _mode = 3;
};
