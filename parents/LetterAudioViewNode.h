#pragma once

#include <string>

#include "toolkit/CVAudioControl.h"
#include "toolkit/CVCellLayout.h"
#include "parents/ParentsTable.h"

// The two recordings of one letter: the sound said when the letter is first
// shown (replaces the built-in one) and the optional one played while its
// model is written.
class LetterAudioViewNode : public ParentsTable, public CVCellProtocol, public CVAudioControlDelegate {
public:
    static LetterAudioViewNode* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                       const std::string& title, bool gate, const std::string& letter);
    bool initNode(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate, const std::string& letter);

    void rebuildIndex() override { rowCount = 4; }
    float heightForRowAtIndex(long index) override;
    bool isFooterAtIndex(long) override { return false; }
    bool isHeaderAtIndex(long index) override { return index == 0 || index == 2; }
    void tagDidClick(CVCellLayout*, int) override {}
    void newRecordByAudioControl(CVAudioControl*) override {}

    const std::string& getLetter() const { return _letter; }

private:
    void fillRow(int row, CVCellLayout* cell) override;

    std::string _letter;
};
