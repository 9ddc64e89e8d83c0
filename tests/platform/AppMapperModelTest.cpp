/*
 * Checks that the answers AppMapper gives about recording, language, music and the parental gate
 * follow the model and the settings file while the app runs. A test changes a value through
 * changeSetting, or writes the file directly, then asks AppMapper again without restarting the
 * model. The two ways differ: changeSetting ends in a reload of the model, while a direct write
 * stays unnoticed until onCVSettingsChange is called, except for values read from the file at each
 * call.
 */
#include "AppModelFixture.h"
#include "model/CVSettingsHelper.h"
#include "model/CVSettingsStore.h"
#include "platform/NativeEntryPoints.h"
#include "reports/ProfilesReports.h"

namespace {

class AppMapperModelTest : public AppModelTest {
protected:
    // Changes a key of the live settings the way the settings pages do.
    void changeSetting(const std::string& key, const std::string& value) {
        // Opened on the current user's live file, so the change applies to whoever is selected.
        // The assertions here end only this helper, not the test that called it.
        CVSettingsStore* store = CVSettingsStore::create(CVSettingsHelper::currentUserCVSettingsFilePath());
        ASSERT_NE(store, nullptr);
        store->setStringAndForKey(value, key);
        // Saving is what makes the model reload; the language test sees the event right after this
        // call.
        ASSERT_TRUE(store->synchronize());
    }
};

TEST_F(AppMapperModelTest, RecordingIsAllowedOnlyWhileThePermissionAnswerIsOne) {
    // Before any answer has come in, recording is not allowed.
    EXPECT_FALSE(AppMapper::isOkToRecord());
    // The 2 shows that a value other than zero is not enough, and the final 1 that permission can
    // be granted again after a refusal.
    const std::pair<int, bool> answers[] = {{1, true}, {2, false}, {0, false}, {-1, false}, {1, true}};
    for (const auto& [answer, allowed] : answers) {
        AppMapper::setOkToRecord(answer);
        EXPECT_EQ(model->okToRecord, answer);
        EXPECT_EQ(AppMapper::isOkToRecord(), allowed) << answer;
    }
    // The permission entry stores the raw answer in the model.
    cppPermissionResult(0, 0);
    // The second argument is the answer; the first is 0 in both calls.
    EXPECT_EQ(model->okToRecord, 0);
    cppPermissionResult(0, 1);
    EXPECT_EQ(model->okToRecord, 1);
}

// A language change through the settings takes effect at once, without a restart.
TEST_F(AppMapperModelTest, LanguageAnswersFollowTheLiveSettings) {
    struct Expected {
        const char* iso;
        const char* audio;
        const char* sample;
        const char* parents;
        const char* help;
    };
    // English is the language without an audio suffix, so its field is empty, not -EN.
    const Expected english = {"en", "", "html/help-main-settings-EN.html", "html/cur-forparents-local-EN.html",
                              "html/help-tracing-settings-EN.html"};
    const Expected french = {"fr", "-FR", "html/help-main-settings-FR.html", "html/cur-forparents-local-FR.html",
                             "html/help-tracing-settings-FR.html"};
    auto check = [](const Expected& e) {
        EXPECT_EQ(AppMapper::getAppIsoLanguage(), e.iso);
        EXPECT_EQ(cppAppIsoLanguageForSpellCheckin(), e.iso);
        EXPECT_EQ(AppMapper::getLangSuffixForAudio(), e.audio);
        EXPECT_EQ(AppMapper::getSampleHtml(), e.sample);
        EXPECT_EQ(AppMapper::localForParentUrl(), e.parents);
        // The English page name goes in for both languages: with French the EN in it becomes FR,
        // with English it comes back unchanged.
        EXPECT_EQ(AppMapper::localizeHTML("html/help-tracing-settings-EN.html"), e.help);
    };
    // The fixture starts with the locale en_US, so English is in force before the setting is
    // touched.
    check(english);
    // The language is stored as a number in text form: 0 gives French and 1 gives English.
    changeSetting("Language", "0");
    EXPECT_TRUE(listener->received(ModelEvent_SettingsReloaded));
    check(french);
    changeSetting("Language", "1");
    check(english);
}

TEST_F(AppMapperModelTest, SettingFlagsComeFromTheModel) {
    EXPECT_TRUE(AppMapper::isBackgroundMusic());
    EXPECT_TRUE(AppMapper::isHardParentCheck());
    EXPECT_EQ(AppMapper::getDescriptionSuffixForAudio(), "_description");

    changeSetting("BackgroundMusicOnPages", "false");
    EXPECT_FALSE(model->backgroundMusicOnPages);
    EXPECT_FALSE(AppMapper::isBackgroundMusic());
    // With the setting off no music starts.
    CVSound::shared()->preloadAndPlayBackgroundMusic("homepage", 0.5f);
    // The fixture clears the calls after the model's start, so an empty list means that the
    // request above did not reach the Java side.
    EXPECT_TRUE(side.callsTo(kAudio, "playSound").empty());

    changeSetting("ComplexParentalGate", "false");
    EXPECT_FALSE(AppMapper::isHardParentCheck());

    // The gate is read from the file at each call, not from a reload.
    engine::ValueMap live = CVSettingsHelper::currentPlistValues();
    // A missing key counts as the hard check. The file said false until now, so the change to true
    // also proves that the file itself was read, as nothing has told the model to reload.
    live.erase("ComplexParentalGate");
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(live, CVSettingsHelper::currentUserCVSettingsFilePath()));
    EXPECT_TRUE(AppMapper::isHardParentCheck());
}

TEST_F(AppMapperModelTest, SettingsChangeHookReloadsTheModel) {
    engine::ValueMap live = CVSettingsHelper::currentPlistValues();
    live["LeftHanded"] = engine::Value(true);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(live, CVSettingsHelper::currentUserCVSettingsFilePath()));
    // The new value is in the file but not in the model, because writing the file directly tells
    // nobody.
    EXPECT_FALSE(model->leftHanded);
    AppMapper::onCVSettingsChange();
    EXPECT_TRUE(model->leftHanded);
    EXPECT_TRUE(listener->received(ModelEvent_SettingsReloaded));
    // Copied back to the user's own file.
    const engine::ValueMap mine = engine::FileUtils::getInstance()->getValueMapFromFile(
        CVSettingsHelper::userCVSettingsFilePath(static_cast<unsigned>(model->getProfilesReports()->getCurrentUserId())));
    EXPECT_TRUE(mine.at("LeftHanded").asBool());
}

}  // namespace
