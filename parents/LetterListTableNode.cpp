/*
 * Fills a table with a mode selector and the letters, and opens a further page for whichever row
 * is touched. The letters are read once at construction, while their recording marks are worked
 * out again at each rebuild, just before the rows are drawn. A touch arrives in tagDidClick, which
 * opens the mode pane or a letter's audio page; the pane answers through selectorPaneDid, which
 * writes the mode to TracingModel.
 */
#include "parents/LetterListTableNode.h"

#include "model/TracingModel.h"
#include "parents/LetterAudioViewNode.h"
#include "parents/ParentsRows.h"
#include "platform/CVDevice.h"
#include "platform/LocalizationHelper.h"

// The list is loaded here because initNode already builds the rows, and both rowCount and the
// marks depend on it.
LetterListTableNode::LetterListTableNode() : _letters(LocalizationHelper::getLetterListForAudio()) {}

LetterListTableNode* LetterListTableNode::create(const engine::Size& size, bool isSubView,
                                                 CV_Scroll_View_Type viewType, const std::string& title, bool gate) {
    return engine::createWith<LetterListTableNode>(
        [&](LetterListTableNode* table) { return table->initNode(size, isSubView, viewType, title, gate); });
}

bool LetterListTableNode::initNode(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                   const std::string& title, bool gate) {
    rebuildsOnEnter = false;
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

void LetterListTableNode::rebuildScrollView() {
    // The marks must be complete before the base class rebuilds, as fillRow reads them with at(),
    // which throws for a missing entry. Clearing first keeps one mark per letter after repeated
    // rebuilds.
    _marks.clear();
    for (const std::string& letter : _letters) _marks.push_back(parents::hasRecording(letter) ? 1 : 0);
    ParentsTable::rebuildScrollView();
}

void LetterListTableNode::fillRow(int row, CVCellLayout* cell) {
    TracingModel* model = TracingModel::shared();
    if (row == kTopRow) {
        cell->updateCell(row, parents::tr("Mode"), CV_CellLayout_Type_Header);
    } else if (row == kModeRow) {
        parents::addValueLabel(cell, model->getLetterSoundModeName(model->getLetterSoundMode()));
        cell->setDelegate(this);
        cell->updateCell(row, parents::tr("Mode"), CV_CellLayout_Type_Selector);
    } else if (row == kLettersHeaderRow) {
        cell->updateCell(row, parents::tr("Customize"), CV_CellLayout_Type_Header);
    } else {
        // Turns the row into a list index: row 3 is letter 0 and row 10 is letter 7.
        const size_t letter = static_cast<size_t>(row - kFirstLetterRow);
        parents::addSoundIcon(cell, _marks.at(letter) == 1, CVDevice::shared()->getPadding());
        cell->setDelegate(this);
        cell->updateCell(row, _letters.at(letter), CV_CellLayout_Type_Selector);
    }
}

void LetterListTableNode::tagDidClick(CVCellLayout*, int row) {
    // The two header rows, 0 and 2, match neither branch, so touching them does nothing.
    if (row == kModeRow) {
        openModePane();
    } else if (row >= kFirstLetterRow) {
        editLetter(row - kFirstLetterRow);
    }
}

void LetterListTableNode::openModePane() {
    TracingModel* model = TracingModel::shared();
    std::vector<std::string> labels;
    // Labels are added in the order of the mode values, so a label's position in the pane is also
    // the mode it stands for. selectorPaneDid relies on this when it casts the index back.
    for (int mode = 0; mode < 3; ++mode) labels.push_back(model->getLetterSoundModeName(static_cast<PX_LetterSoundMode>(mode)));
    CVPaneList* pane = CVPaneList::create(_panelSize, parents::tr("Mode"), kModeRow,
                                          static_cast<unsigned long>(model->getLetterSoundMode()), labels, {},
                                          getViewType());
    if (!pane) return;
    pane->setPaneDelegate(this);
    parents::push(this, pane);
}

void LetterListTableNode::selectorPaneDid(unsigned long paneId, unsigned long index) {
    // The pane carries kModeRow as its id, so answers from another pane are ignored. The index is
    // unsigned and needs only the upper limit, which has to match the three labels made in
    // openModePane.
    if (paneId != kModeRow || index > 2) return;
    TracingModel::shared()->setLetterSoundMode(static_cast<PX_LetterSoundMode>(index));
}

void LetterListTableNode::editLetter(int index) {
    if (index < 0 || index >= static_cast<int>(_letters.size())) return;
    const std::string& letter = _letters[index];
    const std::string title = parents::fill("%s - %s", parents::tr("Letter Sounds"), letter);
    parents::push(this, LetterAudioViewNode::create(_panelSize, true, getViewType(), title, false, letter));
}
