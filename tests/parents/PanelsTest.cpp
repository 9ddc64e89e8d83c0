/*
 * Checks that the listed panel kinds can be made by the factory once registerParentsPanels() has
 * run, and that the text helpers fill placeholders and shorten by letters. The panel test takes
 * its table size from the fixture; the text test is a plain TEST because it works on strings
 * alone.
 */
#include "ParentsFixture.h"
#include "parents/ParentsPanels.h"
#include "parents/ParentsRows.h"
#include "parents/SettingsNode.h"
#include "parents/WordListTableNode.h"
#include "toolkit/PanelFactory.h"

namespace {

using PanelsTest = ParentsTest;

TEST_F(PanelsTest, EveryParentsPanelIsMadeThroughTheFactory) {
    registerParentsPanels();
    PanelArgs args;
    args.size = tableSize();
    args.title = "Panel";
    for (PanelKind kind : {PanelKind::ParentsMenu, PanelKind::UsersList, PanelKind::Settings,
                           PanelKind::WorksheetWordLists, PanelKind::WordLists, PanelKind::Marketing,
                           PanelKind::LetterSounds, PanelKind::PlayMode, PanelKind::TracingOptions}) {
        engine::Node* panel = PanelFactory::make(kind, args);
        EXPECT_NE(panel, nullptr) << PanelFactory::kindName(kind);
    }
    EXPECT_NE(dynamic_cast<SettingsNode*>(PanelFactory::make(PanelKind::Settings, args)), nullptr);
    // Both word list kinds give the same class, so the mode is what tells them apart.
    auto* worksheets = dynamic_cast<WordListTableNode*>(PanelFactory::make(PanelKind::WorksheetWordLists, args));
    ASSERT_NE(worksheets, nullptr);
    EXPECT_EQ(worksheets->getMode(), WordListTableNode::kModeWorksheet);
    EXPECT_EQ(dynamic_cast<WordListTableNode*>(PanelFactory::make(PanelKind::WordLists, args))->getMode(),
              WordListTableNode::kModeMenu);
}

TEST(ParentsTextsTest, TranslatedTextsAreFilledWithoutPrintf) {
    struct Case {
        std::string format;
        std::string filled;
    };
    const Case cases[] = {
        {"Add Word to List \"%s\"", "Add Word to List \"x\""},
        {"%d %s %n%s", "%d x %n%s"},  // a damaged table: only the first %s is filled
        {"no placeholder", "no placeholder"},
    };
    for (const Case& c : cases) EXPECT_EQ(parents::fill(c.format, "x"), c.filled) << c.format;
    // A value that itself reads %s stays in the result as plain text.
    EXPECT_EQ(parents::fill("%s - %s", "Letter Sounds", "%s"), "Letter Sounds - %s");
    // The limit counts letters, not bytes: é takes two bytes in UTF-8, yet three of the five
    // remain before the dots. A text of exactly 3 letters fits and gets no dots.
    EXPECT_EQ(parents::cutToLetters("ééééé", 3), "ééé...");
    EXPECT_EQ(parents::cutToLetters("ééé", 3), "ééé");
}

}  // namespace
