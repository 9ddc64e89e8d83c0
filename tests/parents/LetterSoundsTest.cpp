/*
 * Checks the table of letters and digits against the model's letter sound mode and the recordings
 * in the user folder. The tests open the table in a modal, find its rows by index and call its
 * click and pane callbacks directly instead of sending touches. openTable() sets the pointer the
 * other helpers read, so it has to run before them, after any mode or file the first display
 * depends on.
 */
#include <algorithm>

#include "ParentsFixture.h"
#include "engine/scene/Sprite.h"
#include "parents/LetterAudioViewNode.h"
#include "parents/LetterListTableNode.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVHelpAudio.h"
#include "toolkit/CVAudioControl.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVPaneList.h"

namespace {

class LetterSoundsTest : public ParentsTest {
protected:
    LetterListTableNode* openTable() {
        table = LetterListTableNode::create(tableSize(), false, CV_Scroll_View_Type_Title, "Letter Sounds", false);
        host(table);
        return table;
    }
    // Searches the table's own list, so the letter order isn't repeated here. An unknown letter
    // gives the row just past the last one, because std::find then returns end().
    int rowOf(const std::string& letter) const {
        const auto& letters = table->getLetters();
        return LetterListTableNode::kFirstLetterRow +
               static_cast<int>(std::find(letters.begin(), letters.end(), letter) - letters.begin());
    }
    // Scrolls to the row if it isn't built yet, as can happen with the digits far down. A missing
    // row or icon gives (1, 2, 3), which can't pass for the grey expected of an unrecorded letter.
    engine::Color3B iconColor(const std::string& letter) {
        auto* icon = child<engine::Sprite>(shownRow(table, rowOf(letter)), 112);
        return icon ? icon->getColor() : engine::Color3B(1, 2, 3);
    }
    std::string modeText() {
        auto* label = child<engine::Label>(row(table, LetterListTableNode::kModeRow), 636010);
        return label ? label->getString() : "<none>";
    }

    LetterListTableNode* table = nullptr;
};

TEST_F(LetterSoundsTest, ThirtyNineRowsTheModeThenEveryLetterAndDigit) {
    openTable();
    // 3 rows ahead of the letters + 26 letters + 10 digits = 39.
    ASSERT_EQ(table->getRowCount(), 39);
    std::vector<std::string> expected{tr("Mode"), tr("Mode"), tr("Customize")};
    for (char c = 'a'; c <= 'z'; ++c) expected.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) expected.emplace_back(1, c);
    EXPECT_EQ(titles(table), expected);
    EXPECT_EQ(kinds(table)[0], 0);
    EXPECT_EQ(kinds(table)[2], 0);
    EXPECT_EQ(kinds(table)[3], 7);
}

TEST_F(LetterSoundsTest, TheModePaneMarksTheModeAndAChoiceIsStoredAndShown) {
    model->setLetterSoundMode(PX_LetterSoundMode_NameAndPhonic);
    openTable();
    EXPECT_EQ(modeText(), tr("Letter Name") + " + " + tr("Phonic"));
    table->tagDidClick(row(table, 1), 1);
    auto* pane = dynamic_cast<CVPaneList*>(topPage(table));
    ASSERT_NE(pane, nullptr);
    // The stored mode, name and phonic together, sits at index 0; choosing index 1 below stores 1
    // and shows phonic alone.
    EXPECT_EQ(pane->getSelectedIndex(), 0u);
    EXPECT_EQ(pane->getItemCount(), 3u);
    table->selectorPaneDid(LetterListTableNode::kModeRow, 1);
    EXPECT_EQ(model->getIntInternalTracingSetting("letterSoundMode"), 1);
    table->back(true);
    EXPECT_EQ(modeText(), tr("Phonic"));
}

TEST_F(LetterSoundsTest, ALetterPageIsTitledWithTheLetterAndHoldsBothRecordings) {
    openTable();
    table->tagDidClick(row(table, rowOf("b")), rowOf("b"));
    auto* page = dynamic_cast<LetterAudioViewNode*>(topPage(table));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getTitle(), tr("Letter Sounds") + " - b");
    EXPECT_EQ(CVAudioRecordHelper::shared()->getWord(), "b");
    ASSERT_EQ(page->getRowCount(), 4);
    EXPECT_EQ(titles(page)[0], "Audio Played when the letter \"b\" is first displayed ");
    EXPECT_EQ(titles(page)[2], "Audio Played while the letter \"b\" model is being written (optional)");
    // Rows 0 and 2 carry the captions, rows 1 and 3 the controls, tagged 0 for the sound and 1 for
    // the description.
    auto* sound = child<CVAudioControl>(row(page, 1), 0);
    auto* description = child<CVAudioControl>(row(page, 3), 1);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(sound->getKind(), CV_Audio_File_Type_Sound);
    EXPECT_EQ(description->getKind(), CV_Audio_File_Type_Description);
    EXPECT_FLOAT_EQ(page->heightForRowAtIndex(1), 2.4f * device()->getCellHeight());
}

TEST_F(LetterSoundsTest, TheIconIsBlueOnceASoundIsRecordedAndGreyAgainWithout) {
    // Either recording is enough for blue: "c" gets only the sound, "7" only the description.
    writeUserFile(CVHelpAudio::soundFileForName("c", false), "rec");
    writeUserFile(CVHelpAudio::soundFileForName("7_description", false), "rec");
    openTable();
    EXPECT_EQ(iconColor("c"), CV_MAIN_UI_COLOR);
    EXPECT_EQ(iconColor("7"), CV_MAIN_UI_COLOR);
    EXPECT_EQ(iconColor("d"), engine::Color3B(90, 90, 90));

    std::filesystem::remove(userDir + CVHelpAudio::soundFileForName("c", false));
    table->back(true);
    EXPECT_EQ(iconColor("c"), engine::Color3B(90, 90, 90));
}

}  // namespace
