/*
 * Exercises the model's listener, settings, start-up and users, largely by comparing what the
 * model reports with the files in the test's temporary user folder. The listener and live settings
 * tests use a model on which neither start-up part has run; the start-up and user tests call
 * startModel, some after planting files or changing the device language. restartModel then builds
 * a new model over the same folder, so a state that comes back must have been written there.
 * Recorded event numbers show what the model announces and in which order.
 */
#include "engine/base/LogCapture.h"
#include "model/CVSettingsHelper.h"
#include "model/WordList.h"
#include "model/WordListXMLHelper.h"
#include "ModelTestSupport.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"

namespace {

// A node that is no model listener.
class PlainNode : public engine::Node {
public:
    static PlainNode* create() { return engine::createDefault<PlainNode>(); }
};

}  // namespace

using ListenerTest = ModelTest;

// Ownership is read from the reference counts: the model takes one reference on the listener it
// holds and gives it back when another one replaces it or clearListener is called.
TEST_F(ListenerTest, OnlyTheLastRegisteredListenerIsKept) {
    RecordingListener* first = RecordingListener::create();
    RecordingListener* second = RecordingListener::create();
    const unsigned firstBefore = first->getReferenceCount();
    model->addModelListener(first);
    EXPECT_EQ(first->getReferenceCount(), firstBefore + 1);
    model->addModelListener(second);
    EXPECT_EQ(first->getReferenceCount(), firstBefore);
    model->notifyEvent(3);
    EXPECT_TRUE(first->events.empty());
    EXPECT_EQ(second->events, std::vector<int>{3});

    // Registering the held listener again keeps it, once.
    const unsigned held = second->getReferenceCount();
    // Taking the new reference and dropping the old one must cancel out here, since both belong to
    // the same object.
    model->addModelListener(second);
    EXPECT_EQ(second->getReferenceCount(), held);
    model->clearListener();
    EXPECT_EQ(second->getReferenceCount(), held - 1);
    model->notifyEvent(4);
    EXPECT_EQ(second->events, std::vector<int>{3});
}

TEST_F(ListenerTest, ListenerReplacedWhileHandlingAnEventStaysSafe) {
    RecordingListener* first = RecordingListener::create();
    first->retain();
    model->addModelListener(first);
    first->release();  // the model holds the only reference now
    RecordingListener* newcomer = RecordingListener::create();
    // The handler swaps the listener from inside the event, so the model gives up its reference to
    // first while first's own modelChanged is still running. The event under way must not be
    // passed on to the newcomer; only the next one, 6, reaches it.
    first->onEvent = [&](int) { model->addModelListener(newcomer); };
    model->notifyEvent(5);
    EXPECT_TRUE(newcomer->events.empty());
    EXPECT_EQ(model->getModelListener(), newcomer);
    model->notifyEvent(6);
    EXPECT_EQ(newcomer->events, std::vector<int>{6});
}

TEST_F(ListenerTest, NodeWithoutTheProtocolIsSkipped) {
    model->addModelListener(PlainNode::create());
    model->notifyEvent(1);  // nothing to call, nothing breaks
    // The node stays registered, so a missing ModelListener base is dealt with when an event is
    // sent and not by refusing the node.
    EXPECT_NE(model->getModelListener(), nullptr);
}

using LiveSettingsTest = ModelTest;

TEST_F(LiveSettingsTest, MissingKeysGiveTheirDefaults) {
    // The file holds a single key, so each of the other look-ups misses. A missing integer reads
    // as 1, which is also the number stored for English; a missing boolean reads as the default
    // passed in.
    ASSERT_TRUE(writePlist("CVSettingsCurrent.plist", {{"GameTimeLimit", engine::Value(30)}}));
    EXPECT_EQ(model->getLanguage(), PX_Language_English);
    EXPECT_EQ(model->getLanguageCodeFromLanguage(), "en");
    EXPECT_EQ(model->getHeavyProcessIntCVSetting("Nope"), 1);
    EXPECT_EQ(model->getHeavyProcessIntCVSetting("GameTimeLimit"), 30);
    EXPECT_TRUE(model->getHeavyProcessBoolCVSetting("Nope", true));
    EXPECT_TRUE(model->isEndOfCursiveLettersTracedAtTheEnd());
    EXPECT_EQ(model->getAudioDescriptionSuffix(), "_description");
}

TEST_F(LiveSettingsTest, ReloadMirrorsSettingsAndSendsStyleLeftHandAndColourEvents) {
    model->fontStyle = 6;  // cursive before the reload: "TraceEndOfIJTAfter" is looked for too
    ASSERT_TRUE(writePlist("CVSettingsCurrent.plist", {{"FontStyle", engine::Value(0)},
                                                        {"SoundGame", engine::Value(false)},
                                                        {"HandColor", engine::Value(2)},
                                                        {"BackgroundColor", engine::Value(4)}}));
    RecordingListener* listener = listen();
    engine::LogCapture log;
    // Set to the opposite of the expected value, so that the true found afterwards can only come
    // from the reload.
    model->biggerMargins = false;
    model->updateModelWithSetting();
    EXPECT_EQ(listener->events, (std::vector<int>{1, 7, 8}));
    EXPECT_TRUE(model->biggerMargins) << "\"BiggerMargins\" missing reads true";
    EXPECT_EQ(model->getFontStyle(), 3);  // a print style falls back to the first offered one
    EXPECT_TRUE(model->getLeftHanded());  // "LeftHanded" missing reads true
    EXPECT_FALSE(model->soundGame);
    EXPECT_EQ(model->handColor, 2);
    EXPECT_EQ(model->getBackgroundColor(), 4);
    EXPECT_TRUE(model->sameScaleForEachLetter);
    EXPECT_TRUE(log.contains("Warning: cv settings not found in currentPlistValues: LeftHanded ! ! ! ! ! !"));
    EXPECT_TRUE(log.contains("currentPlistValues: TraceEndOfIJTAfter"));
    // This key is missing from the file as well, yet no warning may appear for it: not every
    // absent key is reported.
    EXPECT_FALSE(log.contains("currentPlistValues: SoundLetterNameAndPhonics"));
}

using StartupTest = ModelTest;

// The German locale comes from the fixture's SetUp. It is not adopted: the language becomes
// English, stored as 1 both in the live copy and in the file of user 0.
TEST_F(StartupTest, FirstLaunchOnGermanDeviceAdoptsEnglish) {
    RecordingListener* listener = listen();
    startModel();
    EXPECT_TRUE(model->isUsersFileJustCreated());
    EXPECT_EQ(model->getLanguage(), PX_Language_English);
    EXPECT_EQ(readPlist("CVSettingsCurrent.plist").at("Language").asInt(), 1);
    EXPECT_EQ(readPlist("CVSettings0.plist").at("Language").asInt(), 1);
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "User 1");
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("HAS_LANGUAGE_AUTOMATICALLY_SELECTED", false));
    // Only the last event is fixed here; what start-up sends before it is left open.
    EXPECT_EQ(listener->events.back(), 6);
    // The defaults of the resources: offered style 6, right hand, a current word list.
    EXPECT_EQ(model->getFontStyle(), 6);
    EXPECT_FALSE(model->getLeftHanded());
    ASSERT_NE(model->getCurrentWordList(), nullptr);
    for (const char* name : {"users.xml", "reports0.xml", "CVSettings0.plist", "CVSettingsCurrent.plist",
                             "WordLists.xml", "tracingSettings0.plist"}) {
        EXPECT_TRUE(CVFileHelper::fileExistAtPath(userPath(name))) << name;
    }
}

TEST_F(StartupTest, FirstLaunchOnFrenchDeviceAdoptsFrench) {
    // The locale must be set before startModel, because the first launch is what picks the
    // language, the name of the first user and the word lists.
    engine::Application::setCurrentLanguageFromLocale("fr_FR");
    startModel();
    EXPECT_EQ(model->getLanguage(), PX_Language_French);
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "Utilisateur 1");
    EXPECT_EQ(model->getCurrentWordList()->getName(),
              WordListXMLHelper::loadWordLists(CV_SOURCE_DIR "/resources/base/wordlist/WordLists-FR.xml")
                  .front()->getName());
}

TEST_F(StartupTest, PartOneRunsOncePartTwoCountsEveryStart) {
    startModel();
    EXPECT_EQ(model->getSessionNumber(), 1);  // the defaults hold 0
    const std::string users = CVFileHelper::readStringFile(userPath("users.xml"));
    // A marker that exists in memory only. If initFirstPart did its work a second time, the user
    // read from the file would replace it; the unchanged users.xml at the end shows that the
    // marker was not written either.
    model->getProfilesReports()->setCurrentUser("somebody else");
    model->initFirstPart();
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "somebody else");
    model->initSecondPart();
    // The count goes from 0 in the defaults to 1 in startModel and to 2 here, and the new number
    // is in the user's file at once.
    EXPECT_EQ(model->getSessionNumber(), 2);
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("sessionNumber").asInt(), 2);
    EXPECT_EQ(CVFileHelper::readStringFile(userPath("users.xml")), users);
}

TEST_F(StartupTest, SecondLaunchKeepsLanguageAndNames) {
    startModel();
    model->getProfilesReports()->updateUserName("User 1", "Ada");
    // The locale changes between the two launches, so a second automatic choice of language would
    // show up as French.
    engine::Application::setCurrentLanguageFromLocale("fr_FR");
    restartModel();
    EXPECT_EQ(model->getLanguage(), PX_Language_English);
    EXPECT_FALSE(model->isUsersFileJustCreated());
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "Ada");
}

TEST_F(StartupTest, FileWithoutSessionNumberIsNotCounted) {
    // Defaults without the key: nothing brings it into the user file.
    engine::FileUtils::getInstance()->addSearchPath(CV_TEST_DATA_DIR "/nosession", true);
    startModel();
    EXPECT_EQ(model->getSessionNumber(), 1);
    restartModel();
    // A counted start would give 2 here. With no key in the file the number keeps reading as 1,
    // and the restart does not add the key.
    EXPECT_EQ(model->getSessionNumber(), 1);
    EXPECT_FALSE(CVHelp::valueMapHasKey(readPlist("tracingSettings0.plist"), "sessionNumber"));
}

TEST_F(StartupTest, RateButtonAndNewFeatures) {
    startModel();
    // An older version has to be stored first, so that the next start finds a difference from the
    // running version, 3.0.0.
    ASSERT_TRUE(model->setTracingSettingString("lastVersionNewFeatures", "2.0"));
    restartModel();  // session 2
    EXPECT_FALSE(model->shouldHaveRateButton());
    EXPECT_TRUE(model->shouldHaveNewFeatures());
    // Asking has a side effect: the first call answers true and stores 3.0.0, so the second finds
    // nothing new. A caller gets the answer true once per version and must not throw it away.
    EXPECT_FALSE(model->shouldHaveNewFeatures());
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("lastVersionNewFeatures").asString(), "3.0.0");
    // Three restarts take the session number from 2 to 5. The button is refused at 2 and offered
    // at 5; the test leaves open what happens at 3 and 4.
    for (int i = 0; i < 3; ++i) restartModel();  // session 5
    EXPECT_TRUE(model->shouldHaveRateButton());
    // The value 0 takes the button away at once, although the session number is still 5.
    model->setTracingSettingInt("gotRateAlertOneTime", 0);
    EXPECT_FALSE(model->shouldHaveRateButton());
}

TEST_F(StartupTest, NewFeaturesNeverBeforeTheSecondStart) {
    startModel();
    ASSERT_TRUE(model->setTracingSettingString("lastVersionNewFeatures", "2.0"));
    EXPECT_FALSE(model->shouldHaveNewFeatures());
    // The refused call must leave the stored version alone, otherwise the second start would have
    // nothing new to show.
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("lastVersionNewFeatures").asString(), "2.0");
}

// Files that do not parse are kept beside the user folder's new files, and
// the model starts all the same.
TEST_F(StartupTest, UnreadableFilesAreKeptAndTheModelStillStarts) {
    // Both texts break off inside a tag, so neither parses as XML.
    const std::string lists = "<?xml version=\"1.0\"?><wordLists><wordList name=\"Mine\"><word name=\"cat\"";
    const std::string users = "<ProfilesAndReports><User name=";
    ASSERT_TRUE(writeText("WordLists.xml", lists));
    ASSERT_TRUE(writeText("users.xml", users));
    startModel();

    // Counts files by prefix and full content, because the rest of a kept copy's name is not fixed
    // here. The prefixes end in a dot, so a newly written WordLists.xml or users.xml is not
    // counted.
    auto keptCopies = [&](const std::string& prefix, const std::string& content) {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator(userDir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && CVFileHelper::readStringFile(entry.path().string()) == content) ++found;
        }
        return found;
    };
    EXPECT_EQ(keptCopies("WordLists.xml.", lists), 1);
    EXPECT_EQ(model->getWordLists().size(),
              WordListXMLHelper::loadWordLists(CV_SOURCE_DIR "/resources/base/wordlist/WordLists-EN.xml").size());

    ProfilesReports* store = model->getProfilesReports();
    // Word lists fall back to the defaults of the resources, but no user is made up for an
    // unreadable users.xml. The model then works with the settings file of id 0 although the list
    // of users is empty.
    EXPECT_TRUE(store->getUsers().empty());
    EXPECT_EQ(model->getTracingSettingsPath(), userPath("tracingSettings0.plist"));
    // The first user made now takes the root id; the unreadable file stays kept.
    EXPECT_EQ(store->addUserAndIsCurrentUser("Ada", true), 0);
    EXPECT_EQ(store->getRootUserName(), "Ada");
    // Checked only after adding a user, so the copy must also have outlived that change to the
    // users.
    EXPECT_EQ(keptCopies("users.xml.", users), 1);
}

using UsersTest = ModelTest;

TEST_F(UsersTest, NewUserCopiesTheCurrentUsersSettings) {
    startModel();
    // The default is 1, so a 0 in the new user's file can only have been copied from the current
    // user.
    model->setLearningMode(0);
    RecordingListener* listener = listen();
    ProfilesReports* store = model->getProfilesReports();

    // With false the user is created but not selected: the settings files are on disk right away,
    // while the current user stays and the listener hears nothing.
    const int quiet = store->addUserAndIsCurrentUser("Bea", false);
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(readPlist(TracingModel::getTracingSettingsFileNameForUser(quiet)).at("learningMode").asInt(), 0);
    EXPECT_TRUE(CVFileHelper::fileExistAtPath(userPath("CVSettings" + std::to_string(quiet) + ".plist")));

    const int selected = store->addUserAndIsCurrentUser("Cid", true);
    // Selecting the new user reloads the settings, which gives 1, 7, 8 as in LiveSettingsTest; 5
    // and 6 come after them.
    EXPECT_EQ(listener->events, (std::vector<int>{1, 7, 8, 5, 6}));
    EXPECT_EQ(model->getTracingSettingsPath(), userPath(TracingModel::getTracingSettingsFileNameForUser(selected)));
    EXPECT_EQ(model->getLearningMode(), 0);
}

TEST_F(UsersTest, DeletingTheCurrentUserSelectsTheRootUser) {
    startModel();
    ProfilesReports* store = model->getProfilesReports();
    const int id = store->addUserAndIsCurrentUser("Cid", true);
    // Written while Cid is current, so it lands in Cid's file and User 1 keeps 1. Reading 1 after
    // the deletion therefore proves that the root user's file is in use.
    model->setLearningMode(0);  // Cid's own setting
    RecordingListener* listener = listen();
    model->deleteUser("Cid");
    EXPECT_EQ(store->getCurrentUser(), "User 1");
    EXPECT_EQ(listener->events, (std::vector<int>{1, 7, 8, 5, 6}));
    EXPECT_EQ(model->getTracingSettingsPath(), userPath("tracingSettings0.plist"));
    EXPECT_EQ(model->getLearningMode(), 1);
    EXPECT_FALSE(CVFileHelper::fileExistAtPath(userPath("reports" + std::to_string(id) + ".xml")));
    // The new selection must be in users.xml too, or the next start would find no user marked as
    // current.
    EXPECT_NE(CVFileHelper::readStringFile(userPath("users.xml")).find("currentUser=\"true\""), std::string::npos);
}

// The string tables follow the language of the user switched to, once that
// user's settings are the live ones.
TEST_F(UsersTest, SwitchingUserSwitchesToThatUsersLanguage) {
    startModel();
    const int id = model->getProfilesReports()->addUserAndIsCurrentUser("Bea", false);
    const std::string file = "CVSettings" + std::to_string(id) + ".plist";
    engine::ValueMap settings = readPlist(file);
    settings["Language"] = engine::Value(static_cast<int>(PX_Language_French));
    // Bea is not current, so changing her file has no effect yet; the model takes up the language
    // when it switches to her.
    ASSERT_TRUE(writePlist(file, settings));
    // In English the text reads the same as its key, so "Utilisateur 1" further down can only come
    // from the French table.
    ASSERT_EQ(CVLocalization::getString("User 1", ""), "User 1");

    ASSERT_TRUE(model->loadUserAtIndex(0));  // Bea
    EXPECT_EQ(model->getLanguage(), PX_Language_French);
    EXPECT_EQ(CVLocalization::getString("User 1", ""), "Utilisateur 1");
    ASSERT_TRUE(model->loadUserAtIndex(1));  // User 1
    EXPECT_EQ(CVLocalization::getString("User 1", ""), "User 1");
}

TEST_F(UsersTest, UserIndexOutsideTheListIsRefused) {
    startModel();
    model->getProfilesReports()->addUserAndIsCurrentUser("Bea", false);
    engine::LogCapture log;
    // With two users the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(model->loadUserAtIndex(2));
    EXPECT_FALSE(model->loadUserAtIndex(-1));
    EXPECT_TRUE(log.contains("CVERROR::TracingModel::loadUserAtIndex"));
    EXPECT_TRUE(model->loadUserAtIndex(0));  // "Bea" sorts first
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "Bea");
}

TEST_F(UsersTest, EverythingComesBackAfterARestart) {
    startModel();
    ProfilesReports* store = model->getProfilesReports();
    store->addUserAndIsCurrentUser("Bea", false);
    const int cid = store->addUserAndIsCurrentUser("Cid", true);
    // These two setters need no save call to survive the restart: they write the current user's
    // settings file themselves. The activities and the word lists are saved explicitly below.
    model->setLineColorIndex(11);
    model->setModelLetterTracingSpeed(900.0f);
    ActivityResult* record = ActivityResult::create();
    record->name = "a";
    record->mode = "FreeMode";
    record->date = 1700000000;
    record->addResultAndResultAndDetails("a", "1.00,2.00||3.00,4.00||0.00,0.00", "");
    store->getActivities("Tracing")->addActivityResult(record);
    ASSERT_TRUE(store->saveCurrentUserActivitiesToDisk());
    WordList* list = WordList::create();
    list->setName("Pets");
    list->setWords({"cat", "dog"});
    model->getWordLists().pushBack(list);
    // The list is made current before the save, so that the choice is stored together with the
    // lists.
    model->setCurrentWordList(list);
    ASSERT_TRUE(model->saveWordListsOnDisk());

    restartModel();
    // The old pointer belonged to the model that restartModel replaced, so the store has to be
    // fetched again.
    store = model->getProfilesReports();
    // The order is by name and not by creation: User 1 was made first and comes last. Indexes
    // given to loadUserAtIndex follow this order.
    EXPECT_EQ(store->getUsers(), (std::vector<std::string>{"Bea", "Cid", "User 1"}));
    EXPECT_EQ(store->getCurrentUser(), "Cid");
    EXPECT_EQ(store->getCurrentUserId(), cid);
    const engine::Vector<ActivityResult*> results = store->getActivityResults("Tracing", "a");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front()->date, 1700000000);
    EXPECT_EQ(results.front()->results.front()->result, "1.00,2.00||3.00,4.00||0.00,0.00");
    EXPECT_EQ(model->getLineColors().size(), 3u);
    EXPECT_FLOAT_EQ(model->getModelLetterTracingSpeed(), 900.0f);
    ASSERT_NE(model->getCurrentWordList(), nullptr);
    EXPECT_EQ(model->getCurrentWordList()->getName(), "Pets");
    EXPECT_EQ(model->getCurrentWordList()->getWords(), (std::vector<std::string>{"cat", "dog"}));
}
