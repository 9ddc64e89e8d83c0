/*
 * Runs the page for a list's name, with a delete button when the list already exists. initView
 * takes the given list or makes one the model does not know yet, rebuildIndex lays out the rows
 * for that mode, and typing gathers in _typedName. save() puts the name on the list, adds a new
 * list to the model, writes all lists to disk and notifies; didConfirmDeletion takes the list out
 * of the model instead.
 */
#include "parents/WordListEditViewNode.h"

#include "engine/render/FontGlyphs.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "model/WordListXMLHelper.h"
#include "parents/ParentsRows.h"
#include "platform/CVHelp.h"
#include "toolkit/CVLetterFilter.h"

WordListEditViewNode::~WordListEditViewNode() {
    if (_list) _list->release();
}

WordListEditViewNode* WordListEditViewNode::create(const engine::Size& size, bool isSubView,
                                                   CV_Scroll_View_Type viewType, const std::string& title, bool isNew,
                                                   WordList* list) {
    return engine::createWith<WordListEditViewNode>([&](WordListEditViewNode* page) {
        return page->initView(size, isSubView, viewType, title, isNew, list);
    });
}

bool WordListEditViewNode::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                    const std::string& title, bool isNew, WordList* list) {
    // A null list counts as new whatever the flag says, so getName() below is not called on null.
    _isNew = isNew || !list;
    rebuildsOnEnter = false;
    WordList* edited = _isNew ? WordList::create() : list;
    if (!edited) return false;
    // Retained before the old list is released, in case both are the same object. For a new list
    // this reference is the page's own hold on it until save() adds it to the model.
    edited->retain();
    if (_list) _list->release();
    _list = edited;
    _typedName = _isNew ? "" : _list->getName();
    if (!initAsSubViewAndType(size, isSubView, viewType, title, false)) return false;
    rebuildScrollView();
    return true;
}

void WordListEditViewNode::rebuildIndex() {
    // A new list has the rows 0 to 2 (top, name, footer), so rowCount is 3. An existing one adds a
    // second header at 2 and the delete row at 3, which moves the footer to 4 and gives 5.
    // kNeverRow lies beyond both counts, so comparisons with an absent row fail.
    _footerRow = _isNew ? 2 : 4;
    _secondHeaderRow = _isNew ? kNeverRow : 2;
    _deleteRow = _isNew ? kNeverRow : 3;
    rowCount = _footerRow + 1;
}

void WordListEditViewNode::fillRow(int row, CVCellLayout* cell) {
    std::string title;
    int kind = CV_CellLayout_Type_Plain;
    if (row == kTopRow) {
        kind = CV_CellLayout_Type_Header;
        parents::addButtonAtRight(cell, parents::tr("Save"), row, [this] { save(); });
    } else if (row == kNameRow) {
        parents::addTextField(cell, _typedName, parents::tr("List Name"), kNameLength, this, 10, row);
    } else if (row == _secondHeaderRow) {
        kind = CV_CellLayout_Type_Header;
    } else if (row == _deleteRow) {
        title = parents::tr("Delete");
        parents::addDeleteButton(
            cell, _deleteAsked, row,
            [this] {
                _deleteAsked = true;
                reload();
            },
            [this] { didConfirmDeletion(); });
    } else if (row == _footerRow) {
        kind = CV_CellLayout_Type_SmallGrey;
    }
    cell->updateCell(row, title, kind);
}

bool WordListEditViewNode::acceptsLetter(const std::string& letter) {
    return WordListXMLHelper::validateTitleCharacters(letter) && engine::fontHasGlyphs(letter);
}

std::string WordListEditViewNode::cleanName(const std::string& text) {
    return CVLetterFilter::filter(text, acceptsLetter);
}

void WordListEditViewNode::keyBoardDidWrite(CVKeyboard*, const std::string& text) {
    // Held by the page until "Save": leaving without it keeps the list's name.
    _typedName = cleanName(text);
}

bool WordListEditViewNode::validateChar(CVKeyboard*, const std::string& text) { return acceptsLetter(text); }

void WordListEditViewNode::save() {
    TracingModel* model = TracingModel::shared();
    std::string name = CVHelp::trim(_typedName);
    // A name that is empty or only spaces is replaced by the translated "List Name", so a list is
    // not saved without a title.
    if (name.empty()) name = parents::tr("List Name");
    // The users of the list find it again by its new name.
    if (_isNew) _list->setName(name);
    else model->renameWordList(_list, name);
    if (_isNew) {
        model->getWordLists().pushBack(_list);
        _isNew = false;  // a second "Save" must not add it twice
    }
    model->saveWordListsOnDisk();
    model->notifyEvent(3);
    back(false);
}

void WordListEditViewNode::didConfirmDeletion() {
    _deleteAsked = false;
    TracingModel* model = TracingModel::shared();
    // The page's own reference keeps _list valid even if the model lets go of it here.
    model->removeWordList(_list);
    model->saveWordListsOnDisk();
    model->notifyEvent(3);
    // Dismisses instead of going back one page: the words page that opens this one shows the very
    // list that was just removed.
    dismiss();
}
