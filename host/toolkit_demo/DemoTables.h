/*
 * Declares the two tables the toolkit demo shows: a settings table with one row per kind of widget
 * plus paged records, and a short list with one choice checked. Each table is its own cell
 * delegate. Callbacks write into private fields, and rebuilding the rows reads those fields back.
 * rowCount has to be set by rebuildIndex before rows are laid out.
 */
#pragma once

#include <string>
#include <vector>

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/CVMultiButton.h"
#include "toolkit/CVPaginateList.h"
#include "toolkit/CVPaneList.h"
#include "toolkit/CVScrollNode.h"

// The demo's settings table: a header, a text field, a choice list, segmented
// buttons, a help page, a page bar and enough plain rows to scroll.
class DemoSettingsTable : public CVScrollNode,
                          public CVCellProtocol,
                          public CVKeyboardProtocol,
                          public CVPaneDelegate,
                          public CVMultiButtonDelegate,
                          public CVPageListDelegate {
public:
    static DemoSettingsTable* create(const engine::Size& size, CV_Scroll_View_Type type, bool gate);

    void onCVEnter() override { rebuildScrollView(); }
    // Overriding one back hides the base's other overloads; the using line below brings them into
    // view again.
    void back(bool fromSub) override;
    using CVScrollNode::back;
    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long index) override { return index == 0; }
    // Only the row with the level buttons asks for the bigger height.
    bool isBigHeightAtIndex(long index) override { return index == kMultiRow; }

    void tagDidClick(CVCellLayout* row, int tag) override;
    // Kept as it is written, because a rebuild makes a new field and fills it from here.
    void keyBoardDidWrite(CVKeyboard*, const std::string& text) override { _typedName = text; }
    bool validateChar(CVKeyboard*, const std::string&) override { return true; }
    std::string cleanedChar(CVKeyboard*, const std::string& text) override { return text; }
    // The first number is ignored: the table opens only one pane list, the colours.
    void selectorPaneDid(unsigned long, unsigned long index) override { _colour = index; }
    void multiButtonAndDidIndex(engine::Ref*, int index) override { _level = index; }
    void updatePage(int page) override;

private:
    // The values are row indexes and click tags at once, so their order is the order on screen.
    // kFirstPlainRow must stay last: it doubles as the number of fixed rows.
    enum Row { kHeaderRow, kNameRow, kColourRow, kMultiRow, kHelpRow, kPageRow, kFirstPlainRow };
    static constexpr int kRecords = 45;

    CVCellLayout* makeRow(int index, float width);
    std::string colourName() const;

    std::string _typedName = "Tom";
    unsigned long _colour = 0;
    int _level = 1;
    int _page = 0;
    // Plain rows on the current page, set by rebuildIndex.
    int _recordsShown = 0;
};

// The demo popup's table: a list of choices, one checked.
class DemoChoiceTable : public CVScrollNode, public CVCellProtocol {
public:
    static DemoChoiceTable* create(const engine::Size& size);

    void onCVEnter() override { rebuildScrollView(); }
    void rebuildIndex() override { rowCount = static_cast<int>(_choices.size()); }
    void rebuildScrollView() override;
    void tagDidClick(CVCellLayout*, int tag) override;

private:
    std::vector<std::string> _choices{"Capital letters", "Small letters", "Digits", "Words", "Shapes"};
    // Index into _choices: "Small letters" is checked at first.
    int _chosen = 1;
};
