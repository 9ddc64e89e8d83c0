/*
 * Shows the word lists as a table and leads from there to their pages. rebuildIndex derives the
 * row numbers from the number of lists in the model, and fillContent and tagDidClick then decide
 * by comparing a row with them, so the numbers must be fresh whenever a list is added or removed.
 * The mode set at init selects the child-lock setting, the presence of the export and import
 * buttons, and what "Select" does through useList.
 */
#include "parents/WordListTableNode.h"

#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "parents/ParentsRows.h"
#include "parents/WordListEditViewNode.h"
#include "parents/WordsListViewNode.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/PanelFactory.h"

namespace {

int listCount() { return static_cast<int>(TracingModel::shared()->getWordLists().size()); }

// Pushes a panel of the reports' area made through the panel seam.
void pushPanel(CVScrollNode* page, PanelKind kind, const PanelArgs& args) {
    // The cast gives null both when no panel was made and when it is not a scroll page; in either
    // case nothing is pushed.
    auto* sub = dynamic_cast<CVScrollNode*>(PanelFactory::make(kind, args));
    if (!sub) return;
    parents::push(page, sub);
}

}  // namespace

WordListTableNode* WordListTableNode::create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                             const std::string& title, bool gate, int mode) {
    return engine::createWith<WordListTableNode>([&](WordListTableNode* table) {
        return table->initWordTable(size, isSubView, viewType, title, gate, mode);
    });
}

bool WordListTableNode::initWordTable(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                      const std::string& title, bool gate, int mode) {
    // Stored before the base init, since the rows depend on the mode for their buttons and their
    // lock setting.
    _mode = mode;
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

const char* WordListTableNode::lockKeyForMode(int mode) {
    // Each of the two dialogs keeps its own lock; a mode other than kModeMenu reads the worksheet
    // one.
    return mode == kModeMenu ? "LockWordLists" : "worksheetChildLock";
}

bool WordListTableNode::isTableEmpty() const { return listCount() == 0; }

void WordListTableNode::rebuildIndex() {
    const int lists = listCount();
    // With 5 lists the list rows are 3 to 7, the closing header is 8, the lock 9, the footer 10
    // and rowCount 11; _emptyRow becomes 10007, which no row reaches. With no lists the hint takes
    // row 3, followed by 4, 5 and 6, and rowCount is 7.
    _emptyRow = lists == 0 ? 3 : lists + 10002;
    _closingRow = lists == 0 ? 4 : lists + 3;
    _lockRow = _closingRow + 1;
    _footerRow = _closingRow + 2;
    rowCount = _closingRow + 3;
}

bool WordListTableNode::isHeaderAtIndex(long index) {
    return index == kTopRow || index == kListsHeaderRow || index == _closingRow;
}

void WordListTableNode::fillRow(int row, CVCellLayout* cell) {
    std::string title;
    int kind = CV_CellLayout_Type_Plain;
    fillContent(row, cell, title, kind);
    // fillContent must run first, because it sets the kind. List rows stay plain and get no
    // delegate: they are used through their own "Edit" and "Select" buttons.
    if (kind == CV_CellLayout_Type_Button || kind == CV_CellLayout_Type_Selector) cell->setDelegate(this);
    cell->updateCell(row, title, kind);
}

void WordListTableNode::fillContent(int row, CVCellLayout* cell, std::string& title, int& kind) {
    engine::Vector<WordList*>& lists = TracingModel::shared()->getWordLists();
    if (row == kTopRow || row == kListsHeaderRow || row == _closingRow) {
        kind = CV_CellLayout_Type_Header;
        if (row == kTopRow && _mode == kModeMenu) {
            CVButton* exporter = parents::addButtonAtRight(cell, parents::tr("Export"), kExportTag,
                                                           [this] { exportAllAction(); });
            if (exporter) exporter->setLocalZOrder(10);
            if (CVButton* importer = CVButton::buttonWithTitle(parents::tr("Import"), CV_BT_Type_Default)) {
                parents::placeLeftOf(importer, exporter, CVDevice::shared()->getCellPadding());
                parents::onTouchEnded(importer, [this] { importAction(); });
                cell->addChild(importer, 10, kImportTag);
            }
        }
    } else if (row == kNewListRow) {
        title = parents::tr("New List");
        kind = CV_CellLayout_Type_Selector;
    } else if (row == _emptyRow) {
        // Must be tested before the list rows: with no lists, row 3 also satisfies isListRow, and
        // there would be no entry 0 to read.
        title = parents::tr("No Word List Defined - Tap here to create one.");
        kind = CV_CellLayout_Type_Button;
    } else if (isListRow(row)) {
        WordList* list = lists.at(static_cast<size_t>(row - 3));
        title = list->getName();
        // Shortens only the text shown, to 20 letters; the buttons below work on the list itself,
        // whose name stays whole.
        if (CVDevice::shared()->isPortraitLayout()) title = parents::cutToLetters(title, kPortraitNameLetters);
        CVButton* edit = parents::addButtonAtRight(cell, parents::tr("Edit"), row,
                                                   [this, row, list] { loadChildWordsList(row, list); });
        parents::addButtonLeftOf(cell, edit, parents::tr("Select"), row, [this, list] { useList(this, list, _mode); });
    } else if (row == _lockRow) {
        title = parents::tr("Child lock this dialog");
        kind = CV_CellLayout_Type_Button;
        parents::addCheckBox(cell, row, 40, TracingModel::shared()->getBoolInternalTracingSetting(lockKeyForMode(_mode)),
                             [this](engine::ui::CheckBox* box) { checkBoxEvent(box); });
    } else if (row == _footerRow) {
        kind = CV_CellLayout_Type_SmallGrey;
    }
}

void WordListTableNode::tagDidClick(CVCellLayout* cell, int row) {
    // The last condition covers the hint row too, since with an empty table row 3 counts as a list
    // row.
    if (row == kNewListRow || row == _emptyRow || (isListRow(row) && isTableEmpty())) {
        loadAddList();
    } else if (row == _lockRow) {
        // A tap anywhere on the lock row goes through the same handler as a tap on the box, so
        // both store the setting.
        parents::flipCheckBox(cell, row, [this](engine::ui::CheckBox* box) { checkBoxEvent(box); });
    }
}

void WordListTableNode::checkBoxEvent(engine::ui::CheckBox* box) {
    // The tag is compared with the current lock row, which moves with the number of lists: from 9
    // to 10 when a sixth list is added.
    if (!box || box->getTag() != _lockRow) return;
    TracingModel::shared()->setTracingSettingBool(lockKeyForMode(_mode), box->isSelected());
}

void WordListTableNode::loadAddList() {
    // With a null list the edit page creates its own, which enters the model only when saved
    // there.
    parents::push(this, WordListEditViewNode::create(_panelSize, true, CV_Scroll_View_Type_Title,
                                                     parents::tr("New Word List"), true, nullptr));
}

void WordListTableNode::loadChildWordsList(int row, WordList* list) {
    // Row 3 is list 0, so 5 lists accept the rows 3 to 7. The count is read again here because the
    // row number was captured when the button was built.
    if (!list || row - 3 < 0 || row - 3 >= listCount()) return;
    parents::push(this, WordsListViewNode::create(_panelSize, true, CV_Scroll_View_Type_Title, list->getName(), row,
                                                  list, _mode));
}

void WordListTableNode::useList(CVScrollNode* page, WordList* list, int mode) {
    if (!page || !list) return;
    // Static and given its page, so that the words page can share it. Mode 3 makes the list
    // current and closes the panel; other modes go on to the worksheet panel, which receives the
    // list by name.
    if (mode == kModeMenu) {
        TracingModel::shared()->setCurrentWordList(list);
        page->dismiss();
        return;
    }
    PanelArgs args;
    args.size = page->getPanelSize();
    args.isSubView = true;
    args.scrollViewType = page->getViewType();
    args.title = parents::tr("Worksheets");
    args.name = list->getName();
    pushPanel(page, PanelKind::WorksheetBuilder, args);
}

void WordListTableNode::exportAllAction() {
    PanelArgs args;
    args.size = _panelSize;
    args.isSubView = true;
    args.scrollViewType = getViewType();
    args.title = parents::tr("Export");
    pushPanel(this, PanelKind::ExportImport, args);
}

void WordListTableNode::importAction() { AppMapper::doImportAction(); }
