/*
 * Exercises the store of users and their activity results through what it leaves outside itself:
 * the text of its files, its log lines and its calls to a delegate. A typical test writes a users
 * file, has a store load it, changes the store and compares memory and disk with exact expected
 * text. Users are kept in users.xml, and the results of the user with id N in reportsN.xml, so
 * what gets loaded or saved depends on who is current at that moment. Whitespace, attribute order
 * and log wording are part of the expectations, so changing them in the store breaks tests here.
 */
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/base/LogCapture.h"
#include "model/CVProfilesHelper.h"
#include "model/CVProfilesXMLHelper.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"

namespace {

// The space before each line end and the one before the root tag are expected bytes, since whole
// files are compared with this text.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n <ProfilesAndReports> \n";
// Starts with a line end of its own, so a body that already ends in one is followed by an empty
// line before the closing tag.
const std::string kFooter = "\n</ProfilesAndReports>\n";

// The lines go in unchanged: a caller supplies the tabs, the line ends and any escaping.
std::string usersFile(const std::string& lines) { return kHeader + lines + kFooter; }

// Appends each call to a list and does nothing else, so a test can check how often and in what
// order the store called, not just with what.
struct RecordingDelegate : CVProfilesReportsDelegate {
    struct Created {
        std::string name;
        int newId;
        // Id of the user who was current when the new one took over, such as 0 for Alpha when Beta
        // is added as current; -1 when the new user does not become current.
        int fromId;
    };
    // Joins both arguments into one text, so Beta with id 1 is noted as "Beta#1" and a whole
    // history compares against a plain list of strings.
    void userSelectedAndUserID(const std::string& name, int id) override { selected.push_back(name + "#" + std::to_string(id)); }
    void newUserCreated(const std::string& name, int newId, int fromId) override { created.push_back({name, newId, fromId}); }
    std::vector<std::string> selected;
    std::vector<Created> created;
};

// Builds a record holding one result entry. The tests hand it straight to a list and keep no claim
// on it; a test that reads the record after the list may have dropped it must retain it first.
ActivityResult* makeResult(const std::string& name, int64_t date, const std::string& result = "r") {
    ActivityResult* record = ActivityResult::create();
    record->name = name;
    record->mode = "FreeMode";
    record->date = date;
    // The inner result takes the same name as the record, so a lookup by name finds it whichever
    // of the two it compares.
    record->addResultAndResultAndDetails(name, result, "settings");
    return record;
}

class ProfilesReportsTest : public StorageTest {
protected:
    // A store over a users file of the given lines.
    ProfilesReports* storeWithUsers(const std::string& lines) {
        // Replaces just the users file. Reports files from an earlier store in the same test stay
        // on disk, which the round trip test needs in order to reload them.
        write(user("users.xml"), usersFile(lines));
        ProfilesReports* store = ProfilesReports::create(&delegate);
        // The answer is dropped because the file was just written: true is expected only when a
        // default had to be copied.
        store->loadUsers();
        return store;
    }
    // Shared by the stores a test creates, so its lists add up over them. It is a member so that
    // it outlives the body of the test that uses those stores.
    RecordingDelegate delegate;
};

TEST_F(ProfilesReportsTest, FirstStartCopiesTheDefaultAndWritesTheExactUsersFile) {
    ProfilesReports* store = ProfilesReports::create(&delegate);
    EXPECT_TRUE(store->loadUsers());
    EXPECT_EQ(store->getCurrentUser(), "User 1");
    // The default user holds id 0, so the next one is 1.
    EXPECT_EQ(store->getNextUserId(), 1);
    EXPECT_FALSE(store->loadUsers()) << "the second load finds the user's file";

    store->addUserAndIsCurrentUser("Beta", false);
    // Beta comes before User 1 although it was added later: users are written in name order, and a
    // user who is not current gets no currentUser attribute at all.
    EXPECT_EQ(read(user("users.xml")),
              usersFile("\t<User name=\"Beta\" id=\"1\"/>\n\t<User name=\"User 1\" id=\"0\" currentUser=\"true\"/>\n"));
    // No save was asked for, so equality here also shows that adding a user writes the file by
    // itself.
    EXPECT_EQ(store->usersToXML(), read(user("users.xml")));
}

TEST_F(ProfilesReportsTest, WithoutCurrentMarkTheRootUserIsCurrent) {
    // Beta comes first in the file, so neither file order nor the highest id can be what makes
    // Alpha current; its id 0 is.
    ProfilesReports* store = storeWithUsers("\t<User name=\"Beta\" id=\"3\"/>\n\t<User name=\"Alpha\" id=\"0\"/>\n");
    EXPECT_EQ(store->getCurrentUser(), "Alpha");
    // One more than the highest id: 3 and 0 give 4, and the unused 1 and 2 are not filled in.
    EXPECT_EQ(store->getNextUserId(), 4);
    EXPECT_EQ(store->getUsers(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(store->getRootUserName(), "Alpha");
    EXPECT_TRUE(store->isRootUser("Alpha"));
}

TEST_F(ProfilesReportsTest, FirstOfTwoCurrentMarksWins) {
    // Both "1" and "true" count as a mark. Zed is first in the file but last by name, so a search
    // in name order would pick Alpha and fail.
    ProfilesReports* store = storeWithUsers(
        "\t<User name=\"Zed\" id=\"0\" currentUser=\"1\"/>\n\t<User name=\"Alpha\" id=\"2\" currentUser=\"true\"/>\n");
    EXPECT_EQ(store->getCurrentUser(), "Zed");
}

TEST_F(ProfilesReportsTest, UniqueNamesAndIds) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\"/>\n\t<User name=\"Beta\" id=\"3\"/>\n");
    EXPECT_EQ(store->createUniqueName("Gamma"), "Gamma");
    // Numbering starts at 2, the unnumbered name counting as the first.
    EXPECT_EQ(store->createUniqueName("Alpha"), "Alpha 2");

    // The name has to be made unique beforehand, because adding does not rename. The highest id is
    // 3, so this user gets 4.
    const int id = store->addUserAndIsCurrentUser(store->createUniqueName("Alpha"), false);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(store->getUserId("Alpha 2"), "4");
    // The number is counted from the name passed in: with "Alpha" and "Alpha 2" taken the answer
    // is "Alpha 3", not "Alpha 2 2".
    EXPECT_EQ(store->createUniqueName("Alpha"), "Alpha 3");

    // A name already present adds nothing, uses up an id and still tells the delegate.
    EXPECT_EQ(store->addUserAndIsCurrentUser("Beta", false), 5);
    EXPECT_EQ(store->getUsers().size(), 3u);
    // One call for "Alpha 2" and one for the repeated "Beta".
    ASSERT_EQ(delegate.created.size(), 2u);
    EXPECT_EQ(delegate.created[1].name, "Beta");
    EXPECT_EQ(delegate.created[1].newId, 5);
    EXPECT_EQ(delegate.created[1].fromId, -1);
}

// "é" precomposed and as "e" + combining acute resolve to one id, so they
// must count as one name.
TEST_F(ProfilesReportsTest, NamesEqualAfterNormalisationAreOneName) {
    // Five bytes here against six below for the same visible text, so a plain string comparison
    // would see two names.
    const std::string composed = "Ren\xC3\xA9";
    const std::string decomposed = "Rene\xCC\x81";
    ProfilesReports* store = storeWithUsers("\t<User name=\"" + composed + "\" id=\"0\"/>\n");

    EXPECT_EQ(store->getUserId(decomposed), "0");
    // The suffix is put after the spelling the caller passed, not after the stored or normalised
    // one.
    EXPECT_EQ(store->createUniqueName(decomposed), decomposed + " 2");

    store->addUserAndIsCurrentUser(decomposed, false);
    // The list keeps the spelling from the file; adding the other form does not replace it.
    EXPECT_EQ(store->getUsers(), std::vector<std::string>{composed});

    // The refused addition above used up id 1, so Zoe gets 2. The last line of the test checks
    // that the refused rename leaves this id in place.
    store->addUserAndIsCurrentUser("Zoe", false);
    engine::LogCapture log;
    store->updateUserName("Zoe", decomposed);
    EXPECT_TRUE(log.contains("name already used"));
    EXPECT_EQ(store->getUserId("Zoe"), "2");
}

TEST_F(ProfilesReportsTest, AddingCurrentUserCreatesItsReportsAndTellsWhoWasCurrent) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    const int id = store->addUserAndIsCurrentUser("Beta", true);
    // Alpha has id 0, so the new user gets 1, which is also the number in the reports file
    // expected below.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(store->getCurrentUser(), "Beta");
    // Making a new user current creates its reports file at once, without waiting for a first
    // save.
    EXPECT_TRUE(exists(user("reports1.xml")));
    ASSERT_EQ(delegate.created.size(), 1u);
    EXPECT_EQ(delegate.created[0].fromId, 0);

    store->userSelectionUpdated();
    // Exactly one entry: adding Beta as current did not announce a selection, that took the call
    // to userSelectionUpdated.
    EXPECT_EQ(delegate.selected, std::vector<std::string>{"Beta#1"});
}

TEST_F(ProfilesReportsTest, RenameMovesTheCurrentMark) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\"/>\n\t<User name=\"Beta\" id=\"3\" currentUser=\"true\"/>\n");
    // A rename keeps id 3, so the link to reports3.xml survives. In the file Ada now sorts before
    // Alpha, where Beta came after it.
    store->updateUserName("Beta", "Ada");
    EXPECT_EQ(store->getCurrentUser(), "Ada");
    EXPECT_EQ(read(user("users.xml")),
              usersFile("\t<User name=\"Ada\" id=\"3\" currentUser=\"true\"/>\n\t<User name=\"Alpha\" id=\"0\"/>\n"));

    engine::LogCapture log;
    store->updateUserName("Nobody", "X");
    EXPECT_TRUE(log.contains("CVERROR: ProfilesReports ERROR updateUserName-> cannot find user id for Nobody"));
}

TEST_F(ProfilesReportsTest, DeletingTheCurrentUserFallsBackToTheRootUser) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\"/>\n\t<User name=\"Beta\" id=\"3\" currentUser=\"true\"/>\n");
    // Creates reports3.xml, so that the check after the deletion has a file whose removal it can
    // see.
    store->loadActivitiesForCurrentUser();
    ASSERT_TRUE(exists(user("reports3.xml")));

    store->deleteUser("Beta");
    EXPECT_FALSE(exists(user("reports3.xml")));
    EXPECT_EQ(store->getCurrentUser(), "Alpha");
    // Falling back to Alpha also leaves a reports file for id 0, although until now just Beta's
    // had been loaded.
    EXPECT_TRUE(exists(user("reports0.xml")));
    // The root user is recorded as current and the delegate loads it.
    EXPECT_EQ(read(user("users.xml")), usersFile("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n"));
    EXPECT_EQ(delegate.selected, std::vector<std::string>{"Alpha#0"});

    // Deleting another user leaves the current one alone and tells nobody.
    store->addUserAndIsCurrentUser("Gamma", false);
    store->deleteUser("Gamma");
    EXPECT_EQ(store->getCurrentUser(), "Alpha");
    // Still the one entry from the fallback to Alpha.
    EXPECT_EQ(delegate.selected.size(), 1u);

    // Beta is already gone, so this covers a name the store does not know: a log line and no
    // further effect expected.
    engine::LogCapture log;
    store->deleteUser("Beta");
    EXPECT_TRUE(log.contains("\n## CVERROR::ProfilesReports ERROR deleteUser-> cannot find user -Beta-"));
}

TEST_F(ProfilesReportsTest, TheRootUserIsNeverDeleted) {
    // Runs once with the root user current and once with another user current, since the refusal
    // must not depend on who is selected.
    for (const char* current : {"Alpha", "Beta"}) {
        SCOPED_TRACE(current);
        // The std::string on one side makes this a comparison of text; two const char pointers
        // would compare addresses.
        const std::string alpha = std::string("\t<User name=\"Alpha\" id=\"0\"") +
                                  (current == std::string("Alpha") ? " currentUser=\"true\"" : "") + "/>\n";
        const std::string beta = std::string("\t<User name=\"Beta\" id=\"3\"") +
                                 (current == std::string("Beta") ? " currentUser=\"true\"" : "") + "/>\n";
        ProfilesReports* store = storeWithUsers(alpha + beta);
        // Taken before the attempt, to show that a refused deletion leaves the file's bytes alone.
        const std::string before = read(user("users.xml"));

        engine::LogCapture log;
        EXPECT_FALSE(store->deleteUser("Alpha"));
        EXPECT_TRUE(log.contains("\n## CVERROR::ProfilesReports ERROR deleteUser-> the root user cannot be deleted: Alpha"));
        EXPECT_EQ(store->getUsers(), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(store->getCurrentUser(), current);
        EXPECT_EQ(read(user("users.xml")), before);
    }
    // Covers both rounds, because their stores share the fixture's delegate.
    EXPECT_TRUE(delegate.selected.empty());
}

// Ids are read as 64-bit numbers: one that does not fit an int is passed
// over with a log line, and no id is made beyond the largest int.
TEST_F(ProfilesReportsTest, IdsBeyondTheIntRangeAreRefused) {
    // Has to exist before the store is made, as the lines about refused ids are logged while the
    // users file is loaded.
    engine::LogCapture log;
    // Big is one above the largest int and Low one below the smallest, while Huge does not even
    // fit 64 bits. Alpha and Beta around them must still be loaded.
    ProfilesReports* store = storeWithUsers(
        "\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n\t<User name=\"Big\" id=\"2147483648\"/>\n"
        "\t<User name=\"Huge\" id=\"99999999999999999999\"/>\n\t<User name=\"Low\" id=\"-2147483649\"/>\n"
        "\t<User name=\"Beta\" id=\"7\"/>\n");
    EXPECT_TRUE(log.contains("CVProfilesXMLHelper::loadUsers -->Profiles Parsing: user id out of range: 2147483648"));
    EXPECT_TRUE(log.contains("user id out of range: 99999999999999999999"));
    EXPECT_EQ(store->getUsers(), (std::vector<std::string>{"Alpha", "Beta"}));
    // Refused ids do not count towards the next one: the highest accepted id is 7, which gives 8.
    EXPECT_EQ(store->getNextUserId(), 8);

    // 2147483647 is the largest int and still accepted, but one more would overflow, so adding a
    // user now returns -1.
    ProfilesReports* full = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n"
                                           "\t<User name=\"Max\" id=\"2147483647\"/>\n");
    EXPECT_EQ(full->getUsers().size(), 2u);
    EXPECT_EQ(full->addUserAndIsCurrentUser("Beta", false), -1);
    EXPECT_TRUE(log.contains("\n## CVERROR::CVProfilesReports::addUserAndIsCurrentUser no user id left for Beta"));
    EXPECT_EQ(full->getUsers().size(), 2u);
    EXPECT_EQ(full->addUserAndIsCurrentUser("Gamma", true), -1) << "a refused user does not use up an id";
    // Gamma was to become current; the refusal must come before the current user is switched.
    EXPECT_EQ(full->getCurrentUser(), "Alpha");

    // A refused user marked current leaves the root user current, as no mark does.
    ProfilesReports* marked = storeWithUsers("\t<User name=\"Alpha\" id=\"0\"/>\n"
                                             "\t<User name=\"Big\" id=\"4294967294\" currentUser=\"true\"/>\n");
    EXPECT_EQ(marked->getCurrentUser(), "Alpha");
    // The fallback is written out as a real mark, though Alpha had none in the loaded file.
    EXPECT_NE(marked->usersToXML().find("<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>"), std::string::npos);
}

TEST_F(ProfilesReportsTest, DeleteReportsKeepsTheUser) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    store->loadActivitiesForCurrentUser();
    store->getActivities("Tracing")->addActivityResult(makeResult("a", 10));
    // Puts the result on disk, so that both the file and the list in memory have something to
    // lose.
    store->saveCurrentUserActivitiesToDisk();

    store->deleteReportsFor("Alpha");
    EXPECT_FALSE(exists(user("reports0.xml")));
    EXPECT_EQ(store->getUsers(), std::vector<std::string>{"Alpha"});
    // The lists in memory are emptied too. Not even an empty Tracing group is left, just the frame
    // of the file.
    EXPECT_EQ(store->currentUserActivitiesToXML(), kHeader + kFooter);
}

TEST_F(ProfilesReportsTest, ResultsAreKeptNewestFirstAndCappedAt500) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    CVProfilesActivities* tracing = store->getActivities("Tracing");
    // Asking again by the same name gives the same list object, so results added through either
    // pointer end up together.
    EXPECT_EQ(store->getActivities("Tracing"), tracing);
    // Dates 1001 to 1500 fill the list exactly to its limit without dropping one.
    for (int i = 1; i <= 500; ++i) tracing->addActivityResult(makeResult("a", 1000 + i));
    ASSERT_EQ(tracing->size(), 500u);

    ActivityResult* oldest = makeResult("old", 5);
    // The list lets go of this record during the call below, and the test still reads its owner
    // afterwards. The release further down balances this.
    oldest->retain();
    tracing->addActivityResult(oldest);  // older than all: it goes itself
    EXPECT_EQ(tracing->size(), 500u);
    // A dropped record must no longer point back to the list it was in.
    EXPECT_EQ(oldest->owner, nullptr);
    oldest->release();

    tracing->addActivityResult(makeResult("new", 5000));
    const engine::Vector<ActivityResult*> results = tracing->getResults();
    ASSERT_EQ(results.size(), 500u);
    EXPECT_EQ(results.front()->name, "new");
    // 501 results are one too many: 1001 goes, which leaves 1002 as the last.
    EXPECT_EQ(results.back()->date, 1002) << "the oldest (1001) was dropped";
    // Equal dates are allowed next to each other. Starting at 1 keeps the unsigned i - 1 from
    // wrapping round.
    for (size_t i = 1; i < results.size(); ++i) ASSERT_GE(results.at(i - 1)->date, results.at(i)->date);
    EXPECT_EQ(results.front()->owner, tracing);
}

TEST_F(ProfilesReportsTest, ReportsFileRoundTripKeepsGroupsOrderAndSpecialCharacters) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    store->loadActivitiesForCurrentUser();
    // The semicolons and bars inside the result are plain text to the store and must come back
    // unchanged.
    store->getActivities("Tracing")->addActivityResult(makeResult("a", 10, "1.00,2.00;||3.00,4.00;||0.00"));
    // The name contains the five characters that XML has predefined entities for, so an unescaped
    // one would damage the file or the name.
    store->getActivities("Tracing")->addActivityResult(makeResult("\"<b&'>\"", 20));
    store->getActivities("TracingStars");  // asked for once: written although empty
    ASSERT_TRUE(store->saveCurrentUserActivitiesToDisk());

    const std::string text = read(user("reports0.xml"));
    EXPECT_NE(text.find("\t<ProfileActivities name=\"TracingStars\" userId=\"0\" userName=\"Alpha\">\n"
                        "\t</ProfileActivities>\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("name=\"&quot;&lt;b&amp;&apos;&gt;&quot;\""), std::string::npos);

    // Rewrites users.xml but leaves reports0.xml in place, so the new store can know these results
    // from the file alone.
    ProfilesReports* reloaded = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    reloaded->loadActivitiesForCurrentUser();
    const engine::Vector<ActivityResult*> results = reloaded->getActivities("Tracing")->getResults();
    ASSERT_EQ(results.size(), 2u);
    // Newest first: the record dated 20 precedes "a", dated 10, although it was added later.
    EXPECT_EQ(results.at(0)->name, "\"<b&'>\"");
    EXPECT_EQ(results.at(1)->results.front()->result, "1.00,2.00;||3.00,4.00;||0.00");
    // Writing the reloaded data gives the same text again, so nothing is lost or escaped twice,
    // and the empty group survives as well.
    EXPECT_EQ(reloaded->currentUserActivitiesToXML(), text);
    EXPECT_EQ(reloaded->getActivityResults("Tracing", "a").size(), 1u);
}

TEST_F(ProfilesReportsTest, LoadedListsAreSortedCappedAndGroupedById) {
    std::string body = "\t<ProfileActivities name=\"Tracing\" userId=\"0\" userName=\"Alpha\">\n";
    // Dates rise from 100 to 699, the reverse of the order kept in memory. Cutting to 500 before
    // sorting would keep 100 to 599 and fail the checks below.
    for (int i = 0; i < 600; ++i) {
        body += "\t\t<ActivityResult name=\"a\" date=\"" + std::to_string(100 + i) +
                "\" details=\"FreeMode\">\n\t\t\t<aResult name=\"a\" result=\"r\" details=\"\"/>\n\t\t</ActivityResult>\n\n";
    }
    // A group with neither user id nor user name, to be filed under "-1" and "undefined" instead
    // of being dropped.
    body += "\t</ProfileActivities>\n\n\t<ProfileActivities name=\"Orphan\">\n\t</ProfileActivities>\n";
    write(user("reports0.xml"), kHeader + body + kFooter);

    engine::LogCapture log;
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    store->loadActivitiesForCurrentUser();
    EXPECT_TRUE(log.contains("-!!!!!->ProfileActivities: user id not found"));

    const auto& groups = store->getActivityMap();
    ASSERT_EQ(groups.count("-1"), 1u);
    EXPECT_EQ(groups.at("-1").front()->getUserName(), "undefined");
    const engine::Vector<ActivityResult*> results = store->getActivities("Tracing")->getResults();
    ASSERT_EQ(results.size(), 500u);
    EXPECT_EQ(results.front()->date, 699);
    // 500 results from 699 downwards end at 200.
    EXPECT_EQ(results.back()->date, 200);

    const std::string written = store->currentUserActivitiesToXML();
    EXPECT_NE(written.find("<ProfileActivities name=\"Orphan\" userId=\"-1\" userName=\"undefined\">"), std::string::npos);
}

TEST_F(ProfilesReportsTest, UnparsableUsersFileIsKeptAsACopy) {
    // Ends inside an attribute, so the parser can make nothing of it.
    write(user("users.xml"), "<ProfilesAndReports><User name=");
    engine::LogCapture log;
    ProfilesReports* store = ProfilesReports::create(&delegate);
    // The file was there, so no default is copied in, and the store stays without users.
    EXPECT_FALSE(store->loadUsers());
    EXPECT_TRUE(store->getUsers().empty());
    EXPECT_EQ(store->getCurrentUser(), "undefined");
    EXPECT_TRUE(log.contains("  > CVProfilesXMLHelper: loadUsers xml parser returned nil, returning empty users list"));

    // The dot at the end of the prefix leaves out users.xml itself. One copy with the original
    // bytes must remain for recovery.
    const std::vector<std::string> copies = userFilesStartingWith("users.xml.");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(read(user(copies.front())), "<ProfilesAndReports><User name=");
}

TEST_F(ProfilesReportsTest, UnparsableReportsFileIsKeptAsACopy) {
    write(user("reports0.xml"), "<ProfilesAndReports><ProfileActivities");
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    store->loadActivitiesForCurrentUser();
    // Loading the results of a user has the same duty to keep a damaged file as loading the users.
    EXPECT_EQ(userFilesStartingWith("reports0.xml.").size(), 1u);
}

TEST_F(ProfilesReportsTest, MissingUserAttributesAreLogged) {
    engine::LogCapture log;
    // Each line lacks one of the two attributes. Both gaps are logged, yet both entries still
    // count as users.
    ProfilesReports* store = storeWithUsers("\t<User id=\"0\"/>\n\t<User name=\"Beta\"/>\n");
    EXPECT_TRUE(log.contains("  > \n## CVERROR::CVProfilesXMLHelper::loadUsers -->Profiles Parsing: user name not found"));
    EXPECT_TRUE(log.contains("  > \n## CVERROR::CVProfilesXMLHelper::loadUsers -->Profiles Parsing: user id not found"));
    EXPECT_EQ(store->getUsers().size(), 2u);
}

TEST_F(ProfilesReportsTest, UnknownCurrentUserGivesIdZeroWithLogLine) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\"/>\n");
    // The name is accepted without being in the list, so the failure shows up later, when the id
    // is looked up.
    store->setCurrentUser("Ghost");
    engine::LogCapture log;
    EXPECT_EQ(store->getCurrentUserId(), 0);
    EXPECT_TRUE(log.contains("---> ERROR ProfilesReports::getCurrentUserId , id not found for current user: Ghost"));
    EXPECT_EQ(store->getCurrentUserStringId(), "0");
    // An unknown id gives this text, not an empty one.
    EXPECT_EQ(store->getUserName("7"), "undefined");
}

// The new file is written beside the old one and renamed over it: a write that
// cannot complete leaves the previous file as it was.
TEST_F(ProfilesReportsTest, FailedSaveLeavesThePreviousFilesIntact) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    store->loadActivitiesForCurrentUser();
    const std::string users = read(user("users.xml"));
    const std::string reports = read(user("reports0.xml"));
    // Gives the coming save something new to write; the file must nevertheless keep its old text.
    store->getActivities("Tracing")->addActivityResult(makeResult("a", 10));

    engine::LogCapture log;
    {
        // The frame of either file alone is 86 characters, more than the 64 passed here, so both
        // saves in this block fail. The limit has to end with the block, or the save at the end of
        // the test would fail too.
        FileSizeLimit limit(64);
        EXPECT_FALSE(store->saveCurrentUserActivitiesToDisk());
        // Renaming writes users.xml without returning a result here, so the log line is what shows
        // the failure.
        store->updateUserName("Alpha", "Ada");
    }
    EXPECT_TRUE(log.contains("\n##ERROR saveCurrentUserActivities --------> Error saving reports file for current user"));
    EXPECT_TRUE(log.contains("CVERROR : user file not saved !!"));
    EXPECT_EQ(read(user("users.xml")), users);
    EXPECT_EQ(read(user("reports0.xml")), reports);
    EXPECT_TRUE(userFilesStartingWith("users.xml.tmp").empty()) << "no half-written file is left";

    EXPECT_TRUE(store->saveCurrentUserActivitiesToDisk()) << "the next save succeeds";
    // The failed save did not lose the result in memory, so saving again is enough to get it onto
    // disk.
    EXPECT_NE(read(user("reports0.xml")).find("<ActivityResult name=\"a\""), std::string::npos);
}

TEST_F(ProfilesReportsTest, LeftoverTemporaryFileDoesNotDisturbTheNextSave) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    const std::string users = read(user("users.xml"));
    // What a crash between writing and renaming leaves behind.
    write(user("users.xml.tmpAB12CD"), "<ProfilesAndReports><User name=\"Half");
    ProfilesReports* reloaded = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n");
    EXPECT_EQ(read(user("users.xml")), users);
    EXPECT_EQ(reloaded->getCurrentUser(), "Alpha");
    reloaded->addUserAndIsCurrentUser("Beta", false);
    EXPECT_EQ(reloaded->getUsers().size(), 2u);
    // The first store still holds just Alpha: a store does not follow changes another one makes to
    // the same file.
    EXPECT_EQ(store->getUsers().size(), 1u);
}

TEST_F(ProfilesReportsTest, ActivitiesOfAllUsers) {
    ProfilesReports* store = storeWithUsers("\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n\t<User name=\"Beta\" id=\"1\"/>\n");
    store->loadActivitiesForCurrentUser();
    store->getActivities("Tracing")->addActivityResult(makeResult("a", 10));
    // Saving goes to the file of whoever is current, so Alpha's results must be written before
    // Beta is selected.
    store->saveCurrentUserActivitiesToDisk();
    store->setCurrentUser("Beta");
    // Selecting Beta is followed by loading its results, so the Tracing list fetched next belongs
    // to id 1.
    store->loadActivitiesForCurrentUser();
    store->getActivities("Tracing")->addActivityResult(makeResult("b", 20));
    store->saveCurrentUserActivitiesToDisk();

    store->loadActivitiesForAllUsers();
    const auto& groups = store->getActivityMap();
    // The map is keyed by the id as text. One entry per user, each with its own result, shows that
    // the two files are not mixed up.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at("0").front()->getResults().front()->name, "a");
    EXPECT_EQ(groups.at("1").front()->getResults().front()->name, "b");
}

}  // namespace
