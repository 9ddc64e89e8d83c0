/*
 * Lays out one letter's page as two pairs of rows, each a header with an audio control below it.
 * The letter is stored and given to the shared recording helper before the base init runs, and
 * fillRow later uses it for both the header texts and the controls. The page acts as the controls'
 * delegate but does nothing when a new recording arrives.
 */
#include "parents/LetterAudioViewNode.h"

#include "parents/ParentsRows.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVDevice.h"

LetterAudioViewNode* LetterAudioViewNode::create(const engine::Size& size, bool isSubView,
                                                 CV_Scroll_View_Type viewType, const std::string& title, bool gate,
                                                 const std::string& letter) {
    return engine::createWith<LetterAudioViewNode>([&](LetterAudioViewNode* page) {
        return page->initNode(size, isSubView, viewType, title, gate, letter);
    });
}

bool LetterAudioViewNode::initNode(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                   const std::string& title, bool gate, const std::string& letter) {
    _letter = letter;
    // The helper is shared between pages, so it is pointed at this letter before any control of
    // this page is made.
    CVAudioRecordHelper::shared()->updateContext(letter, "");
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

float LetterAudioViewNode::heightForRowAtIndex(long index) {
    if (isHeaderAtIndex(index)) return CVDevice::shared()->getCellHeaderHeight();
    return 2.4f * CVDevice::shared()->getCellHeight();
}

void LetterAudioViewNode::fillRow(int row, CVCellLayout* cell) {
    if (row == 0 || row == 2) {
        const char* key = row == 0 ? "Audio Played when the letter \"%s\" is first displayed "
                                   : "Audio Played while the letter \"%s\" model is being written (optional)";
        cell->updateCell(row, parents::fill(parents::tr(key), _letter), CV_CellLayout_Type_Header);
        return;
    }
    // Row 1 holds the sound and row 3 the description; their controls get the child tags 0 and 1.
    const int kind = row == 1 ? CV_Audio_File_Type_Sound : CV_Audio_File_Type_Description;
    // If no control can be made, the row is still laid out, just empty.
    if (CVAudioControl* control = CVAudioControl::create(_letter, kind, cell->getContentSize())) {
        control->delegate = this;
        cell->addChild(control, 1, row == 1 ? 0 : 1);
    }
    cell->updateCell(row, "", CV_CellLayout_Type_Plain);
}
