/*
 * Runs the page that edits one word: a text field, an audio control and a top row of buttons. One
 * of two init methods fixes the mode, an index into the list or a new word, and hands the shared
 * recorder its key. Typed text is cleaned into _word and stays on the page; the page changes the
 * list only in updateWordList, reached from "Save", and in didConfirmDeletion. Both then write the
 * lists to disk, notify through the model and go back.
 */
#include "parents/WordEditViewNode.h"

#include "engine/base/Log.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "parents/ParentsRows.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVHelpAudio.h"
#include "toolkit/CVButton.h"

WordEditViewNode::~WordEditViewNode() {
    if (_list) _list->release();
}

// The title and gate parameters are unnamed because they are not used: the init method sets its
// own title and passes false as the gate.
WordEditViewNode* WordEditViewNode::createWithIndexAndWordList(const engine::Size& size, bool isSubView,
                                                               CV_Scroll_View_Type viewType, const std::string&, bool,
                                                               int index, WordList* list) {
    return engine::createWith<WordEditViewNode>([&](WordEditViewNode* page) {
        return page->initWithIndexAndWordList(size, isSubView, viewType, index, list);
    });
}

WordEditViewNode* WordEditViewNode::createForNewWithWordList(const engine::Size& size, bool isSubView,
                                                             CV_Scroll_View_Type viewType, const std::string&, bool,
                                                             WordList* list) {
    return engine::createWith<WordEditViewNode>(
        [&](WordEditViewNode* page) { return page->initForNewWithWordList(size, isSubView, viewType, list); });
}

bool WordEditViewNode::setList(WordList* list) {
    if (!list) return false;
    // Retaining before releasing matters when the list passed in is the one already held: the
    // other order could drop its last reference in between.
    list->retain();
    if (_list) _list->release();
    _list = list;
    return true;
}

bool WordEditViewNode::initWithIndexAndWordList(const engine::Size& size, bool isSubView,
                                                CV_Scroll_View_Type viewType, int index, WordList* list) {
    // setList comes first so that null is refused before list->wordCount() is called. A list of 3
    // words accepts the indexes 0 to 2; if the index fails, the list is already retained and the
    // destructor gives it back.
    if (!setList(list) || index < 0 || index >= static_cast<int>(list->wordCount())) return false;
    _index = index;
    _word = list->getWords()[index];
    CVAudioRecordHelper::shared()->updateContext(_word, "");
    return initAsSubViewAndType(size, isSubView, viewType, parents::tr("Edit Word"), false);
}

bool WordEditViewNode::initForNewWithWordList(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                              WordList* list) {
    if (!setList(list)) return false;
    _index = kNewIndex;
    _isNew = true;
    // The word has no text to name its recording by yet, so the recorder works under the temporary
    // key until updateWordList copies the file.
    CVAudioRecordHelper::shared()->updateContext(kTempKey, "");
    return initAsSubViewAndType(size, isSubView, viewType,
                                parents::fill(parents::tr("Add Word to List \"%s\""), list->getName()), false);
}

float WordEditViewNode::heightForRowAtIndex(long index) {
    if (index == kAudioRow) return 2.4f * CVDevice::shared()->getCellHeight();
    return CVScrollNode::heightForRowAtIndex(index);
}

void WordEditViewNode::addTopButtons(CVCellLayout* cell) {
    CVButton* first = nullptr;
    if (_isNew) {
        first = parents::addButtonAtRight(cell, parents::tr("Cancel"), kTopRow, [this] { back(false); });
    } else {
        first = parents::addDeleteButton(
            cell, _deleteAsked, kTopRow,
            [this] {
                // The flag must be set before the reload, which builds the button again from it.
                // Text typed so far survives, because the field is filled from _word.
                _deleteAsked = true;
                reload();
            },
            [this] { didConfirmDeletion(); });
    }
    if (!first) return;
    CVButton* save = CVButton::buttonWithTitle(parents::tr("Save"), CV_BT_Type_Default);
    if (!save) return;
    // This is not the button's own size: it adds twice the first button's width and one padding,
    // to leave room for that button at the right. With widths of 80 and 60 and a padding of 10 the
    // width passed is 230.
    const engine::Size width(2 * first->getContentSize().width + CVDevice::shared()->getPadding() +
                                 save->getContentSize().width,
                             save->getContentSize().height);
    save->setPosition(CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), width));
    parents::onTouchEnded(save, [this] { updateWordList(); });
    cell->addChild(save, 1, kTopRow);
}

void WordEditViewNode::fillRow(int row, CVCellLayout* cell) {
    std::string title;
    int kind = CV_CellLayout_Type_Plain;
    switch (row) {
        case kTopRow:
            title = parents::tr("Word");
            kind = CV_CellLayout_Type_Header;
            addTopButtons(cell);
            break;
        case kWordRow:
            parents::addTextField(cell, _word, parents::tr("Word"), TracingModel::shared()->getMaxCharactersForWord(),
                                  this, 10, engine::Node::INVALID_TAG);
            break;
        case kNoteRow:
            title = parents::tr(
                "NOTE: Limited to 20 characters; too long word may not be usable because of the limited screen width");
            kind = CV_CellLayout_Type_SmallGrey;
            break;
        case kAudioHeaderRow:
            title = parents::tr("Audio (optional)");
            kind = CV_CellLayout_Type_Header;
            break;
        case kAudioRow: {
            // The key of an existing word is read from the list, not from _word, so unsaved typing
            // does not point the audio control at another recording.
            const std::string key = _isNew ? kTempKey : _list->getWords().at(static_cast<size_t>(_index));
            if (CVAudioControl* control = CVAudioControl::create(key, CV_Audio_File_Type_Sound,
                                                                 cell->getContentSize())) {
                control->delegate = this;
                cell->addChild(control, 1, 0);
            }
            break;
        }
        default: kind = CV_CellLayout_Type_SmallGrey; break;
    }
    cell->updateCell(row, title, kind);
}

std::string WordEditViewNode::cleanWord(const std::string& text) {
    std::string kept;
    for (const std::string& letter : CVHelp::lettersOfWord(text)) {
        if (letter.empty() || WordList::validateWord(letter, false)) kept += letter;
    }
    // Trimming comes last, so that a space left at either end by a dropped character goes too.
    return CVHelp::trim(kept);
}

std::string WordEditViewNode::fileNameForWord(const std::string& word) {
    // Words that differ only in case share one recording name: "Cat" and "cat" both give "cat".
    return CVFileHelper::replaceAccents(CVHelp::toLower(word));
}

void WordEditViewNode::keyBoardDidWrite(CVKeyboard*, const std::string& text) { _word = cleanWord(text); }

bool WordEditViewNode::validateChar(CVKeyboard*, const std::string& text) {
    return CVHelp::isEmptyString(text) || WordList::validateWord(text, false);
}

void WordEditViewNode::newRecordByAudioControl(CVAudioControl*) {
    // An existing word records under its own key, so only a new word has a file to copy on "Save".
    if (_isNew) _newRecording = true;
}

void WordEditViewNode::updateWordList() {
    // The text must be final before the file name is derived from it: "Cat " becomes "Cat" and its
    // recording "cat". If nothing is left after trimming, the page goes back and the list stays as
    // it was.
    _word = CVHelp::trim(_word);
    if (!_word.empty() && _list) {
        if (_newRecording) {
            const std::string target = CVHelpAudio::userPathForFile(fileNameForWord(_word));
            // A failed copy is only logged; the word is still added, without stopping the save.
            if (!CVAudioRecordHelper::shared()->copyCurrentBaseUserFileTo(target))
                engine::log("CVError::WordEditViewNode::didDone error while moving new file");
        }
        if (_isNew) {
            _list->addWord(_word);
        } else {
            std::vector<std::string> words = _list->getWords();
            if (_index >= 0 && _index < static_cast<int>(words.size())) words[_index] = _word;
            _list->setWords(words);
        }
        TracingModel* model = TracingModel::shared();
        model->saveWordListsOnDisk();
        model->notifyEvent(3);
    }
    back(false);
}

void WordEditViewNode::didConfirmDeletion() {
    if (!_list) return;
    std::vector<std::string> words = _list->getWords();
    // Erases by position, not by text, so the same word elsewhere in the list stays.
    if (_index >= 0 && _index < static_cast<int>(words.size())) words.erase(words.begin() + _index);
    _list->setWords(words);
    TracingModel* model = TracingModel::shared();
    model->saveWordListsOnDisk();
    model->notifyEvent(3);
    back(false);
}
