/*
 * Declares a page whose rows are fixed by an enum and whose state is a position in a list, the
 * text typed so far and a few flags. The static create methods choose between editing and adding.
 * From then on the keyboard and audio callbacks touch only the page's own fields, until
 * updateWordList or didConfirmDeletion carries the result into the list.
 */
#pragma once

#include "toolkit/CVAudioControl.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "parents/ParentsTable.h"

class WordList;

// Adds a word to a list, or changes or deletes one, with an optional
// recording; a new word records under a temporary key that is moved to the
// word's own file on "Save".
class WordEditViewNode : public ParentsTable,
                         public CVCellProtocol,
                         public CVKeyboardProtocol,
                         public CVAudioControlDelegate {
public:
    static constexpr const char* kTempKey = "NewWordTempKeyFile";
    // Placeholder position of a new word; the mode itself is read from _isNew, not from this
    // value.
    static constexpr int kNewIndex = 9999;
    // The values are the row numbers from top to bottom, so kRowCount must stay last: six rows
    // precede it, which makes it 6, the count rebuildIndex reports.
    enum Row { kTopRow, kWordRow, kNoteRow, kAudioHeaderRow, kAudioRow, kFooterRow, kRowCount };

    ~WordEditViewNode() override;

    static WordEditViewNode* createWithIndexAndWordList(const engine::Size& size, bool isSubView,
                                                        CV_Scroll_View_Type viewType, const std::string& title,
                                                        bool gate, int index, WordList* list);
    static WordEditViewNode* createForNewWithWordList(const engine::Size& size, bool isSubView,
                                                      CV_Scroll_View_Type viewType, const std::string& title,
                                                      bool gate, WordList* list);
    bool initWithIndexAndWordList(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, int index,
                                  WordList* list);
    bool initForNewWithWordList(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                WordList* list);

    void rebuildIndex() override { rowCount = kRowCount; }
    float heightForRowAtIndex(long index) override;
    bool isHeaderAtIndex(long index) override { return index == kTopRow || index == kAudioHeaderRow; }
    bool isFooterAtIndex(long index) override { return index == kNoteRow || index == kFooterRow; }
    void tagDidClick(CVCellLayout*, int) override {}

    void keyBoardDidWrite(CVKeyboard* field, const std::string& text) override;
    bool validateChar(CVKeyboard* field, const std::string& text) override;
    // Passes the text through unchanged; characters a word may not hold are dropped in
    // keyBoardDidWrite.
    std::string cleanedChar(CVKeyboard*, const std::string& text) override { return text; }
    void newRecordByAudioControl(CVAudioControl* control) override;

    void updateWordList();
    void didConfirmDeletion();

    // The letters of the text that are valid word letters, trimmed.
    static std::string cleanWord(const std::string& text);
    // The recording file name of a word: lower case, without accents.
    static std::string fileNameForWord(const std::string& word);
    const std::string& getWord() const { return _word; }
    bool isNew() const { return _isNew; }
    bool hasNewRecording() const { return _newRecording; }

private:
    bool setList(WordList* list);
    void fillRow(int row, CVCellLayout* cell) override;
    void addTopButtons(CVCellLayout* cell);

    int _index = kNewIndex;
    // Set by the first touch on the delete button and kept for the life of the page.
    bool _deleteAsked = false;
    bool _isNew = false;
    bool _newRecording = false;
    // Working copy of the word; it differs from the list's entry until "Save".
    std::string _word;
    WordList* _list = nullptr;  // retained
};
