/*
 * Exercises the parents' word list pages: the table of lists, the view of one list's words, and
 * the editors for a list and for a word. The table is hosted first, a list's view opens on top of
 * it and an editor on top of that, so the helpers take the topmost page and cast it to the type
 * they expect. The fixture empties the model's lists before each test, which keeps row numbers
 * predictable. Checks look at the model, at the page left behind, at the events the listener
 * counted and, after startModel(), at what was written to disk.
 */
#include "ParentsFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "menus/ScreenParts.h"
#include "model/WordList.h"
#include "parents/WordEditViewNode.h"
#include "parents/WordListEditViewNode.h"
#include "parents/WordListTableNode.h"
#include "parents/WordsListViewNode.h"
#include "platform/AppMapper.h"
#include "reports/ProfilesReports.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelpAudio.h"
#include "platform/CVNotification.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/PanelFactory.h"

namespace {

// Has to match the tag the list view gives its icon, or iconColor() finds nothing.
constexpr int kSoundIconTag = 112;

class WordListsTest : public ParentsTest {
protected:
    void SetUp() override {
        ParentsTest::SetUp();
        // Comes after the base set-up, which provides the model. With no lists left, the first one
        // a test adds lands in table row 3.
        model->getWordLists().clear();
    }
    void TearDown() override {
        // Makers are registered on the factory itself and would outlive the test, while the lambda
        // set by a test refers to that test's local variables. An empty maker removes it.
        PanelFactory::setMaker(PanelKind::WorksheetBuilder, {});
        ParentsTest::TearDown();
    }
    // Changes the model in memory only. A test that restarts the model must first save through an
    // editor or call saveWordListsOnDisk(), or the list is lost.
    WordList* addList(const std::string& name, const std::vector<std::string>& words = {}) {
        WordList* list = WordList::create();
        list->setName(name);
        list->setWords(words);
        model->getWordLists().pushBack(list);
        return list;
    }
    WordListTableNode* openTable(int mode = WordListTableNode::kModeMenu) {
        table = WordListTableNode::create(tableSize(), false, CV_Scroll_View_Type_Title, "Choose Word List", false, mode);
        host(table);
        return table;
    }
    // Looks from the table upwards and gives null when the topmost page has another type. The
    // table must have been opened.
    template <class Page>
    Page* top() {
        return dynamic_cast<Page*>(topPage(table));
    }
    // As in the user tests, the button's tag equals its row number, and the parameter hides the
    // method row().
    static CVButton* button(CVScrollNode* page, int row) { return child<CVButton>(ParentsTest::row(page, row), row); }
    static std::vector<std::string> names(TracingModel* model) {
        std::vector<std::string> found;
        for (WordList* list : model->getWordLists()) found.push_back(list->getName());
        return found;
    }
    static engine::Color3B iconColor(CVScrollNode* page, int row) {
        auto* icon = child<engine::Sprite>(ParentsTest::row(page, row), kSoundIconTag);
        // A missing icon yields an odd colour to compare with, so the test reports a mismatch and
        // does not reach through a null pointer.
        return icon ? icon->getColor() : engine::Color3B(1, 2, 3);
    }
    WordsListViewNode* openList(WordList* list) {
        openTable();
        // Three rows come before the lists, so the list with index 1 is in row 4. The list must
        // already be in the model, because its index decides the row.
        table->loadChildWordsList(3 + static_cast<int>(model->getWordLists().getIndex(list)), list);
        return top<WordsListViewNode>();
    }

    // The rename-or-delete page of the list a list view shows.
    WordListEditViewNode* openRenamePage(WordsListViewNode* view) {
        // Passes null on, so the failure appears at the caller's assertion on the editor.
        if (!view) return nullptr;
        view->loadRenameDeleteList();
        return dynamic_cast<WordListEditViewNode*>(topPage(view));
    }

    // Null at the start of each test, since the framework builds a new fixture for each; one test
    // uses that to open the table only once.
    WordListTableNode* table = nullptr;
};

TEST_F(WordListsTest, WithoutListsTheTableHasSevenRows) {
    openTable();
    // This is the layout other tests count on: Import/Export in row 0, "New List" in 1, the lists
    // or this notice from 3, and the child lock after another blank row.
    EXPECT_EQ(titles(table), (std::vector<std::string>{"", "New List", "", "No Word List Defined - Tap here to create one.",
                                                       "", "Child lock this dialog", ""}));
    EXPECT_EQ(kinds(table), (std::vector<int>{0, 7, 0, 3, 0, 3, 2}));
    // The notice acts like "New List": tapping it opens the editor of a new list, which has 3 rows
    // against 5 for an existing one.
    table->tagDidClick(row(table, 3), 3);
    auto* editor = top<WordListEditViewNode>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getRowCount(), 3);
}

TEST_F(WordListsTest, TwoListsGiveEightRowsInTheModelsOrder) {
    addList("Animals");
    addList("Colours");
    openTable();
    // One more than with no lists: the first list takes the place of the notice and the second
    // pushes the rest down, so the child lock moves from row 5 to row 6.
    ASSERT_EQ(table->getRowCount(), 8);
    EXPECT_EQ(titles(table)[3], "Animals");
    EXPECT_EQ(titles(table)[4], "Colours");
    EXPECT_EQ(titles(table)[6], "Child lock this dialog");
    EXPECT_EQ(childrenOf<CVButton>(row(table, 3)).size(), 2u);
}

TEST_F(WordListsTest, NamesAreCutAtTwentyLettersInPortraitOnly) {
    struct Case {
        std::string name;
        bool portrait;
        std::string shown;
    };
    // Each "é" takes two bytes in UTF-8, so a cut after 20 bytes would leave 10 letters. The
    // expected text has 20, which shows that letters are counted.
    const std::string accented = "éééééééééééééééééééééééé";  // 24 letters
    // The limit itself is allowed: 20 letters stay whole, and 25 become 20 and three dots, though
    // only in portrait.
    const Case cases[] = {
        {std::string(25, 'a'), true, std::string(20, 'a') + "..."},
        {std::string(25, 'a'), false, std::string(25, 'a')},
        {std::string(20, 'b'), true, std::string(20, 'b')},
        {accented, true, "éééééééééééééééééééé..."},
    };
    for (const Case& c : cases) {
        model->getWordLists().clear();
        addList(c.name);
        // The frame is set before the table is built, so the titles are made for this orientation.
        setFrame(c.portrait ? 768 : 1024, c.portrait ? 1024 : 768);
        openTable();
        EXPECT_EQ(titles(table)[3], c.shown) << c.name << (c.portrait ? " portrait" : " landscape");
    }
}

TEST_F(WordListsTest, ExportAndImportOnlyInTheMenuMode) {
    openTable(WordListTableNode::kModeMenu);
    EXPECT_NE(row(table, 0)->getChildByTag(WordListTableNode::kExportTag), nullptr);
    EXPECT_NE(row(table, 0)->getChildByTag(WordListTableNode::kImportTag), nullptr);
    openTable(WordListTableNode::kModeWorksheet);
    EXPECT_EQ(row(table, 0)->getChildByTag(WordListTableNode::kExportTag), nullptr);
    EXPECT_EQ(row(table, 0)->getChildByTag(WordListTableNode::kImportTag), nullptr);
}

TEST_F(WordListsTest, ExportOpensTheExportPanelOfTheReportsArea) {
    PanelArgs asked;
    int made = 0;
    // Records what was asked for and returns no panel, so the test checks the request without
    // building the export page.
    PanelFactory::setMaker(PanelKind::ExportImport, [&](const PanelArgs& args) -> engine::Node* {
        asked = args;
        ++made;
        return nullptr;
    });
    openTable(WordListTableNode::kModeMenu);
    tapCentre(row(table, 0)->getChildByTag(WordListTableNode::kExportTag));
    // Must be undone here: the lambda refers to the two locals above, and TearDown() resets only
    // the worksheet maker.
    PanelFactory::setMaker(PanelKind::ExportImport, {});
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(asked.isSubView);
    EXPECT_EQ(asked.title, "Export");
    // The page asked for is as large as the panel it opens in.
    EXPECT_EQ(asked.size, table->getPanelSize());
}

TEST_F(WordListsTest, TheChildLockOfEachModeIsWrittenAtOnce) {
    for (int mode : {WordListTableNode::kModeMenu, WordListTableNode::kModeWorksheet}) {
        const char* key = WordListTableNode::lockKeyForMode(mode);
        // Read before the click, so the test holds whichever way the setting starts.
        const bool before = model->getBoolInternalTracingSetting(key);
        openTable(mode);
        // Without any list the child lock is in row 5. No save follows, so the click alone must
        // change both the setting and the check box.
        table->tagDidClick(row(table, 5), 5);
        EXPECT_EQ(model->getBoolInternalTracingSetting(key), !before) << key;
        EXPECT_EQ(child<engine::ui::CheckBox>(row(table, 5), 5)->isSelected(), !before);
    }
    // Written out as plain values: a changed key would still pass the loop above, which asks for
    // the key itself, but it fails here.
    EXPECT_STREQ(WordListTableNode::lockKeyForMode(3), "LockWordLists");
    EXPECT_STREQ(WordListTableNode::lockKeyForMode(4), "worksheetChildLock");
}

TEST_F(WordListsTest, SelectUsesTheListInMenuModeAndOpensItsWorksheetsOtherwise) {
    addList("Animals");
    WordList* colours = addList("Colours");
    openTable(WordListTableNode::kModeMenu);
    listener->events.clear();
    // Menu mode makes the list current, sends event 3 once and closes the panel, which takes time;
    // hence the advance before the last check.
    WordListTableNode::useList(table, colours, WordListTableNode::kModeMenu);
    EXPECT_EQ(model->getCurrentWordList(), colours);
    EXPECT_EQ(listener->count(3), 1);
    advance(1.0);
    EXPECT_FALSE(modalShown()) << "the panel closes";

    std::string asked;
    // Notes which list the worksheet page was requested for and builds nothing.
    PanelFactory::setMaker(PanelKind::WorksheetBuilder, [&](const PanelArgs& args) -> engine::Node* {
        asked = args.name;
        return nullptr;
    });
    openTable(WordListTableNode::kModeWorksheet);
    engine::LogCapture quiet;
    // Row 4 is the second list, "Colours", and the second button in its row is the one that
    // selects it.
    tapCentre(childrenOf<CVButton>(row(table, 4)).at(1));
    EXPECT_EQ(asked, "Colours");
}

TEST_F(WordListsTest, AnEmptyListViewOffersToAddAWord) {
    WordList* list = addList("Empty");
    WordsListViewNode* view = openList(list);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(titles(view), (std::vector<std::string>{"", "", "No Word in the list - Tap Here to add one.", ""}));
    // Words start in row 2, so the notice sits where the first word would be, and tapping it opens
    // the editor for a new one.
    view->tagDidClick(row(view, 2), 2);
    auto* editor = top<WordEditViewNode>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isNew());
    EXPECT_EQ(editor->getTitle(), "Add Word to List \"Empty\"");
}

TEST_F(WordListsTest, TheSoundIconIsBlueForAWordOrDescriptionRecordingAndGreyOtherwise) {
    WordList* list = addList("Sounds", {"Chat", "lune", "mer"});
    // The word is "Chat" but the file is made for "chat", so the search must not depend on case.
    // "lune" gets only a description and "mer" nothing, hence the marks 1, 1, 0.
    writeUserFile(CVHelpAudio::soundFileForName("chat", false), "rec");
    writeUserFile(CVHelpAudio::soundFileForName("lune_description", false), "rec");
    WordsListViewNode* view = openList(list);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getRecordingMarks(), (std::vector<int>{1, 1, 0}));
    // Marks count words from 0 while rows count from the top of the page: mark 0 belongs to row 2.
    EXPECT_EQ(iconColor(view, 2), CV_MAIN_UI_COLOR);
    EXPECT_EQ(iconColor(view, 3), CV_MAIN_UI_COLOR) << "a description recording alone";
    EXPECT_EQ(iconColor(view, 4), engine::Color3B(90, 90, 90));
}

TEST_F(WordListsTest, ANewListIsCleanedNamedAndAppendedOnSave) {
    addList("Animals");
    openTable();
    struct Case {
        std::string typed;
        std::string saved;
    };
    // Quotes, apostrophes, angle brackets and the ampersand are removed, and the spaces around the
    // ampersand end up as one. A name of nothing but spaces is replaced by "List Name".
    for (const Case& c : {Case{"My \"best\" <list> & 'co'", "My best list co"}, Case{"   ", "List Name"}}) {
        table->loadAddList();
        auto* editor = top<WordListEditViewNode>();
        ASSERT_NE(editor, nullptr);
        editor->keyBoardDidWrite(nullptr, c.typed);
        listener->events.clear();
        editor->save();
        advance(0.4);
        EXPECT_EQ(names(model).back(), c.saved) << c.typed;
        EXPECT_EQ(listener->count(3), 1);
        // The row of the last list: with two lists this is 3 + 2 - 1 = 4.
        EXPECT_EQ(titles(table)[3 + model->getWordLists().size() - 1], c.saved) << "shown at once";
    }
    startModel();
    // "Animals" was only added in memory, yet it survives the restart, so saving one list writes
    // them all.
    EXPECT_EQ(names(model), (std::vector<std::string>{"Animals", "My best list co", "List Name"}));
}

// A save adds a row: the page comes back showing its top rows (the add
// button, Import/Export) where they were, not scrolled under the title bar.
TEST_F(WordListsTest, AfterSavingANewListOrWordThePageStillShowsItsTop) {
    std::vector<std::string> words;
    for (int i = 0; i < 12; ++i) {
        words.push_back("word" + std::string(1, static_cast<char>('a' + i)));
        addList("List " + std::to_string(i));
    }
    WordList* list = addList("Long", words);
    // Distance from the upper edge of the visible area down to the top of row 0. It is 0 when they
    // meet and negative when the row has been scrolled up out of sight.
    auto topGap = [](CVScrollNode* page) {
        const engine::Rect view = worldBox(page->findScrollView());
        CVCellLayout* first = row(page, 0);
        // Far outside the tolerance of 1, so a page without a first row fails the check.
        return first ? view.getMaxY() - worldBox(first).getMaxY() : -1000.0f;
    };
    openTable();
    EXPECT_NEAR(topGap(table), 0, 1);
    table->loadAddList();
    auto* listEditor = top<WordListEditViewNode>();
    ASSERT_NE(listEditor, nullptr);
    listEditor->keyBoardDidWrite(nullptr, "Birds");
    listEditor->save();
    advance(0.4);
    // Makes sure the editor has gone and the table is on top again; the gap is then measured on
    // the page a parent sees.
    ASSERT_EQ(topPage(table), table);
    EXPECT_NEAR(topGap(table), 0, 1) << "the list table";

    WordsListViewNode* view = openList(list);
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(topGap(view), 0, 1);
    view->wordEditAsNewOne(true, -1);
    auto* wordEditor = dynamic_cast<WordEditViewNode*>(topPage(view));
    ASSERT_NE(wordEditor, nullptr);
    wordEditor->keyBoardDidWrite(nullptr, "owl");
    wordEditor->updateWordList();
    advance(0.4);
    ASSERT_EQ(topPage(view), view);
    // Twelve words from the set-up and the new "owl", so the row was really added before the
    // position is checked.
    EXPECT_EQ(list->wordCount(), 13u);
    EXPECT_NEAR(topGap(view), 0, 1) << "the list view";
}

TEST_F(WordListsTest, ATypedListNameIsKeptOnlyOnSave) {
    WordList* list = addList("Animals", {"cat"});
    WordsListViewNode* view = openList(list);
    ASSERT_NE(view, nullptr);
    view->loadRenameDeleteList();
    auto* editor = dynamic_cast<WordListEditViewNode*>(topPage(view));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getRowCount(), 5);
    editor->keyBoardDidWrite(nullptr, "Pets");
    // Leaves without saving, so the typed name must go with the page.
    editor->back(false);
    advance(0.4);
    EXPECT_EQ(list->getName(), "Animals") << "leaving without Save";

    view->loadRenameDeleteList();
    // A new editor is fetched, since the earlier one was left; its pointer must not be used again.
    editor = dynamic_cast<WordListEditViewNode*>(topPage(view));
    editor->keyBoardDidWrite(nullptr, "Pets");
    editor->save();
    EXPECT_EQ(list->getName(), "Pets");
    startModel();
    EXPECT_EQ(names(model), (std::vector<std::string>{"Pets"}));
}

TEST_F(WordListsTest, RenamingTheListInUseKeepsItInUseAcrossUsersAndARestart) {
    WordList* animals = addList("Animals", {"cat"});
    WordList* colours = addList("Colours", {"red"});
    // The list is in use when it is renamed, so the remembered choice has to follow from "Colours"
    // to "Hues".
    model->setCurrentWordList(colours);
    model->saveWordListsOnDisk();
    WordsListViewNode* view = openList(colours);
    view->loadRenameDeleteList();
    auto* editor = dynamic_cast<WordListEditViewNode*>(topPage(view));
    ASSERT_NE(editor, nullptr);
    editor->keyBoardDidWrite(nullptr, "Hues");
    editor->save();
    // Another user works with another list; back to the first user, then a restart.
    {
        engine::LogCapture quiet;
        AppMapper::addUserAndIsCurrentUser("Tom", true);
    }
    // The second user picks the other list and saves, so the checks below cannot pass merely
    // because "Hues" was the last list chosen.
    model->setCurrentWordList(animals);
    model->saveWordListsOnDisk();
    // "User 1" sorts after "Tom", so it is the last of two, at index 1. The assertion below
    // confirms that the right user was loaded.
    AppMapper::loadUser(static_cast<int>(AppMapper::getUsers().size()) - 1);
    ASSERT_EQ(model->getProfilesReports()->getCurrentUser(), "User 1");
    ASSERT_NE(model->getCurrentWordList(), nullptr);
    EXPECT_EQ(model->getCurrentWordList()->getName(), "Hues");
    startModel();
    ASSERT_NE(model->getCurrentWordList(), nullptr);
    EXPECT_EQ(model->getCurrentWordList()->getName(), "Hues");
}

TEST_F(WordListsTest, AfterARenameTheListViewIsTitledWithTheNewName) {
    WordsListViewNode* view = openList(addList("Colours", {"red"}));
    WordListEditViewNode* editor = openRenamePage(view);
    ASSERT_NE(editor, nullptr);
    editor->keyBoardDidWrite(nullptr, "Hues");
    editor->save();
    advance(0.4);
    // The view is the one opened before the rename, so it has to update both its stored title and
    // the label on screen.
    ASSERT_EQ(topPage(view), view);
    EXPECT_EQ(view->getTitle(), "Hues");
    engine::Label* shown = view->getTitleLabel("");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "Hues");
}

TEST_F(WordListsTest, TheFilesCurrentListMarkIsReadInBothForms) {
    struct Case {
        const char* mark;
        const char* inside;
    };
    // The mark may be an element inside the list or an attribute on it; each round writes one form
    // and leaves the other empty.
    for (const Case& c : {Case{"", "<currentWordList/>"}, Case{" currentWordList=\"true\"", ""}}) {
        writeUserFile("WordLists.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wordLists>\n") +
                                           "<wordList name=\"Animals\"><word name=\"cat\"/></wordList>\n" +
                                           "<wordList name=\"Colours\"" + c.mark + "><word name=\"red\"/>" + c.inside +
                                           "</wordList>\n</wordLists>\n");
        // Points the stored choice at a name the file does not contain, so the mark in the file
        // has to decide.
        model->setTracingSettingString("selectedWordList", "A list gone since");
        startModel();
        ASSERT_NE(model->getCurrentWordList(), nullptr);
        EXPECT_EQ(model->getCurrentWordList()->getName(), "Colours") << c.mark << c.inside;
    }
    model->saveWordListsOnDisk();
    // The last file read used the attribute, so this shows that saving turns it into the element
    // form.
    EXPECT_NE(readUserFile("WordLists.xml").find("<currentWordList/>"), std::string::npos) << "written as an element";
}

TEST_F(WordListsTest, TheNameFieldShowsWhatIsSaved) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The field shows "Zoo " with its last space after dropping the four-byte character; the space
    // goes only on saving. Two spaces typed together inside a name stay, as in "A  b".
    for (const Case& c : {Case{"My \"best\" <list> & 'co'", "My best list co"}, Case{"Zoo \xF0\x9F\xA6\x81", "Zoo "},
                          Case{"A&&  b", "A  b"}}) {
        // Only the first round opens the table; after each save the same table is used again.
        if (!table) openTable();
        table->loadAddList();
        auto* editor = top<WordListEditViewNode>();
        ASSERT_NE(editor, nullptr);
        expectFieldInsidePage(editor, 1);
        CVKeyboard* field = typeInto(editor, 1, c.typed);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getEditBox()->getText(), c.kept) << c.typed;
        editor->save();
        advance(0.4);
        EXPECT_EQ(names(model).back(), CVHelp::trim(c.kept)) << c.typed;
    }
}

TEST_F(WordListsTest, TheWordFieldRefusesWhatAWordCannotHold) {
    // The expected texts below are those for cursive letters, so the setting is checked first.
    ASSERT_TRUE(model->isCursive());
    struct Case {
        std::string typed;
        std::string kept;
    };
    const std::string letters25 = "abcdefghijklmnopqrstuvwxy";
    WordList* list = addList("Words");
    WordsListViewNode* view = openList(list);
    // "Élève" loses its accented capital but keeps the "è", 25 letters are cut to 20, and the
    // space inside "le chat" stays. "@#" leaves nothing, and then no word may be added.
    for (const Case& c : {Case{"\xC3\x89l\xC3\xA8ve", "l\xC3\xA8ve"}, Case{"abc!?", "abc"},
                          Case{letters25, letters25.substr(0, 20)}, Case{"@#", ""}, Case{"le chat", "le chat"}}) {
        view->wordEditAsNewOne(true, -1);
        auto* editor = dynamic_cast<WordEditViewNode*>(topPage(view));
        ASSERT_NE(editor, nullptr);
        CVKeyboard* field = typeInto(editor, 1, c.typed);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getEditBox()->getText(), c.kept) << c.typed;
        // Counted before saving, so the empty case can prove that nothing was added.
        const size_t before = list->wordCount();
        editor->updateWordList();
        advance(0.4);
        if (c.kept.empty()) {
            EXPECT_EQ(list->wordCount(), before) << c.typed;
        } else {
            EXPECT_EQ(list->getWords().back(), c.kept) << c.typed;
        }
    }
}

TEST_F(WordListsTest, DeletingAListTakesTwoPressesAndClosesThePanel) {
    addList("Animals");
    WordList* colours = addList("Colours");
    WordsListViewNode* view = openList(colours);
    view->loadRenameDeleteList();
    auto* editor = dynamic_cast<WordListEditViewNode*>(topPage(view));
    ASSERT_NE(editor, nullptr);
    // The first press only asks: the button turns into a warning and both lists are still there.
    tapCentre(button(editor, 3));
    EXPECT_TRUE(editor->isAskingToDelete());
    EXPECT_EQ(button(editor, 3)->getScheme(), CV_BT_Type_Warning);
    EXPECT_EQ(model->getWordLists().size(), 2u);
    // Cleared between the presses, so the single event counted below comes from the deletion
    // itself.
    listener->events.clear();
    tapCentre(button(editor, 3));
    // Names are compared, not pointers, because the model has let go of the deleted list.
    EXPECT_EQ(names(model), (std::vector<std::string>{"Animals"}));
    EXPECT_EQ(listener->count(3), 1);
    advance(1.0);
    EXPECT_FALSE(modalShown());
}

TEST_F(WordListsTest, TheWordEditorHeaderDependsOnTheWordBeingNew) {
    WordList* list = addList("Animals", {"cat"});
    WordsListViewNode* view = openList(list);
    view->wordEditAsNewOne(true, -1);
    auto* added = dynamic_cast<WordEditViewNode*>(topPage(view));
    ASSERT_NE(added, nullptr);
    // Collects the header's button texts in child order. Only the first differs: a new word can be
    // cancelled, an existing one deleted.
    std::vector<std::string> texts;
    for (CVButton* b : childrenOf<CVButton>(row(added, 0))) texts.push_back(b->getLabel()->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Cancel", "Save"}));
    // The same limit of 20 that the field test reaches by typing 25 letters.
    EXPECT_EQ(childrenOf<CVKeyboard>(row(added, 1)).at(0)->getMaxLength(), 20);
    // Closes this editor and waits, so the topmost page asked for below is the next one.
    added->back(false);
    advance(0.4);

    // Takes a row number, not a word index: row 2 is the first word, "cat".
    view->editList(2);
    auto* edited = dynamic_cast<WordEditViewNode*>(topPage(view));
    ASSERT_NE(edited, nullptr);
    texts.clear();
    for (CVButton* b : childrenOf<CVButton>(row(edited, 0))) texts.push_back(b->getLabel()->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Delete", "Save"}));
    EXPECT_EQ(edited->getWord(), "cat");
}

TEST_F(WordListsTest, WordsAreCleanedTrimmedAndEverySaveWritesTheListsAndSendsEventThree) {
    WordList* list = addList("Animals", {"cat"});
    WordsListViewNode* view = openList(list);
    view->wordEditAsNewOne(true, -1);
    auto* editor = dynamic_cast<WordEditViewNode*>(topPage(view));
    ASSERT_NE(editor, nullptr);
    editor->keyBoardDidWrite(nullptr, "  dog ");
    listener->events.clear();
    editor->updateWordList();
    advance(0.4);
    EXPECT_EQ(list->getWords(), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(listener->count(3), 1);
    // "dog" is the second word, so its row is 2 + 1 = 3.
    EXPECT_EQ(titles(view)[3], "dog") << "the list view shows it at once";

    view->editList(2);
    editor = dynamic_cast<WordEditViewNode*>(topPage(view));
    listener->events.clear();
    editor->updateWordList();  // unchanged
    // Saving without a change still sends the event once.
    EXPECT_EQ(listener->count(3), 1);

    view->wordEditAsNewOne(true, -1);
    editor = dynamic_cast<WordEditViewNode*>(topPage(view));
    editor->keyBoardDidWrite(nullptr, "   ");
    // Cleared once more, so a count of 0 proves that the blank word caused no event.
    listener->events.clear();
    editor->updateWordList();
    EXPECT_EQ(listener->count(3), 0) << "an empty word is not stored";
    EXPECT_EQ(list->wordCount(), 2u);
    startModel();
    EXPECT_EQ(model->getWordLists().at(0)->getWords(), (std::vector<std::string>{"cat", "dog"}));
}

TEST_F(WordListsTest, ANewWordsRecordingMovesToTheWordsFile) {
    WordList* list = addList("Names");
    WordsListViewNode* view = openList(list);
    view->wordEditAsNewOne(true, -1);
    auto* editor = dynamic_cast<WordEditViewNode*>(topPage(view));
    ASSERT_NE(editor, nullptr);
    // A new word has no name to record under, so the recorder works with a temporary key. The path
    // is noted now because the save moves the file away from it.
    const std::string temporary = CVAudioRecordHelper::shared()->getUserPath();
    ASSERT_EQ(CVAudioRecordHelper::shared()->getWord(), WordEditViewNode::kTempKey);
    // The recorder gives a full path while the helper expects one below the user folder, so the
    // folder's part is cut off the front.
    writeUserFile(temporary.substr(userDir.size()), "recording");
    // Tells the editor that a recording was made, as its audio control would; here the file was
    // simply written to disk.
    editor->newRecordByAudioControl(nullptr);
    editor->keyBoardDidWrite(nullptr, "Zoé");
    editor->updateWordList();
    const std::string file = WordEditViewNode::fileNameForWord("Zoé");
    // Case makes no difference to the file name, so "Zoé" and "zoé" share one recording.
    EXPECT_EQ(file, WordEditViewNode::fileNameForWord("zoé"));
    // C3 is the first byte of "é" in UTF-8; without it the name holds no such letter.
    EXPECT_EQ(file.find("\xc3"), std::string::npos) << "no accented letter in the file name";
    EXPECT_TRUE(CVFileHelper::fileExistAtPath(CVHelpAudio::userPathForFile(file)));
    // The recording was moved, not copied: nothing is left under the temporary key.
    EXPECT_FALSE(CVFileHelper::fileExistAtPath(temporary));
    EXPECT_EQ(list->getWords(), (std::vector<std::string>{"Zoé"}));
}

TEST_F(WordListsTest, DeletingAWordTakesTwoPressesAndLeavesItsRecording) {
    WordList* list = addList("Animals", {"cat", "dog"});
    writeUserFile(CVHelpAudio::soundFileForName("cat", false), "rec");
    WordsListViewNode* view = openList(list);
    view->editList(2);
    auto* editor = dynamic_cast<WordEditViewNode*>(topPage(view));
    ASSERT_NE(editor, nullptr);
    CVButton* remove = childrenOf<CVButton>(row(editor, 0)).at(0);
    tapCentre(remove);
    EXPECT_EQ(list->wordCount(), 2u);
    // The button is fetched again and not reused from the first press, so the test does not depend
    // on the header keeping the same button.
    tapCentre(childrenOf<CVButton>(row(editor, 0)).at(0));
    EXPECT_EQ(list->getWords(), (std::vector<std::string>{"dog"}));
    // Only the word is removed from the list; its sound file stays on disk.
    EXPECT_TRUE(CVFileHelper::fileExistAtPath(CVHelpAudio::userPathForFile("cat")));
}

}  // namespace

// An import from the panel: the table behind shows the new lists at once,
// and the message is seen on top of the panel, also once the screen has put
// its panels back in their order; the list in use stays.
TEST_F(WordListsTest, AnImportShowsItsListsAtOnceAndItsMessageOnTop) {
    WordList* animals = addList("Animals", {"cat"});
    model->setCurrentWordList(animals);
    model->saveWordListsOnDisk();
    // Built by hand and not with openTable(), because the test needs the panel node that host()
    // returns in order to reorder it.
    table = WordListTableNode::create(tableSize(), false, CV_Scroll_View_Type_Title, "Choose Word List", false,
                                      WordListTableNode::kModeMenu);
    CVModalNode* modal = host(table);
    scene->reorderChild(modal, 6000);
    ASSERT_TRUE(CVFileHelper::saveStringFile(model->getUserWordListsPath() + ".in.xml",
                                             "<?xml version=\"1.0\"?><wordLists><wordList name=\"Fresh\">"
                                             "<word name=\"new\"/></wordList></wordLists>"));
    // The notification object is shared by the whole program, so its state is noted here and put
    // back right after the import.
    const bool ready = CVNotification::shared()->getAppReady();
    CVNotification::shared()->setAppReady(true);
    EXPECT_TRUE(model->didImportFromURL(model->getUserWordListsPath() + ".in.xml", "text/xml"));
    CVNotification::shared()->setAppReady(ready);
    // The number is the tag under which the message is looked up again further down.
    ScreenParts::addImportAlert(scene, 636016, true, nullptr);
    scene->reorderChild(modal, 6000);  // as the screen does after every model event
    advance(0.4);

    // The table was open during the import and is not opened again. The imported list comes first
    // and moves "Animals" from row 3 to row 4.
    EXPECT_EQ(titles(table)[3], "Fresh");
    EXPECT_EQ(titles(table)[4], "Animals");
    engine::Node* alert = scene->getChildByTag(636016);
    ASSERT_NE(alert, nullptr);
    // The panel was put back at 6000 after the message was added, so the message must lie higher
    // than that to stay visible.
    EXPECT_GT(alert->getLocalZOrder(), modal->getLocalZOrder());
    // Compares pointers: the import must keep the same list object in use, not merely one of the
    // same name.
    EXPECT_EQ(model->getCurrentWordList(), animals);
}
