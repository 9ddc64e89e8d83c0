/*
 * Declares a table whose row numbers and list positions are tied by a fixed offset: the first
 * three rows are fixed and the letters follow. The class is also the delegate of its cells and of
 * its mode pane, so touches and choices come back to it as callbacks. The letters and their marks
 * are parallel lists that have to stay equal in length.
 */
#pragma once

#include <string>
#include <vector>

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVPaneList.h"
#include "parents/ParentsTable.h"

// The letter-sounds panel: the letter-sound mode with its pane, then one row
// per letter and digit whose icon is blue once the parent recorded a sound.
class LetterListTableNode : public ParentsTable, public CVCellProtocol, public CVPaneDelegate {
public:
    static constexpr int kTopRow = 0;
    static constexpr int kModeRow = 1;
    static constexpr int kLettersHeaderRow = 2;
    // Letter i sits at row 3 + i; rebuildIndex, fillRow and tagDidClick all count from this
    // constant.
    static constexpr int kFirstLetterRow = 3;

    LetterListTableNode();
    static LetterListTableNode* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                       const std::string& title, bool gate);
    bool initNode(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);

    // With 36 letters this gives 39 rows, the last of them row 38.
    void rebuildIndex() override { rowCount = kFirstLetterRow + static_cast<int>(_letters.size()); }
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long index) override { return index == kTopRow || index == kLettersHeaderRow; }
    void tagDidClick(CVCellLayout* cell, int row) override;
    void selectorPaneDid(unsigned long paneId, unsigned long index) override;

    void editLetter(int index);
    const std::vector<std::string>& getLetters() const { return _letters; }
    const std::vector<int>& getMarks() const { return _marks; }

private:
    void fillRow(int row, CVCellLayout* cell) override;
    void openModePane();

    std::vector<std::string> _letters;
    // Holds 1 for a letter with a recording and 0 for one without, at the same index as in
    // _letters.
    std::vector<int> _marks;
};
