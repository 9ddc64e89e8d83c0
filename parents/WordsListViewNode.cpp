/*
 * Shows the words of one list, each with an "Edit" button and a sign for its recording, and opens
 * the pages that add, edit, rename or delete. rebuildScrollView refreshes the recording marks and
 * the title, rebuildIndex copies the words and numbers the rows, and fillRow reads both by row -
 * 2, so marks and words must come from the same state of the list. The list is shared with the
 * pages opened from here, which change it directly.
 */
#include "parents/WordsListViewNode.h"

#include "model/WordList.h"
#include "parents/ParentsRows.h"
#include "parents/WordEditViewNode.h"
#include "parents/WordListEditViewNode.h"
#include "parents/WordListTableNode.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"

WordsListViewNode::~WordsListViewNode() {
    if (_list) _list->release();
}

WordsListViewNode* WordsListViewNode::create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                             const std::string& title, int rowIndex, WordList* list, int mode) {
    return engine::createWith<WordsListViewNode>([&](WordsListViewNode* page) {
        return page->initNode(size, isSubView, viewType, title, rowIndex, list, mode);
    });
}

bool WordsListViewNode::initNode(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                 const std::string& title, int, WordList* list, int mode) {
    // A null list fails the init before anything is retained. The row index parameter is unnamed
    // because it is not used.
    if (!list) return false;
    _mode = mode;
    rebuildsOnEnter = false;
    list->retain();
    if (_list) _list->release();
    _list = list;
    if (!initAsSubViewAndType(size, isSubView, viewType, title, false)) return false;
    // Built explicitly once the base init has succeeded, as rebuildsOnEnter is off.
    rebuildScrollView();
    return true;
}

bool WordsListViewNode::isTableEmpty() const { return !_list || _list->wordCount() == 0; }

void WordsListViewNode::rebuildIndex() {
    _words = _list ? _list->getWords() : std::vector<std::string>();
    const int words = static_cast<int>(_words.size());
    // With 3 words the word rows are 2 to 4, the footer is 5 and rowCount 6, while _emptyRow
    // becomes 10004, out of reach. With no words the hint takes row 2, the footer 3, and rowCount
    // is 4.
    _emptyRow = words == 0 ? 2 : words + 10001;
    _footerRow = words == 0 ? 3 : words + 2;
    rowCount = _footerRow + 1;
}

void WordsListViewNode::rebuildScrollView() {
    // Filled before the base class rebuilds the rows, because fillRow reads _marks[row - 2]
    // without a check of its own. Looking the recordings up here also picks up those made since
    // the last rebuild.
    _marks.clear();
    if (_list) {
        for (const std::string& word : _list->getWords()) _marks.push_back(parents::hasRecording(word) ? 1 : 0);
        // The title is the list's name, which a rename changes.
        if (_title != _list->getName()) {
            _title = _list->getName();
            setTitle(_title);
        }
    }
    ParentsTable::rebuildScrollView();
}

void WordsListViewNode::fillRow(int row, CVCellLayout* cell) {
    std::string title;
    int kind = CV_CellLayout_Type_Plain;
    if (row == kAddRow) {
        kind = CV_CellLayout_Type_SmallGrey;
        parents::addButtonAtRight(cell, parents::tr("Add Word"), row, [this] { wordEditAsNewOne(true, -1); });
    } else if (row == kActionsRow) {
        kind = CV_CellLayout_Type_Header;
        CVButton* rename =
            parents::addButtonAtRight(cell, parents::tr("Rename/Delete"), row, [this] { loadRenameDeleteList(); });
        parents::addButtonLeftOf(cell, rename, parents::tr("Use List"), row, [this] { buttonUseListHit(); });
    } else if (row == _emptyRow) {
        title = parents::tr("No Word in the list - Tap Here to add one.");
        kind = CV_CellLayout_Type_Button;
        // Only the hint row reports taps to the page; word rows are edited through their button.
        cell->setDelegate(this);
    } else if (row == _footerRow) {
        kind = CV_CellLayout_Type_SmallGrey;
    } else if (row - 2 >= 0 && row - 2 < static_cast<int>(_words.size())) {
        title = _words[row - 2];
        const engine::Size& size = cell->getContentSize();
        // Stays 0 if the button cannot be made, so the sound icon then moves into its place.
        float editWidth = 0.0f;
        if (CVButton* edit = CVButton::buttonWithTitleAndSize(parents::tr("Edit"),
                                                              engine::Size(0, size.height * 0.8f), CV_BT_Type_Default)) {
            edit->setPosition(CVHelp::cellDecoratorPositionAtRight(size, edit->getBoundingBox().size));
            parents::onTouchEnded(edit, [this, row] { editList(row); });
            cell->addChild(edit, 1, row);
            editWidth = edit->getBoundingBox().size.width;
        }
        // The offset keeps the icon clear of the button: a button 60 wide and a padding of 10 give
        // 65.
        parents::addSoundIcon(cell, _marks[row - 2] == 1, editWidth + CVDevice::shared()->getPadding() * 0.5f);
    }
    cell->updateCell(row, title, kind);
}

void WordsListViewNode::tagDidClick(CVCellLayout*, int row) {
    if (isTableEmpty() && row == _emptyRow) wordEditAsNewOne(true, -1);
}

void WordsListViewNode::wordEditAsNewOne(bool isNew, int index) {
    if (!_list) return;
    CVScrollNode* page = nullptr;
    // With an empty list even a request to edit opens the page for a new word, as there is nothing
    // to edit. The index counts only in the edit case, which is why callers adding a word pass -1.
    if (!isNew && !isTableEmpty()) {
        if (index < 0 || index >= static_cast<int>(_list->wordCount())) return;
        page = WordEditViewNode::createWithIndexAndWordList(_panelSize, true, getViewType(), parents::tr("Edit Word"),
                                                            false, index, _list);
    } else {
        page = WordEditViewNode::createForNewWithWordList(_panelSize, true, getViewType(), "", false, _list);
    }
    parents::push(this, page);
}

void WordsListViewNode::editList(int row) {
    // Checked against the list itself, not the copy in _words, since the row was captured when the
    // button was built. Row 4 edits the word at index 2.
    if (isTableEmpty() || row - 2 < 0 || row - 2 >= static_cast<int>(_list->wordCount())) return;
    wordEditAsNewOne(false, row - 2);
}

void WordsListViewNode::loadRenameDeleteList() {
    // Passes the same list object, so a new name reaches this page's title at its next rebuild.
    parents::push(this, WordListEditViewNode::create(_panelSize, true, getViewType(), parents::tr("Edit Word List"),
                                                     false, _list));
}

// The mode handed down by the table decides whether the list becomes current or its worksheets
// open.
void WordsListViewNode::buttonUseListHit() { WordListTableNode::useList(this, _list, _mode); }
