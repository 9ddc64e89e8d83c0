/*
 * Drives the parents' user list and user editor with simulated input and taps, then checks the
 * user store behind AppMapper and the rows on screen. A test opens the list, which stays in a
 * field of the fixture, and opens editors on top of it, so openList() has to run before
 * openEditor(). After a save or a deletion the clock is advanced before the list is looked at
 * again. Calling startModel() in the middle of a test stands for a restart and shows what reached
 * the disk. A second fixture adds files for each user, to see which ones a deletion takes away.
 */
#include <algorithm>

#include "ParentsFixture.h"
#include "engine/scene/Scale9Sprite.h"
#include "parents/CVUserEdit.h"
#include "parents/CVUserListNode.h"
#include "platform/AppMapper.h"
#include "reports/ProfilesReports.h"
#include "toolkit/CVButton.h"

namespace {

class UsersTest : public ParentsTest {
protected:
    // Hosts a fresh list and overwrites the field, so a test that has restarted the model or
    // closed the panel calls this again before it touches the list.
    CVUserListNode* openList() {
        list = CVUserListNode::createView(tableSize(), false, CV_Scroll_View_Type_Title, "Select User", false);
        host(list);
        return list;
    }
    // Gives null when the page on top is not a user editor, so callers check the result before
    // using it.
    CVUserEdit* openEditor(int index, bool isNew) {
        list->editUser(index, isNew);
        return dynamic_cast<CVUserEdit*>(topPage(list));
    }
    void addUser(const std::string& name) {
        engine::LogCapture quiet;
        AppMapper::addUserAndIsCurrentUser(name, true);
    }
    // Looks the position up afresh, because adding or renaming a user can move others: adding
    // "Tom" pushes "User 1" from 0 to 1. The result -1 means the store does not hold the name.
    static int indexOf(const std::string& name) {
        const std::vector<std::string> users = AppMapper::getUsers();
        auto found = std::find(users.begin(), users.end(), name);
        return found == users.end() ? -1 : static_cast<int>(found - users.begin());
    }
    // Reads the rows on screen, not the store, so it also shows whether an open list has refreshed
    // itself.
    static bool listed(CVScrollNode* table, const std::string& name) {
        const std::vector<std::string> shown = titles(table);
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    std::string currentUser() const { return model->getProfilesReports()->getCurrentUser(); }
    // The button carries its row's number as tag, so one number finds both. The qualified call is
    // needed because the parameter hides the method row().
    static CVButton* button(CVScrollNode* page, int row) { return child<CVButton>(ParentsTest::row(page, row), row); }
    // Saves a user editor the way a parent does: the typed text, then "Save".
    void typeAndSave(CVUserEdit* editor, const std::string& text) {
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(editor, nullptr);
        // Hands the text straight to the editor's callback with no field involved, so the field's
        // own filter is not exercised here; tests of that filter use typeInto().
        editor->keyBoardDidWrite(nullptr, text);
        tapCentre(button(editor, 0));
        advance(0.4);
    }

    CVUserListNode* list = nullptr;
};

TEST_F(UsersTest, EveryUserHasARowWithEditAndSelectAndTheTitleBarAnAddButton) {
    addUser("Tom");
    openList();
    EXPECT_EQ(titles(list), (std::vector<std::string>{"Tom", "User 1", ""}));  // the store's order
    // The untitled last row has a kind of its own, so two users make three rows.
    EXPECT_EQ(kinds(list), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(childrenOf<CVButton>(row(list, 1)).size(), 2u);
    EXPECT_NE(child<CVButton>(list->getTitleSprite(), CVUserListNode::kAddButtonTag), nullptr);
}

TEST_F(UsersTest, AnEmptyStoreShowsNoUserAndTheAddButtonOpensANewUserPage) {
    // A valid file without a single user replaces the stored one; the model is then started again
    // to read it.
    writeUserFile("users.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProfilesAndReports>\n</ProfilesAndReports>\n");
    startModel();
    ASSERT_TRUE(AppMapper::getUsers().empty());
    openList();
    // The table counts as empty although it has two rows: the notice and the untitled last row.
    EXPECT_TRUE(list->isTableEmpty());
    EXPECT_EQ(titles(list), (std::vector<std::string>{"No User", ""}));
    tapCentre(child<CVButton>(list->getTitleSprite(), CVUserListNode::kAddButtonTag));
    auto* editor = dynamic_cast<CVUserEdit*>(topPage(list));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isNewUser());
    EXPECT_EQ(editor->getTitle(), "New User");
    // A new user has nothing to delete: the page has 3 rows, against 5 for an existing user, whose
    // delete button is in row 3.
    EXPECT_EQ(editor->getRowCount(), 3);
}

TEST_F(UsersTest, ANewUserIsSavedTrimmedAndAnEmptyNameBecomesUser) {
    struct Case {
        std::string typed;
        std::string added;
    };
    // The cases share one store, so their order matters. The empty name takes "User"; the blank
    // one would too, but finds it in use and becomes "User 2", just as the second "Tom" becomes
    // "Tom 2".
    const Case cases[] = {{"", "User"}, {"   ", "User 2"}, {"  Tom ", "Tom"}, {"Tom", "Tom 2"}};
    openList();
    for (const Case& c : cases) {
        typeAndSave(openEditor(0, true), c.typed);
        EXPECT_EQ(currentUser(), c.added) << "'" << c.typed << "'";
        EXPECT_TRUE(listed(list, c.added)) << "the list shows it at once";
    }
}

TEST_F(UsersTest, ARenameIsTrimmedAndABlankOrLetterlessNameKeepsTheOldOne) {
    struct Case {
        std::string typed;
        std::string name;
    };
    // Each case starts from the name the previous one left: "Tom" becomes "Anna", the next three
    // leave "Anna" alone, and the last makes it "Léa".
    const Case cases[] = {{" Anna ", "Anna"}, {"", "Anna"}, {"    ", "Anna"}, {"<>&", "Anna"}, {"Léa", "Léa"}};
    addUser("Tom");
    openList();
    std::string name = "Tom";
    for (const Case& c : cases) {
        typeAndSave(openEditor(indexOf(name), false), c.typed);
        name = c.name;
        EXPECT_GE(indexOf(name), 0) << "'" << c.typed << "'";
        // Still two users, so the rename replaced the name and did not add a user.
        EXPECT_EQ(AppMapper::getUsers().size(), 2u);
    }
    startModel();
    EXPECT_GE(indexOf("Léa"), 0) << "after a restart";
}

TEST_F(UsersTest, GoingBackWithoutSaveKeepsTheName) {
    openList();
    CVUserEdit* editor = openEditor(0, false);
    ASSERT_NE(editor, nullptr);
    // The typed name lives in the page until it is saved, so back() must leave the store as it
    // was.
    editor->keyBoardDidWrite(nullptr, "Someone");
    editor->back(false);
    advance(0.4);
    EXPECT_EQ(AppMapper::getUsers(), (std::vector<std::string>{"User 1"}));
}

TEST_F(UsersTest, TheRootUserLosesOnlyItsReportsAfterTheSecondPress) {
    openList();
    CVUserEdit* editor = openEditor(indexOf("User 1"), false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getRowCount(), 5);
    // The title depends on the user: this one stays and loses its reports, while others are
    // removed as well.
    EXPECT_EQ(titles(editor)[3], "Delete Associated Reports");
    // The first press only turns the button into a warning; nothing is deleted until the second.
    tapCentre(button(editor, 3));
    EXPECT_TRUE(editor->isAskingToDelete());
    EXPECT_EQ(button(editor, 3)->getScheme(), CV_BT_Type_Warning);
    EXPECT_EQ(AppMapper::getUsers().size(), 1u);

    // Started between the two presses, so it covers just the one that deletes.
    engine::LogCapture log;
    tapCentre(button(editor, 3));
    advance(0.4);
    EXPECT_EQ(AppMapper::getUsers(), (std::vector<std::string>{"User 1"}));
    EXPECT_FALSE(log.contains("cannot find user"));
}

TEST_F(UsersTest, AnotherUserIsDeletedWithItsReportsOnce) {
    addUser("Tom");
    addUser("Zoé");
    openList();
    CVUserEdit* editor = openEditor(indexOf("Tom"), false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(titles(editor)[3], "Delete User and Associated Reports");
    tapCentre(button(editor, 3));
    engine::LogCapture log;
    tapCentre(button(editor, 3));
    advance(0.4);
    EXPECT_EQ(indexOf("Tom"), -1);
    EXPECT_EQ(AppMapper::getUsers().size(), 2u);
    EXPECT_FALSE(log.contains("cannot find user"));
    // This is the list opened before the deletion, so it has to drop the row by itself.
    EXPECT_FALSE(listed(list, "Tom"));
}

// Each user's files, made as a user of the app would have them.
class UserFilesTest : public UsersTest {
protected:
    // The names are built from the user's id, so ask for them while the user still exists. Tests
    // rely on the order: reports at 0, the settings files after it.
    std::vector<std::string> filesOf(const std::string& name) const {
        const std::string id = model->getProfilesReports()->getUserId(name);
        return {"reports" + id + ".xml", "CVSettings" + id + ".plist", "tracingSettings" + id + ".plist"};
    }
    void writeFilesOf(const std::string& name) {
        for (const std::string& file : filesOf(name)) {
            // Fills in only what is missing or empty, so a file that already has content keeps it.
            if (readUserFile(file).empty()) writeUserFile(file, "kept");
        }
    }
    void expectFiles(const std::string& name) const {
        for (const std::string& file : filesOf(name)) {
            EXPECT_TRUE(std::filesystem::exists(userDir + file)) << name << ": " << file;
        }
    }
    void confirmDeletion(const std::string& name) {
        CVUserEdit* editor = openEditor(indexOf(name), false);
        ASSERT_NE(editor, nullptr);
        // The button is looked up again for each press, so no pointer is held across the change
        // the first press makes.
        tapCentre(button(editor, 3));
        tapCentre(button(editor, 3));
        advance(0.4);
    }
};

TEST_F(UserFilesTest, TheRootUserLosesItsReportsAndNobodyElsesFile) {
    addUser("Tom");
    for (const char* name : {"User 1", "Tom"}) writeFilesOf(name);
    openList();
    confirmDeletion("User 1");
    // The root user is still in the store after the deletion, so its file names can still be
    // worked out here.
    EXPECT_FALSE(std::filesystem::exists(userDir + filesOf("User 1")[0]));
    EXPECT_TRUE(std::filesystem::exists(userDir + filesOf("User 1")[1])) << "the root user keeps its settings";
    expectFiles("Tom");
}

TEST_F(UserFilesTest, ADeletedUsersReportsAndSettingsGoAndNobodyElses) {
    addUser("Tom");
    addUser("Zoé");
    for (const char* name : {"User 1", "Tom", "Zoé"}) writeFilesOf(name);
    // Taken before the deletion, since afterwards there is no "Tom" whose id could be looked up.
    const std::vector<std::string> tomsFiles = filesOf("Tom");
    openList();
    confirmDeletion("Tom");
    ASSERT_EQ(indexOf("Tom"), -1);
    for (const std::string& file : tomsFiles) EXPECT_FALSE(std::filesystem::exists(userDir + file)) << file;
    expectFiles("User 1");
    expectFiles("Zoé");
}

TEST_F(UsersTest, SelectingAUserPastTheFirstMakesThatOneCurrent) {
    addUser("Tom");
    addUser("Zoé");
    openList();
    ASSERT_EQ(indexOf("Zoé"), 2);
    // Makes another user current first; otherwise the check for "Zoé" could pass without the
    // selection having done anything.
    AppMapper::loadUser(indexOf("Tom"));
    list->selectUser(indexOf("Zoé"));
    EXPECT_EQ(currentUser(), "Zoé");
    startModel();
    EXPECT_EQ(currentUser(), "Zoé") << "after a restart";
    openList();
    list->selectUser(indexOf("User 1"));
    EXPECT_EQ(currentUser(), "User 1");
}

TEST_F(UsersTest, ANameFieldRefusesWhatItsFontCannotDraw) {
    openList();
    CVUserEdit* editor = openEditor(0, true);
    ASSERT_NE(editor, nullptr);
    expectFieldInsidePage(editor, 1);
    // C3 A9 is "é" in UTF-8, and F0 starts a four-byte character. The field drops that one alone:
    // the space before it and the "!" after it stay.
    CVKeyboard* field = typeInto(editor, 1, "Zo\xC3\xA9 \xF0\x9F\xA6\x81!");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getEditBox()->getText(), "Zo\xC3\xA9 !");
    tapCentre(button(editor, 0));
    advance(0.4);
    EXPECT_EQ(currentUser(), "Zo\xC3\xA9 !");
}

// What the field shows is what is saved and shown after a restart: the users
// file escapes the characters XML gives a meaning to.
TEST_F(UsersTest, ANameIsSavedAndShownAsTheFieldShowsIt) {
    struct Case {
        std::string typed;
        std::string saved;
    };
    // Only outer spaces are trimmed: "  Ana  Lu " keeps the two in its middle. "<b>" is accepted
    // because it has a letter, unlike the "<>&" of the rename test.
    const Case cases[] = {{"O'Brien", "O'Brien"},         {"Tom & Jerry", "Tom & Jerry"}, {"<b>", "<b>"},
                          {"\"Zo\" Ann", "\"Zo\" Ann"}, {"\xC3\x89lodie", "\xC3\x89lodie"},
                          {"  Ana  Lu ", "Ana  Lu"}};
    for (const Case& c : cases) {
        openList();
        CVUserEdit* editor = openEditor(0, true);
        ASSERT_NE(editor, nullptr);
        CVKeyboard* field = typeInto(editor, 1, c.typed);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getEditBox()->getText(), c.typed) << "the field takes every character";
        tapCentre(button(editor, 0));
        advance(0.4);
        EXPECT_EQ(currentUser(), c.saved) << c.typed;
        startModel();
        EXPECT_EQ(currentUser(), c.saved) << c.typed << " after a restart";
        openList();
        EXPECT_TRUE(listed(list, c.saved)) << c.typed;
    }
}

TEST_F(UsersTest, ARenameKeepsApostrophesAndAmpersands) {
    addUser("Tom");
    openList();
    typeAndSave(openEditor(indexOf("Tom"), false), "Tom & Jerry's");
    startModel();
    EXPECT_GE(indexOf("Tom & Jerry's"), 0);
    // Together with the check above this shows that the old name was replaced on disk, not kept
    // beside the new one.
    EXPECT_EQ(indexOf("Tom"), -1);
}

// Sorted as a person reads, not by bytes: case and accents do not count
// first; "Select" on a row picks the user the row shows.
TEST_F(UsersTest, TheListIsSortedAsAPersonReadsAndSelectPicksTheRowShown) {
    for (const char* name : {"\xC3\x89lodie", "zo\xC3\xA9", "Adam", "bob", "Zoe"}) addUser(name);
    openList();
    // By bytes, capitals come before small letters and "É" after both, which would give Adam, User
    // 1, Zoe, bob, zoé, Élodie.
    const std::vector<std::string> expected = {"Adam", "bob", "\xC3\x89lodie", "User 1", "Zoe", "zo\xC3\xA9", ""};
    EXPECT_EQ(titles(list), expected);
    // In byte order these rows would hold "Zoe" and "Élodie", so an index applied to a differently
    // sorted list would pick the wrong user.
    for (int i : {2, 5}) {
        list->selectUser(i);
        EXPECT_EQ(currentUser(), expected[static_cast<size_t>(i)]);
        openList();
    }
}

TEST_F(UsersTest, SelectMakesTheUserCurrentAndClosesThePanel) {
    addUser("Tom");
    AppMapper::loadUser(indexOf("User 1"));
    openList();
    // Forgets earlier events, so the count below belongs to the selection.
    listener->events.clear();
    list->selectUser(indexOf("Tom"));
    EXPECT_EQ(currentUser(), "Tom");
    EXPECT_GT(listener->count(5), 0);
    advance(1.0);
    EXPECT_FALSE(modalShown());
    startModel();
    EXPECT_EQ(currentUser(), "Tom") << "after a restart";
}

TEST_F(UsersTest, AnIndexPastTheEndOpensANewUserPage) {
    openList();
    // The store has one user, so 5 is out of range; the page falls back to a new user although the
    // flag says otherwise.
    CVUserEdit* editor = openEditor(5, false);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isNewUser());
}

}  // namespace
