/*
 * Tests the record, play and delete or revert buttons of CVAudioControl together with the shared
 * CVAudioRecordHelper. The Java side is replaced by prepared answers, while the sound files are
 * real files that the tests write and look for. The usual path is to set the word's context, place
 * a control, tap, advance the time, and then check button titles, visibility and the Java calls
 * made. The helper is shared by all controls, so its context must be refreshed after a file is
 * written by hand.
 */
#include <filesystem>
#include <fstream>

#include "PanelFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "platform/AppMapper.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVAudioControl.h"

namespace {

using engine::Size;

struct RecordListener : CVAudioControlDelegate {
    // Keeps one entry for each notice, so the size of the list tells how often the delegate was
    // called, even for the same control.
    void newRecordByAudioControl(CVAudioControl* control) override { controls.push_back(control); }
    std::vector<CVAudioControl*> controls;
};

class AudioControlTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // This setting is static and would carry over into other tests, so TearDown sets it back
        // to 0.
        AppMapper::setOkToRecord(1);
        setPermission(true);
        side.setAnswer("org.vexa.tools.CVAudio", "tmpSoundPath", engine::JavaValue(userFolder() + "tmp"));
        side.setAnswer("org.vexa.tools.CVAudio", "record", engine::JavaValue(true));
        // Comes last, when the permission and the Java answers are already in place.
        setContext("chat");
    }
    void TearDown() override {
        AppMapper::setOkToRecord(0);
        PanelTest::TearDown();
    }
    void setPermission(bool granted) {
        side.setAnswer("org.vexa.tools.CVPermHelp", "isPermissionByInt", engine::JavaValue(granted));
    }
    static CVAudioRecordHelper* audio() { return CVAudioRecordHelper::shared(); }
    void setContext(const std::string& word) { audio()->updateContext(word, ""); }
    // Leaves a file where a finished recording would be. The bytes do not matter to these tests,
    // only that the file exists. Setting the same word again makes the helper look at the files
    // anew.
    void writeUserRecording() {
        std::ofstream(audio()->getUserPath()) << "3gp";
        setContext(audio()->getWord());
    }
    // The same for the sound that ships with the app. The file name comes from the current
    // context, so a word must already be set.
    void writeResourceSound() {
        writeResource("base/" + audio()->getBundleFile(), "3gp");
        setContext(audio()->getWord());
    }
    CVAudioControl* place(int kind) {
        CVAudioControl* control = CVAudioControl::create("word", kind, Size(600, 200));
        control->delegate = &listener;
        control->setPosition(100, 200);
        scene->addChild(control);
        return control;
    }
    // Both are required: a button that is visible but disabled, or enabled but hidden, does not
    // count as shown.
    static bool shown(engine::ui::Widget* widget) { return widget->isVisible() && widget->isEnabled(); }
    size_t javaCalls(const char* method) const { return side.callCount("org.vexa.tools.CVAudio", method); }

    RecordListener listener;
};

TEST_F(AudioControlTest, LayoutIsTwoByTwoAndFollowsTheFiles) {
    CVAudioControl* control = place(CV_Audio_File_Type_Sound);
    CVRecordButton* record = control->getRecordButton();
    CVButton* play = control->getPlayButton();
    CVButton* third = control->getThirdButton();
    ASSERT_TRUE(record && play && third);
    // Two columns and two rows share what is left after 72 units of margins: (600 - 72) / 2 = 264
    // wide and (200 - 72) / 2 = 64 high.
    const Size button((600 - 72) / 2.0f, (200 - 72) / 2.0f);
    // Record is in the upper row and play in the lower one, at three quarters and one quarter of
    // the height of 200.
    EXPECT_NEAR(record->getPositionY(), 150, 0.01);
    EXPECT_NEAR(play->getPositionY(), 50, 0.01);
    // The third button starts 48 units after a distance equal to the record button's width. If
    // both were 264 wide, its centre would be at 48 + 264 + 132 = 444.
    EXPECT_NEAR(third->getPositionX(), 48 + record->getContentSize().width + third->getContentSize().width / 2, 0.01);
    EXPECT_GE(third->getContentSize().width, button.width);
    // Neither file: play and the third button ("Delete") hidden.
    EXPECT_TRUE(control->isNoDefault());
    EXPECT_EQ(third->getLabel()->getString(), "Delete");
    EXPECT_FALSE(shown(play));
    EXPECT_FALSE(shown(third));

    writeUserRecording();
    // The file alone does not change the buttons; updateState brings them in line with the
    // refreshed context.
    control->updateState();
    EXPECT_TRUE(shown(play));
    EXPECT_TRUE(shown(third));
}

TEST_F(AudioControlTest, RevertRemovesTheRecordingAndTheResourceSoundPlaysAgain) {
    writeResourceSound();
    CVAudioControl* control = place(CV_Audio_File_Type_Sound);
    // The control is placed while only the resource sound exists, so there is a default to go back
    // to and the third button is named for that. It stays hidden until a recording covers the
    // default.
    EXPECT_FALSE(control->isNoDefault());
    EXPECT_EQ(control->getThirdButton()->getLabel()->getString(), "Revert to Default");
    EXPECT_FALSE(shown(control->getThirdButton()));
    EXPECT_TRUE(shown(control->getPlayButton()));

    writeUserRecording();
    control->updateState();
    EXPECT_TRUE(shown(control->getThirdButton()));
    tapCentre(control->getThirdButton());
    EXPECT_FALSE(std::filesystem::exists(audio()->getUserPath()));
    EXPECT_FALSE(shown(control->getThirdButton()));
    EXPECT_TRUE(audio()->hasBundleFile);
    side.clearCalls();
    tapCentre(control->getPlayButton());
    // Either of the two players may be used for the sound, but one tap must lead to exactly one of
    // them.
    EXPECT_EQ(javaCalls("playSound") + javaCalls("playPool"), 1u);
}

TEST_F(AudioControlTest, AnEarlierRecordingOverAResourceSoundOffersDelete) {
    writeResourceSound();
    writeUserRecording();  // the context then reports no resource sound
    // The order decides the title: placed after the recording was made, the control finds no
    // default and offers "Delete", whereas in the test above it was placed first and offered
    // "Revert to Default".
    CVAudioControl* control = place(CV_Audio_File_Type_Sound);
    EXPECT_TRUE(control->isNoDefault());
    EXPECT_EQ(control->getThirdButton()->getLabel()->getString(), "Delete");
    EXPECT_TRUE(shown(control->getThirdButton()));
    EXPECT_TRUE(shown(control->getPlayButton()));

    tapCentre(control->getThirdButton());
    EXPECT_FALSE(std::filesystem::exists(audio()->getUserPath()));
    EXPECT_FALSE(shown(control->getThirdButton()));
    ASSERT_TRUE(shown(control->getPlayButton()));
    side.clearCalls();
    tapCentre(control->getPlayButton());
    const auto plays = side.callsTo("org.vexa.tools.CVAudio", "playSound");
    ASSERT_EQ(plays.size(), 1u);
    // The path handed to Java must be that of the resource sound, which shows that play no longer
    // points at the deleted recording.
    EXPECT_NE(plays[0].args.at(1).asString().find(audio()->getBundleFile()), std::string::npos);
}

TEST_F(AudioControlTest, CountdownThenRecordingThenStop) {
    CVAudioControl* control = place(CV_Audio_File_Type_Sound);
    CVRecordButton* record = control->getRecordButton();
    // Fetches the label at each call, so every check reads the title of that moment.
    auto title = [&] { return record->getLabel()->getString(); };
    EXPECT_EQ(title(), "Record");
    tapCentre(record);
    // The quarter second puts each check well inside a count: 0.25 shows 1, 1.25 shows 2, 2.25
    // shows 3, and at 3.25 the recording has begun.
    advance(0.25);
    EXPECT_EQ(title(), "1");
    advance(1.0);
    EXPECT_EQ(title(), "2");
    advance(1.0);
    EXPECT_EQ(title(), "3");
    EXPECT_EQ(side.callCount("org.vexa.tools.CVAudio", "playPool"), 3u);  // a beep each
    // The recorder must not start while the beeps are still playing, or they would be heard in the
    // recording.
    EXPECT_EQ(javaCalls("record"), 0u);
    advance(1.0);
    EXPECT_EQ(title(), "Stop Recording");
    EXPECT_TRUE(record->recording);
    EXPECT_EQ(javaCalls("record"), 1u);

    tapCentre(record);  // a touch while recording stops it
    // No time is advanced here: the button has to be back in its first state as soon as the touch
    // is handled.
    EXPECT_EQ(title(), "Record");
    EXPECT_EQ(javaCalls("stopRecord"), 1u);
    EXPECT_EQ(record->getColor(), engine::Color3B::WHITE);
}

// A hard stop while recording (a refused request elsewhere, a deleted
// recording): the control leaves the recording state, and once the recorder
// has ended the next touch starts a new countdown.
TEST_F(AudioControlTest, AHardStopWhileRecordingResetsTheButton) {
    CVAudioControl* control = place(CV_Audio_File_Type_Sound);
    CVRecordButton* record = control->getRecordButton();
    tapCentre(record);
    advance(3.25);
    ASSERT_TRUE(record->recording);
    ASSERT_EQ(record->getLabel()->getString(), "Stop Recording");

    // Sent straight to the dispatcher, so only the control's own reaction is tested; the helper
    // has not been told to stop.
    director()->getEventDispatcher()->dispatchCustomEvent(CV_NOTIF_RECORD_HARD_STOP);
    EXPECT_FALSE(record->recording);
    EXPECT_EQ(record->getLabel()->getString(), "Record");
    EXPECT_TRUE(listener.controls.empty()) << "no new recording";

    // The event reset the button but not the helper, which still counts as recording until this
    // call. Only then can a touch arm a new countdown.
    audio()->didStopRecord();  // the recorder has ended, without a file
    tapCentre(record);
    advance(0.25);
    EXPECT_EQ(record->getLabel()->getString(), "1");
    EXPECT_EQ(javaCalls("stopRecord"), 0u) << "the touch was no stop";
}

// A recorder that does not start (no microphone): the button goes back to
// "Record", the parent reads why in an alert, and a new touch counts again.
TEST_F(AudioControlTest, ARecorderThatDoesNotStartIsToldToTheParent) {
    side.setAnswer("org.vexa.tools.CVAudio", "record", engine::JavaValue(false));
    CVAudioControl* control = place(CV_Audio_File_Type_Sound);
    CVRecordButton* record = control->getRecordButton();
    // Has to exist before the touch, since it must catch the error written when the countdown
    // ends.
    engine::LogCapture log;
    tapCentre(record);
    advance(3.5);
    // The recorder was asked once and refused; there is no second try by itself.
    EXPECT_EQ(javaCalls("record"), 1u);
    EXPECT_EQ(record->getLabel()->getString(), "Record");
    EXPECT_FALSE(record->recording);
    EXPECT_EQ(record->getNumberOfRunningActions(), 0u) << "no pulse";
    EXPECT_TRUE(log.contains("\n## CVERROR::CVAudioRecordHelper::startRecord the recorder did not start"));
    auto* alert = dynamic_cast<CVAlertNode*>(scene->getChildByTag(CVAudioControl::kFailureAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessage(), CVLocalization::getString(CVAudioControl::kRecordFailedKey, ""));
    // The comparison above would hold for any text both sides share, so this also makes sure that
    // the text names the cause.
    EXPECT_NE(alert->getMessage().find("microphone"), std::string::npos);

    alert->dismiss();  // the parent closes it
    // Gives the alert time to close and leave the scene, so the new touch reaches the record
    // button.
    advance(1.0);
    EXPECT_EQ(scene->getChildByTag(CVAudioControl::kFailureAlertTag), nullptr);
    tapCentre(record);
    advance(0.25);
    EXPECT_EQ(record->getLabel()->getString(), "1") << "the context is free again";
}

TEST_F(AudioControlTest, ASecondTouchDuringTheCountdownCancelsIt) {
    CVAudioControl* control = place(CV_Audio_File_Type_Sound);
    CVRecordButton* record = control->getRecordButton();
    tapCentre(record);
    advance(1.5);
    EXPECT_EQ(record->getLabel()->getString(), "2");
    tapCentre(record);  // refused by the armed context: the hard stop resets the button
    EXPECT_EQ(record->getLabel()->getString(), "Record");
    // The countdown had 1.5 seconds left. Waiting 4 would bring up a leftover count or a late
    // start of the recorder, if the cancel had missed one.
    advance(4.0);
    EXPECT_EQ(record->getLabel()->getString(), "Record");
    EXPECT_EQ(javaCalls("record"), 0u);
    EXPECT_FALSE(record->recording);
}

TEST_F(AudioControlTest, ASavedRecordingRefreshesEveryControlAndTellsTheDelegate) {
    CVAudioControl* sound = place(CV_Audio_File_Type_Sound);
    CVAudioControl* description = place(CV_Audio_File_Type_Description);
    // Without a description file there is no default for this kind either, hence "Delete".
    EXPECT_EQ(description->getThirdButton()->getLabel()->getString(), "Delete");
    writeUserRecording();
    director()->getEventDispatcher()->dispatchCustomEvent(CV_NOTIF_RECORD_STOP);
    // Both controls hear the same event and each tells the delegate, whichever of them the
    // recording was made for.
    EXPECT_EQ(listener.controls.size(), 2u);
    EXPECT_TRUE(shown(sound->getPlayButton()));
    // The file belongs to the sound, so the description still has nothing to play, although it was
    // refreshed too.
    EXPECT_FALSE(shown(description->getPlayButton()));

    // Removed controls hear nothing more.
    sound->removeFromParent();
    description->removeFromParent();
    // Lets the removal be completed before the event is sent again; the count must then stay at 2.
    advance(0.1);
    director()->getEventDispatcher()->dispatchCustomEvent(CV_NOTIF_RECORD_STOP);
    EXPECT_EQ(listener.controls.size(), 2u);
}

TEST_F(AudioControlTest, WithoutPermissionOrMicrophoneAMessageReplacesTheButtons) {
    // A refused permission is also the last permission answer: recording is not allowed.
    setPermission(false);
    AppMapper::setOkToRecord(0);
    // Placed after both settings were changed, since the message is checked without any later
    // update.
    CVAudioControl* denied = place(CV_Audio_File_Type_Sound);
    auto* message = dynamic_cast<engine::Label*>(denied->getChildByTag(CVAudioControl::kMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Audio record permission denied");
    ASSERT_NE(denied->getChildByTag(CVAudioControl::kSettingsButtonTag), nullptr);
    tapCentre(denied->getChildByTag(CVAudioControl::kSettingsButtonTag));
    EXPECT_EQ(side.callCount("org.vexa.tools.CVSystemHelp", "goToAppSettings"), 1u);

    EXPECT_FALSE(denied->getRecordButton()->isVisible());

    // Only the permission changes; recording is still not allowed. That leaves the missing
    // microphone as the reason, so the second message is expected.
    setPermission(true);
    CVAudioControl* noMicrophone = place(CV_Audio_File_Type_Sound);
    message = dynamic_cast<engine::Label*>(noMicrophone->getChildByTag(CVAudioControl::kMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "No microphone available");
    EXPECT_FALSE(noMicrophone->getRecordButton()->isVisible());
    EXPECT_FALSE(noMicrophone->getPlayButton()->isVisible());

    engine::LogCapture log;
    // The play button is hidden here, so the method is called directly. In this state it must
    // report the case in the log.
    noMicrophone->play();
    EXPECT_TRUE(log.contains("\n## CVERROR::CVAudioControl::play case not handled !!"));
}

}  // namespace
