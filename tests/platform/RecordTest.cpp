/*
 * Runs the voice recording helper, and the naming and lookup of sound files it relies on, against
 * real files in a temporary folder and a Java side that notes calls and returns preset answers. A
 * recording is armed by requestRecord(), started by startRecord() and stopped by stopRecord(), but
 * it is saved only when didStopRecord() reports that the recorder has finished. The tests play the
 * recorder's part themselves by writing the temporary file and then calling didStopRecord().
 * Results show in the files, in the helper's flags and in two counted events, a normal stop and a
 * hard stop. The helper is shared, so tests that use it first choose a word with updateContext().
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "platform/AppMapper.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVHelpAudio.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::JavaObject;
using engine::JavaValue;
using engine::RecordingJavaSide;

namespace {

const char* const kAudio = "org.vexa.tools.CVAudio";
// Only its address is used, as a non-null handle for the activity.
const char gActivity = 0;

// The temporary stream is closed at the end of the statement, so the content is on disk when the
// function returns. An existing file is replaced.
void writeFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// A user folder, a resource root with "base/element/" and the Java side's
// temporary folder, fresh for each test; recording allowed; English.
class RecordTest : public ::testing::Test {
protected:
    static std::string root() {
        // The process id keeps test processes running side by side apart. The folder stays the
        // same for the whole process, which matters because the helper keeps the first temporary
        // path it works out.
        static const std::string folder = (fs::temp_directory_path() / ("cv-record-" + std::to_string(getpid()))).string();
        return folder;
    }
    static std::string userFolder() { return root() + "/user/"; }
    static std::string tmpFolder() { return root() + "/tmp"; }
    static std::string elementFolder() { return root() + "/res/base/element/"; }
    static std::string tmpFile() { return tmpFolder() + "/tmpSound.3gp"; }

    void SetUp() override {
        // Clears whatever an aborted run left behind, so that the file checks start from empty
        // folders.
        fs::remove_all(root());
        for (const std::string& folder : {userFolder(), tmpFolder(), elementFolder()}) fs::create_directories(folder);
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(userFolder());
        files->setDefaultResourceRootPath(root() + "/res");
        files->setSearchPaths({"base"});
        files->purgeCachedEntries();

        side.setKnowsEveryMethod(true);
        // This folder and the separator below make up the helper's temporary path. Both answers
        // must be set before getTmpPath() is asked further down, since a wrong first answer would
        // stay for all later tests.
        side.setAnswer(kAudio, "tmpSoundPath", JavaValue(tmpFolder()));
        side.setAnswer("org.vexa.cvutil.CVHelp", "fileSep", JavaValue("/"));
        side.setAnswer(kAudio, "record", JavaValue(true));
        side.setAnswer(kAudio, "stopRecord", JavaValue(true));
        // In milliseconds: the duration test expects 1500 to come back as 1.5 seconds.
        side.setAnswer(kAudio, "durationForFile", JavaValue(1500));
        engine::registerJavaSide(&side);
        CVSystemContext::shared()->setActivity(JavaObject{&gActivity});
        // 1 allows recording; 0 and 2 are both refused, as the test for disallowed recording
        // shows.
        AppMapper::setOkToRecord(1);
        LocalizationHelper::setLanguageSource({});
        CVSound::shared()->resetMusicState();
        helper = CVAudioRecordHelper::shared();
        ASSERT_EQ(helper->getTmpPath(), tmpFile());  // fixed at its first answer
        // Drops the calls made while working out the path, so that each test counts from zero.
        side.clearCalls();

        auto* events = engine::Director::getInstance()->getEventDispatcher();
        // Both handlers capture the fixture, so TearDown has to remove them before it is
        // destroyed.
        events->addCustomEventListener(CV_NOTIF_RECORD_STOP, [this](engine::EventCustom*) { ++stops; });
        events->addCustomEventListener(CV_NOTIF_RECORD_HARD_STOP, [this](engine::EventCustom*) { ++hardStops; });
    }
    void TearDown() override {
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        events->removeCustomEventListeners(CV_NOTIF_RECORD_STOP);
        events->removeCustomEventListeners(CV_NOTIF_RECORD_HARD_STOP);
        AppMapper::setOkToRecord(0);
        LocalizationHelper::setLanguageSource({});
        CVSound::shared()->resetMusicState();
        // Lives until the end of TearDown and keeps messages caused by taking the activity away
        // out of the test output.
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(JavaObject{});
        // The recorder is a member of the fixture and must not stay registered after it is gone.
        engine::registerJavaSide(nullptr);
        FileUtils::getInstance()->reset();
        fs::remove_all(root());
        engine::AutoreleasePool::getInstance()->clear();
    }

    // The CVAudio methods called, in order (file names also ask for the folder separator).
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const auto& call : side.calls())
            if (call.className == kAudio) names.push_back(call.methodName);
        return names;
    }
    // The recorder writes its file, then reports the stop.
    void javaStops(const std::string& content) {
        // The file has to be complete first, because didStopRecord() tries to save it at once.
        writeFile(tmpFile(), content);
        helper->didStopRecord();
    }

    RecordingJavaSide side;
    CVAudioRecordHelper* helper = nullptr;
    int stops = 0;
    int hardStops = 0;
};

TEST_F(RecordTest, SoundFileNames) {
    // The flag selects the resource layout with its "element/" folder; without it the result is a
    // flat name for the user folder.
    EXPECT_EQ(CVHelpAudio::soundFileForName("apple", true), "element/apple.3gp");
    EXPECT_EQ(CVHelpAudio::soundFileForName("apple", false), "apple.3gp");
    // A letter outside ASCII is spelled out between double underscores, which keeps the file name
    // plain ASCII.
    EXPECT_EQ(CVHelpAudio::soundFileForName("é", false), "__eacute__.3gp");
    EXPECT_EQ(CVHelpAudio::userPathForFile("apple"), userFolder() + "apple.3gp");
    // A slash in a word must not survive, or the name would lead to another folder.
    EXPECT_EQ(CVHelpAudio::soundFileForName("../x", false).find('/'), std::string::npos);

    // The extension is compared exactly: lower case and without the dot.
    for (const auto& [extension, valid] : std::vector<std::pair<std::string, bool>>{
             {"3gp", true}, {"3GP", false}, {"wav", false}, {"", false}, {".3gp", false}})
        EXPECT_EQ(CVHelpAudio::isValidAudioExtension(extension), valid) << extension;
}

TEST_F(RecordTest, SoundPathForWordPrefersTheUserRecording) {
    EXPECT_EQ(CVHelpAudio::bundlePathForFile("apple"), "");
    EXPECT_EQ(CVHelpAudio::getSoundPathForWord("apple", true), "");

    writeFile(elementFolder() + "apple-FR.3gp", "fr");
    LocalizationHelper::setLanguageSource([] { return PX_Language_French; });
    EXPECT_EQ(CVHelpAudio::getSoundPathForWord("apple", true), elementFolder() + "apple-FR.3gp");
    // With false only a user recording counts, so the French resource sound is not returned.
    EXPECT_EQ(CVHelpAudio::getSoundPathForWord("apple", false), "");
    EXPECT_FALSE(CVHelpAudio::isUserSoundForWord("apple"));

    // The user recording carries no language code, so it is found while French is set and wins
    // over "apple-FR.3gp".
    writeFile(userFolder() + "apple.3gp", "mine");
    EXPECT_TRUE(CVHelpAudio::isUserSoundForWord("apple"));
    EXPECT_EQ(CVHelpAudio::getSoundPathForWord("apple", true), userFolder() + "apple.3gp");
}

TEST_F(RecordTest, ContextNamesPerLanguageAndSuffix) {
    struct Case {
        PX_Language language;
        std::string suffix;
        std::string bundleFile;
    };
    // Language and suffix change only the resource name. English adds no code, French adds "-FR"
    // and German gets "-EN"; the suffix "-b" leaves the user and description paths as they are.
    const std::vector<Case> cases = {{PX_Language_English, "", "element/apple.3gp"},
                                     {PX_Language_French, "", "element/apple-FR.3gp"},
                                     {PX_Language_German, "", "element/apple-EN.3gp"},
                                     {PX_Language_English, "-b", "element/apple-b.3gp"}};
    for (const Case& c : cases) {
        // The source stays installed after the loop, until TearDown, so it captures a copy and not
        // the local case.
        const PX_Language language = c.language;
        LocalizationHelper::setLanguageSource([language] { return language; });
        helper->updateContext("Apple", c.suffix);
        EXPECT_EQ(helper->getBundleFile(), c.bundleFile);
        // The word is given as "Apple", but the file names use lower case.
        EXPECT_EQ(helper->getUserPath(), userFolder() + "apple.3gp");
        EXPECT_EQ(helper->getDescriptionPath(), userFolder() + "apple_description.3gp");
        EXPECT_EQ(helper->getSuffix(), c.suffix);
    }
}

TEST_F(RecordTest, FlagsFollowTheFiles) {
    helper->updateContext("Apple", "");
    EXPECT_FALSE(helper->hasUserFile || helper->hasBundleFile || helper->hasDescriptionFile);

    writeFile(elementFolder() + "apple.3gp", "bundle");
    // The flags are a snapshot taken by updateContext(), so the context is set again after the
    // files change.
    helper->updateContext("Apple", "");
    EXPECT_TRUE(helper->hasBundleFile);
    EXPECT_FALSE(helper->hasUserFile);

    writeFile(userFolder() + "apple.3gp", "mine");
    writeFile(userFolder() + "apple_description.3gp", "desc");
    helper->updateContext("Apple", "");
    EXPECT_TRUE(helper->hasUserFile);
    EXPECT_FALSE(helper->hasBundleFile);  // hidden by the user recording
    EXPECT_TRUE(helper->hasDescriptionFile);
}

TEST_F(RecordTest, PlayContextFileStopsMusicThenPlays) {
    writeFile(elementFolder() + "apple.3gp", "bundle");
    helper->updateContext("Apple", "");
    // Gives playContextFile() some music to stop. The calls made by starting it are dropped on the
    // next line.
    CVSound::shared()->preloadAndPlayBackgroundMusic("homepage", 0.4f);
    side.clearCalls();
    helper->playContextFile();
    EXPECT_EQ(methods(), (std::vector<std::string>{"stopMusic", "playSound"}));
    auto call = side.callsTo(kAudio, "playSound").back();
    // A resource sound is passed relative to the resource root, with the search path "base" in
    // front, and is played at 0.6. The user recording below goes by its full path and at 1.0.
    EXPECT_EQ(call.args.at(1), JavaValue("base/element/apple.3gp"));
    EXPECT_EQ(call.args.at(2), JavaValue(0.6f));

    writeFile(userFolder() + "apple.3gp", "mine");
    helper->updateContext("Apple", "");
    helper->playContextFile();
    call = side.callsTo(kAudio, "playSound").back();
    EXPECT_EQ(call.args.at(1), JavaValue(userFolder() + "apple.3gp"));
    EXPECT_EQ(call.args.at(2), JavaValue(1.0f));
    EXPECT_EQ(call.args.at(3), JavaValue(false));

    side.clearCalls();
    helper->playContextDescription();  // no description recording
    // An empty path plays nothing and does not reach Java.
    helper->play("", true);
    EXPECT_TRUE(methods().empty());
}

TEST_F(RecordTest, DurationInContext) {
    helper->updateContext("Apple", "");
    // Without a file the answer is 0 and Java is not asked.
    EXPECT_FLOAT_EQ(helper->durationForFileInContext(), 0.0f);
    EXPECT_TRUE(methods().empty());

    writeFile(elementFolder() + "apple.3gp", "bundle");
    helper->updateContext("Apple", "");
    EXPECT_FLOAT_EQ(helper->durationForFileInContext(), 1.5f);
    auto call = side.callsTo(kAudio, "durationForFile").back();
    // Takes the activity, the path and a boolean, and returns an int. The boolean is false for a
    // resource path and true for a user file with its full path, as the two cases here show.
    EXPECT_EQ(call.signature, "(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;Z)I");
    EXPECT_EQ(call.args.at(1), JavaValue("base/element/apple.3gp"));
    EXPECT_EQ(call.args.at(2), JavaValue(false));

    writeFile(userFolder() + "apple.3gp", "mine");
    helper->updateContext("Apple", "");
    EXPECT_FLOAT_EQ(helper->durationForFileInContext(), 1.5f);
    call = side.callsTo(kAudio, "durationForFile").back();
    EXPECT_EQ(call.args.at(1), JavaValue(userFolder() + "apple.3gp"));
    EXPECT_EQ(call.args.at(2), JavaValue(true));
}

TEST_F(RecordTest, RecordingSequenceSavesTheUserRecording) {
    helper->updateContext("Apple", "");
    // A stale temporary file must go when a recording is armed; otherwise a recorder that wrote
    // nothing would have the old sound saved as the new one.
    writeFile(tmpFile(), "left over");
    EXPECT_TRUE(helper->requestRecord(false));
    EXPECT_FALSE(fs::exists(tmpFile()));
    EXPECT_FALSE(helper->canRequest());

    EXPECT_TRUE(helper->startRecord());
    EXPECT_TRUE(helper->isRecording());
    EXPECT_FALSE(helper->isRecorderFree());
    EXPECT_TRUE(helper->stopRecord());
    EXPECT_FALSE(helper->isRecording());
    EXPECT_EQ(methods(), (std::vector<std::string>{"record", "stopRecord"}));
    // stopRecord() only passes the request on. Neither event is posted and nothing is saved until
    // the recorder reports.
    EXPECT_EQ(stops + hardStops, 0);

    javaStops("voice");
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(hardStops, 0);
    EXPECT_EQ(readFile(userFolder() + "apple.3gp"), "voice");
    EXPECT_FALSE(fs::exists(tmpFile()));
    // Saving refreshes the flags itself, without another updateContext().
    EXPECT_TRUE(helper->hasUserFile);
    EXPECT_TRUE(helper->isRecorderFree());
    EXPECT_TRUE(helper->canRequest());
}

TEST_F(RecordTest, SecondPressWhileArmedCancels) {
    helper->updateContext("Apple", "");
    EXPECT_TRUE(helper->requestRecord(false));
    // A press while armed but not yet recording is a cancel: it returns false, posts the hard stop
    // and also tells Java to stop.
    EXPECT_FALSE(helper->requestRecord(false));
    EXPECT_EQ(hardStops, 1);
    EXPECT_EQ(side.callCount(kAudio, "stopRecord"), 1u);
    // Stays refused until the recorder reports a stop or a new context is set.
    EXPECT_FALSE(helper->requestRecord(false));
    EXPECT_EQ(hardStops, 2);
    helper->updateContext("Apple", "");
    EXPECT_TRUE(helper->requestRecord(false));

    // While the recorder runs a press is refused without stopping it.
    EXPECT_TRUE(helper->startRecord());
    side.clearCalls();
    EXPECT_FALSE(helper->requestRecord(false));
    EXPECT_EQ(hardStops, 3);
    EXPECT_EQ(side.callCount(kAudio, "stopRecord"), 0u);
}

TEST_F(RecordTest, StartRecordToggles) {
    helper->updateContext("Apple", "");
    // The answer differs from the default true, which shows that the second startRecord() acts as
    // a stop and returns what Java said.
    side.setAnswer(kAudio, "stopRecord", JavaValue(false));
    EXPECT_TRUE(helper->startRecord());
    EXPECT_FALSE(helper->startRecord());  // the Java answer of its stop
    EXPECT_FALSE(helper->isRecording());
    EXPECT_EQ(methods(), (std::vector<std::string>{"record", "stopRecord"}));

    // Started again before the recorder reported its stop: no new recording.
    side.clearCalls();
    EXPECT_FALSE(helper->startRecord());
    // isRecording() follows the helper's own toggle, so it turns true although no "record" call
    // was made.
    EXPECT_TRUE(helper->isRecording());
    EXPECT_EQ(side.callCount(kAudio, "record"), 0u);
}

TEST_F(RecordTest, NothingWhenRecordingIsNotAllowed) {
    writeFile(userFolder() + "apple.3gp", "mine");
    helper->updateContext("Apple", "");
    // Each entry point has to check the permission itself. javaStops() does leave a temporary file
    // here, yet the saved recording must remain "mine" and no event may be posted.
    for (int answer : {0, 2}) {
        AppMapper::setOkToRecord(answer);
        EXPECT_FALSE(helper->requestRecord(false));
        EXPECT_FALSE(helper->startRecord());
        EXPECT_FALSE(helper->startRecordingNow());
        EXPECT_FALSE(helper->stopRecord());
        helper->forceToStop();
        javaStops("voice");
        EXPECT_FALSE(helper->saveRecord());
    }
    EXPECT_TRUE(methods().empty());
    EXPECT_EQ(stops + hardStops, 0);
    EXPECT_EQ(readFile(userFolder() + "apple.3gp"), "mine");

    helper->playContextUserFile();  // playing still works
    EXPECT_EQ(side.callCount(kAudio, "playSound"), 1u);
}

TEST_F(RecordTest, DescriptionReplacesOnlyTheDescription) {
    writeFile(userFolder() + "apple.3gp", "mine");
    writeFile(userFolder() + "apple_description.3gp", "old description");
    helper->updateContext("Apple", "-b");
    // The temporary file is the same for both kinds of recording; the flag given here decides that
    // it ends up as the description.
    EXPECT_TRUE(helper->requestRecord(true));
    EXPECT_TRUE(helper->startRecord());
    javaStops("new description");
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(readFile(userFolder() + "apple_description.3gp"), "new description");
    EXPECT_EQ(readFile(userFolder() + "apple.3gp"), "mine");
    // The context started with "-b"; recording a description leaves the suffix empty.
    EXPECT_EQ(helper->getSuffix(), "");
}

TEST_F(RecordTest, SaveWithoutTemporaryFileIsLogged) {
    helper->updateContext("Apple", "");
    engine::LogCapture log;
    // No temporary file was written, so the save fails early: it is logged, but unlike a failed
    // move it posts no hard stop.
    helper->didStopRecord();
    EXPECT_TRUE(log.contains("\n## CVERROR::CVAudioRecordHelper::saveRecord _tmpSoundFilePath is not here"));
    EXPECT_EQ(stops + hardStops, 0);
    EXPECT_FALSE(helper->hasUserFile);
}

TEST_F(RecordTest, FailedMoveKeepsThePreviousRecording) {
    writeFile(userFolder() + "apple.3gp", "mine");
    helper->updateContext("Apple", "");
    ASSERT_TRUE(helper->requestRecord(false));
    engine::LogCapture log;
    // An empty file exists but cannot be saved. The old recording must survive this, and the hard
    // stop tells listeners that the attempt ended; a new request is then possible.
    javaStops("");  // nothing the move can take
    EXPECT_TRUE(log.contains("\n## CVERROR::CVAudioRecordHelper::saveRecord  when moving tmp sound file"));
    EXPECT_EQ(readFile(userFolder() + "apple.3gp"), "mine");
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(hardStops, 1);
    EXPECT_TRUE(helper->hasUserFile);
    EXPECT_TRUE(helper->canRequest());
}

TEST_F(RecordTest, ForcedStopStillSavesWhenTheRecorderReports) {
    helper->updateContext("Apple", "");
    ASSERT_TRUE(helper->requestRecord(false));
    ASSERT_TRUE(helper->startRecord());
    // Frees the helper for a new request and pauses the music, but sends no stop to the recorder.
    // Saving stays allowed, so a file that arrives later is still kept.
    helper->forceToStop();
    EXPECT_EQ(side.callCount(kAudio, "pauseMusic"), 1u);
    EXPECT_EQ(side.callCount(kAudio, "stopRecord"), 0u);
    EXPECT_TRUE(helper->canRequest());
    EXPECT_TRUE(helper->isSaveAllowed());
    {
        engine::LogCapture quiet;
        // This failed attempt must not use up the permission to save, since the late report below
        // still succeeds.
        EXPECT_FALSE(helper->saveRecord());  // no file yet
    }
    javaStops("late");
    EXPECT_EQ(readFile(userFolder() + "apple.3gp"), "late");
    EXPECT_EQ(stops, 1);
}

TEST_F(RecordTest, RemovalsDeleteAndRefresh) {
    writeFile(elementFolder() + "apple.3gp", "bundle");
    helper->updateContext("Apple", "");
    // Removing files that do not exist posts no event.
    helper->removeUserBaseFile();
    helper->removeDescriptionFile();
    EXPECT_EQ(hardStops, 0);

    writeFile(userFolder() + "apple.3gp", "mine");
    writeFile(userFolder() + "apple_description.3gp", "desc");
    helper->updateContext("Apple", "");
    // Deletes the file, refreshes the flags and posts one hard stop. With the user recording gone,
    // the resource sound it was hiding shows up in hasBundleFile again.
    helper->removeUserBaseFile();
    EXPECT_EQ(hardStops, 1);
    EXPECT_FALSE(fs::exists(userFolder() + "apple.3gp"));
    EXPECT_TRUE(helper->hasBundleFile);  // the resource sound plays again
    EXPECT_TRUE(helper->hasDescriptionFile);
    helper->removeDescriptionFile();
    EXPECT_EQ(hardStops, 2);
    EXPECT_FALSE(helper->hasDescriptionFile);
}

TEST_F(RecordTest, UserRecordingMovesToItsFinalName) {
    writeFile(userFolder() + "apple.3gp", "mine");
    helper->updateContext("Apple", "");
    // Moves the file in spite of the method's name: the source is gone afterwards, which is why
    // the second call fails.
    EXPECT_TRUE(helper->copyCurrentBaseUserFileTo(userFolder() + "pear.3gp"));
    EXPECT_EQ(readFile(userFolder() + "pear.3gp"), "mine");
    EXPECT_FALSE(fs::exists(userFolder() + "apple.3gp"));
    engine::LogCapture quiet;
    EXPECT_FALSE(helper->copyCurrentBaseUserFileTo(userFolder() + "plum.3gp"));
}

}  // namespace
