/*
 * Drives the app's start, pause, import, user and export entry points against a running
 * TracingModel and checks the effects they leave behind. A call goes in through AppMapper,
 * AppDelegate or cppDidImport; its results are read from the notifications kept by screen, the
 * model events kept by listener, the Java calls kept by side, and the model's own lists and files.
 * The fixture leaves the app not ready, so tests that need a running app begin with
 * appResume(true). The records only grow, so a test clears them before a step whose whole list it
 * compares.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "AppModelFixture.h"
#include "engine/scene/Director.h"
#include "model/WordList.h"
#include "platform/AppDelegate.h"
#include "platform/CVAppHelper.h"
#include "platform/CVFileHelper.h"
#include "platform/NativeEntryPoints.h"
#include "reports/ProfilesReports.h"
#include "toolkit/CVAlertNode.h"

using engine::JavaValue;

namespace {

// The import alert of the screen in front; counts its redraws.
class CountingAlert : public CVAlertNode {
public:
    static CountingAlert* create() { return engine::createDefault<CountingAlert>(); }
    // Counts without calling the base class, so a redraw builds no alert content here and leaves
    // one increment behind.
    void loadSelf() override { ++loads; }
    int loads = 0;
};
// The background test adds its alert to the listener node under this tag and expects the return to
// the foreground to redraw it.
constexpr int kImportAlertTag = 636016;

class AppHooksTest : public AppModelTest {
protected:
    // Asked from the model at each use instead of being kept, so it follows when a test replaces
    // model after a restart.
    CVProfilesReports* store() const { return model->getProfilesReports(); }
    // Collects the flag of each recorded call in call order. Argument 0 is the activity and the
    // flag is argument 1, sent as an int: resuming with true shows up as 1, with false as 0.
    std::vector<int> javaFlags(const char* method) const {
        std::vector<int> flags;
        for (const auto& call : side.callsTo(kSystemHelp, method)) flags.push_back(call.args.at(1).asInt());
        return flags;
    }
    std::string writeListFile(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned and an import can read it.
        const std::string path = userPath(name);
        std::ofstream(path) << text;
        return path;
    }
    // Whether one of the model's lists holds the word.
    bool hasWord(const std::string& word) const {
        for (WordList* list : model->getWordLists()) {
            // Kept in one local so that the begin and end used by the search belong to the same
            // vector.
            const std::vector<std::string> words = list->getWords();
            if (std::find(words.begin(), words.end(), word) != words.end()) return true;
        }
        return false;
    }
};

TEST_F(AppHooksTest, FirstResumePostsBootstrapTellsTheJavaSideAndMakesTheAppReady) {
    // Music is started and paused first, so there is something a resume could restart; without it,
    // the check that nothing resumes would prove nothing.
    CVSound::shared()->preloadAndPlayBackgroundMusic("homepage", 0.5f);
    CVSound::shared()->pauseBackgroundMusic();
    side.clearCalls();

    AppMapper::appResume(true);
    // Comparing the whole list also proves that BOOTSTRAP is posted once and that nothing else is
    // posted with it.
    EXPECT_EQ(screen->names, std::vector<std::string>{"BOOTSTRAP"});
    EXPECT_EQ(javaFlags("resumeSystem"), std::vector<int>{1});
    EXPECT_TRUE(CVNotification::shared()->getAppReady());
    // The first resume leaves the music alone.
    EXPECT_TRUE(side.callsTo(kAudio, "resumeMusic").empty());
    EXPECT_FALSE(CVSound::shared()->isMusicPlaying());
}

// The application's background and foreground callbacks, as the engine calls them.
TEST_F(AppHooksTest, BackgroundStopsLoopSoundAndReadinessForegroundBringsThemBack) {
    AppDelegate app(nullptr);
    engine::Director* director = engine::Director::getInstance();
    // Uses up the first resume. The return to the foreground below is then a later one, with flag
    // 0 and no BOOTSTRAP.
    AppMapper::appResume(true);
    CVSound::shared()->preloadAndPlayBackgroundMusic("homepage", 0.5f);
    CountingAlert* alert = CountingAlert::create();
    listener->addChild(alert, 0, kImportAlertTag);
    // Drops the BOOTSTRAP of the first resume, so the later check for an empty list covers only
    // the background and foreground callbacks.
    screen->names.clear();
    side.clearCalls();

    app.applicationDidEnterBackground();
    EXPECT_TRUE(director->isAnimationStopped());
    // The full list of audio calls is compared: going to the background stops the music once and
    // asks nothing else of the audio class.
    EXPECT_EQ(methods(kAudio), std::vector<std::string>{"stopMusic"});
    EXPECT_FALSE(CVSound::shared()->isMusicPlaying());
    EXPECT_FALSE(CVNotification::shared()->getAppReady());

    // Without this the list of audio calls below would still start with stopMusic.
    side.clearCalls();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director->isAnimationStopped());
    // One return to the foreground gives exactly one redraw; the background callback has added
    // none.
    EXPECT_EQ(alert->loads, 1);
    EXPECT_EQ(methods(kAudio), std::vector<std::string>{"resumeMusic"});
    EXPECT_TRUE(CVSound::shared()->isMusicPlaying());
    EXPECT_EQ(javaFlags("resumeSystem"), std::vector<int>{0});
    EXPECT_TRUE(CVNotification::shared()->getAppReady());
    // Later resumes post nothing.
    EXPECT_TRUE(screen->names.empty());

    // With the music setting off, coming back does not start the music.
    app.applicationDidEnterBackground();
    // Changed directly in the model while the app is in the background, so the resume must look at
    // the present value and not at the one the music was started with.
    model->backgroundMusicOnPages = false;
    side.clearCalls();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(side.callsTo(kAudio, "resumeMusic").empty());
}

TEST_F(AppHooksTest, AnImportWhileInTheBackgroundWaitsForTheNextResume) {
    AppMapper::appResume(true);
    // Resume followed by pause gives an app that has had its first resume but is not ready, which
    // is the state in which an import has to wait.
    AppMapper::appPause();
    screen->names.clear();
    // The odd word is checked as absent before the resume and present after it, so it can only
    // have come from this file.
    const std::string path = writeListFile("holiday.txt", "sun;quokka;sea\n");

    cppDidImport(path, "text/plain");
    // IMPORT_READY is posted although nothing has been imported yet; the model only holds the path
    // until the next resume.
    EXPECT_EQ(screen->names, std::vector<std::string>{"IMPORT_READY"});
    EXPECT_FALSE(listener->received(ModelEvent_ImportSucceeded));
    EXPECT_EQ(model->getPendingImportPath(), path);
    EXPECT_FALSE(hasWord("quokka"));

    // The resume runs the waiting import and empties the pending path.
    AppMapper::appResume(false);
    EXPECT_TRUE(listener->received(ModelEvent_ImportSucceeded));
    EXPECT_TRUE(model->getPendingImportPath().empty());
    EXPECT_TRUE(hasWord("quokka"));
}

TEST_F(AppHooksTest, AnImportWhileReadyRunsAtOnceAndAFailureIsStillFollowedByImportReady) {
    AppMapper::appResume(true);
    screen->names.clear();
    AppMapper::appDidImport(writeListFile("school.txt", "pen;wombat\n"), "text/plain");
    EXPECT_TRUE(listener->received(ModelEvent_ImportSucceeded));
    EXPECT_TRUE(hasWord("wombat"));

    // Only the events are cleared. The notifications stay, which is why the last check of this
    // test expects two of them, one for each import.
    listener->events.clear();
    // The user folder is new for each test, so this file does not exist and the import has to
    // fail. The list of events must then hold the failure alone, with no success beside it.
    AppMapper::appDidImport(userPath("missing.png"), "image/png");
    EXPECT_EQ(listener->events, std::vector<int>{ModelEvent_ImportFailed});
    EXPECT_EQ(screen->names, (std::vector<std::string>{"IMPORT_READY", "IMPORT_READY"}));
}

TEST_F(AppHooksTest, NewUsersAreUniqueCleanedAndCurrent) {
    const std::string root = store()->getCurrentUser();
    EXPECT_TRUE(AppMapper::isRootUser(root));
    // The rows depend on their order, since each added name stays taken: the second Anna becomes
    // Anna 2, and the cleaned one further down finds both taken and becomes Anna 3. In the fourth
    // row the hex escape ends before the l because that is no hex digit; a letter from a to f
    // there would be read as part of the escape.
    const struct {
        std::string typed;
        std::string added;
    } cases[] = {
        {"Anna", "Anna"},
        {"Anna", "Anna 2"},      // a taken name gets a number
        {"<Bo&b's>", "<Bo&b's>"},  // kept as typed: the users file escapes them
        {"Li\x01la", "Lila"},      // the characters XML cannot hold go
        {"Anna\x02", "Anna 3"},    // cleaned into a taken name: numbered again
        {"Zoé \"Z\"", "Zoé \"Z\""},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that the selection event found below belongs to this user and
        // not to the one before.
        listener->events.clear();
        AppMapper::addUserAndIsCurrentUser(c.typed, false);
        EXPECT_EQ(store()->getCurrentUser(), c.added) << c.typed;
        EXPECT_TRUE(listener->received(ModelEvent_UserSelected)) << c.typed;
        EXPECT_FALSE(AppMapper::isRootUser(c.added));
    }
    const std::vector<std::string> users = AppMapper::getUsers();
    // Six rows add one user each to the root user, which makes seven.
    EXPECT_EQ(users.size(), 1 + std::size(cases));
    // A set drops duplicates, so equal sizes mean that no two users share a name.
    EXPECT_EQ(std::set<std::string>(users.begin(), users.end()).size(), users.size());

    // No user without a name, also when the name held only removed characters.
    for (const char* empty : {"", "'&'", "<>\""}) {
        AppMapper::addUserAndIsCurrentUser(empty, true);
        EXPECT_EQ(AppMapper::getUsers().size(), users.size()) << empty;
    }
    // What was added is in the users file of a restarted model.
    TracingModel::resetForTests();
    // The pointer still refers to the model from before the reset, so it has to be fetched again
    // before anything uses it.
    model = TracingModel::shared();
    engine::LogCapture quiet;
    // The users are already there after the first part of the start; the second is not needed for
    // this check.
    model->initFirstPart();
    EXPECT_EQ(AppMapper::getUsers(), users);
}

TEST_F(AppHooksTest, RenamesAreUniqueAndCleaned) {
    const std::string root = store()->getCurrentUser();
    AppMapper::addUserAndIsCurrentUser("Leo", true);
    AppMapper::updateUserName("Leo", "Léo's");
    EXPECT_EQ(store()->getCurrentUser(), "Léo's");
    // The current user stays current through a rename, so reading the current user shows the name
    // that was really given.
    AppMapper::updateUserName("Léo's", root);  // taken by the root user
    EXPECT_EQ(store()->getCurrentUser(), root + " 2");
    // The control character goes, which leaves the root's name. That is taken, and so is the
    // number 2, by this very user's old name, hence 3.
    AppMapper::updateUserName(root + " 2", root + "\x1F");  // cleaned into the root's name
    EXPECT_EQ(store()->getCurrentUser(), root + " 3");
    // Three renames have added nobody: the root user and the renamed one.
    EXPECT_EQ(AppMapper::getUsers().size(), 2u);
}

TEST_F(AppHooksTest, LoadDeleteAndReportsGoThroughTheModel) {
    const std::string root = store()->getCurrentUser();
    AppMapper::addUserAndIsCurrentUser("Mia", true);
    // The file name holds the id of the current user, so it has to be built while Mia is still
    // selected. The file is written by hand to make its removal visible.
    const std::string miaReports = userPath("reports" + store()->getCurrentUserStringId() + ".xml");
    std::ofstream(miaReports) << "<ProfilesAndReports/>";

    const std::vector<std::string> users = AppMapper::getUsers();
    // If the root user were not found, this would be the size of the list, an index that loadUser
    // refuses, and the next check would fail.
    const int rootIndex = static_cast<int>(std::find(users.begin(), users.end(), root) - users.begin());
    listener->events.clear();
    EXPECT_TRUE(AppMapper::loadUser(rootIndex));
    EXPECT_EQ(store()->getCurrentUser(), root);
    EXPECT_TRUE(listener->received(ModelEvent_UserSelected));
    {
        engine::LogCapture log;
        // The size is the first index past the end and -1 the first before the start. Both are
        // refused with a log line, and the current user stays as it was.
        EXPECT_FALSE(AppMapper::loadUser(static_cast<int>(users.size())));
        EXPECT_FALSE(AppMapper::loadUser(-1));
        EXPECT_TRUE(log.contains("CVERROR::TracingModel::loadUserAtIndex"));
    }
    EXPECT_EQ(store()->getCurrentUser(), root);

    // Deleting the reports removes the file and keeps the user; only deleteUser shortens the list.
    AppMapper::deleteReports("Mia");
    EXPECT_FALSE(std::filesystem::exists(miaReports));
    EXPECT_EQ(AppMapper::getUsers().size(), 2u);
    AppMapper::deleteUser("Mia");
    EXPECT_EQ(AppMapper::getUsers(), std::vector<std::string>{root});
}

TEST_F(AppHooksTest, WordListExportsAreWrittenAndHandedToTheJavaSide) {
    // The Java side only records the request to create a folder, while the text export really
    // writes a file, so the folder must exist beforehand.
    std::filesystem::create_directories(CVAppHelper::getExportPath());
    struct Case {
        std::function<void()> action;
        const char* className;
        const char* method;
        std::vector<JavaValue> args;
    };
    const std::string zip = CVAppHelper::getExportPath() + "/Word Lists.pmlists";
    const std::string txt = CVAppHelper::getExportPath() + "/Word Lists.txt";
    const engine::JavaObject activityObject{&activity};
    // The text passed to the actions appears in none of the expected arguments: the file is named
    // Word Lists in each case. The mail action shares the same zip as the zip export, with two
    // empty texts at the end.
    const Case cases[] = {
        {[] { AppMapper::doExportZipAction("unused"); }, kSystemHelp, "exportFile",
         {activityObject, zip, "application/octet-stream"}},
        {[] { AppMapper::doExportTxtAction("unused"); }, kSystemHelp, "exportFile",
         {activityObject, txt, "text/plain"}},
        {[] { AppMapper::doExportMailAction("unused"); }, kServices, "sendEmailFile",
         {activityObject, zip, "application/octet-stream", "", ""}},
    };
    for (const Case& c : cases) {
        side.clearCalls();
        c.action();
        // The export folder is emptied first, then the file is shared.
        const auto prepared = side.callsTo(kSystemHelp, "clearDirectory");
        // Fatal on purpose, since the next line reads the first element.
        ASSERT_EQ(prepared.size(), 1u) << c.method;
        EXPECT_EQ(prepared[0].args.at(1).asString(), CVAppHelper::getExportPath());
        const auto shared = side.callsTo(c.className, c.method);
        ASSERT_EQ(shared.size(), 1u) << c.method;
        EXPECT_EQ(shared[0].args, c.args);
    }
    // The text export is written here; the zip is the Java side's.
    const std::string firstWord = model->getWordLists().front()->getWords().at(0);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the first word and a semicolon. The file is still there after the mail
    // export because clearing the folder was only recorded.
    EXPECT_EQ(CVFileHelper::readStringFile(txt).rfind(firstWord + ";", 0), 0u);
    // The calls were last cleared before the mail export, so this one zip belongs to it.
    EXPECT_EQ(side.callCount(kSystemHelp, "zipFilePaths"), 1u);
}

TEST_F(AppHooksTest, ImportActionEmptiesTheImportFolderAndOpensThePicker) {
    AppMapper::doImportAction();
    const auto cleared = side.callsTo(kSystemHelp, "clearDirectory");
    const auto picked = side.callsTo(kSystemHelp, "importFile");
    ASSERT_EQ(cleared.size(), 1u);
    ASSERT_EQ(picked.size(), 1u);
    // The folder that is emptied and the one the picker gets must be the same.
    EXPECT_EQ(cleared[0].args.at(1).asString(), CVAppHelper::getImportPath());
    EXPECT_EQ(picked[0].args.at(1).asString(), CVAppHelper::getImportPath());
}

TEST_F(AppHooksTest, RateButtonFromTheFifthStartOn) {
    EXPECT_FALSE(AppMapper::hasRateButton());
    // The second part of the start counts the present start on top of the stored number: 4 becomes
    // 5, the first value with a button.
    model->setTracingSettingInt("sessionNumber", 4);
    model->initSecondPart();  // the fifth start
    EXPECT_TRUE(AppMapper::hasRateButton());
}

}  // namespace

// The platform finds no file to pick: the parent is told there is nothing to
// import; a platform that picks one answers later and says nothing now.
TEST_F(AppHooksTest, AnImportWithNothingToPickIsTold) {
    AppMapper::appResume(true);
    // The true answer has to be tried first: the events are not cleared in between, so a failure
    // from the false answer would spoil the check for silence.
    side.setAnswer(kSystemHelp, "importFile", engine::JavaValue(true));
    AppMapper::doImportAction();
    EXPECT_FALSE(listener->received(ModelEvent_ImportFailed));
    side.setAnswer(kSystemHelp, "importFile", engine::JavaValue(false));
    AppMapper::doImportAction();
    EXPECT_TRUE(listener->received(ModelEvent_ImportFailed));
    EXPECT_EQ(model->getImportMessage(false), "Sorry, there is no file to import.");
}
