/*
 * Checks the tracing settings from loading to use: filling a user's file from the defaults,
 * migrating old sizes, writing changes back and deriving colours, sounds, stars and ink widths.
 * Values live in up to three places, namely the file, the model's stored settings and the layer's
 * live settings, and many tests compare them to show when a change passes from one to the next.
 * The placement object from `CVScalePos::shared()` is shared too, so the width tests set the
 * fields they depend on before measuring.
 */
#include <algorithm>
#include "engine/base/LogCapture.h"
#include "letters/CVScalePos.h"
#include "ModelTestSupport.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "tracing/WordTracingLayer.h"

class TracingSettingsTest : public ModelTest {
protected:
    // The base fixture has to be set up before the model is used, so `initFirstPart` comes second.
    void SetUp() override {
        ModelTest::SetUp();
        model->initFirstPart();
    }

    // Loads a user file holding only the given values (the rest comes from the defaults).
    void loadUserFile(const engine::ValueMap& values) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(writePlist("tracingSettings0.plist", values));
        model->initTracingSettings();
    }

    // Makes one record with one result per entry of `steps`. The style goes into `mode` and the
    // date is what the timestamp lookup searches for, so both must be set before the star queries
    // can find the record.
    void addStars(const std::string& letter, const std::string& style, int64_t date, std::vector<std::string> steps) {
        ActivityResult* record = ActivityResult::create();
        record->name = letter;
        record->mode = style;
        record->date = date;
        for (const std::string& stars : steps) record->addResultAndResultAndDetails(letter, stars, "");
        model->getProfilesReports()->getActivities("TracingStars")->addActivityResult(record);
    }
};

TEST_F(TracingSettingsTest, OldLetterSizesAreMigratedAtLoad) {
    // Old sizes map to new ones: 1.5 to 1.0, 1.15 to 0.75 and 0.8 to 0.5. Beyond those, 2.0 comes
    // down to 1.0 and 0.1 goes up to 0.5, while 0.3 is left as it is.
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {1.15f, 0.75f}, {0.8f, 0.5f},
                                             {2.0f, 1.0f}, {0.1f, 0.5f},   {0.3f, 0.3f}};
    for (auto [stored, loaded] : cases) {
        loadUserFile({{"tracingScale", engine::Value(stored)}});
        EXPECT_FLOAT_EQ(model->getModelTracingScale(), loaded) << stored;
        // The migrated size is written back during the load, so the file and the model agree
        // straight away.
        EXPECT_FLOAT_EQ(readPlist("tracingSettings0.plist").at("tracingScale").asFloat(), loaded) << stored;
    }
}

TEST_F(TracingSettingsTest, MissingKeysComeFromTheDefaultsUnmigrated) {
    engine::LogCapture log;
    loadUserFile({{"learningMode", engine::Value(0)}, {"notATracingKey", engine::Value(true)}});
    const engine::ValueMap file = readPlist("tracingSettings0.plist");
    // The file started with two keys. The load drops the unknown one, keeps the user's
    // `learningMode` and fills in the rest from the defaults, which makes 33.
    EXPECT_EQ(file.size(), 33u);
    EXPECT_EQ(file.count("notATracingKey"), 0u);
    EXPECT_EQ(model->getLearningMode(), 0);
    EXPECT_FLOAT_EQ(model->getModelTracingScale(), 1.0f);
    EXPECT_FLOAT_EQ(model->getModelUserMaxDistance(), 45.0f);
    EXPECT_EQ(model->getModelTracingType(), 3);
    EXPECT_FLOAT_EQ(model->getModelLetterTracingSpeed(), 500.0f);
    EXPECT_FALSE(log.contains("warning: tracing settings not found"));
}

TEST_F(TracingSettingsTest, NewUserFileIsWrittenFromTheDefaults) {
    model->initTracingSettings();
    // The defaults are read straight from the repository, so the expected number of keys follows
    // that file when a setting is added.
    const engine::ValueMap defaults =
        engine::FileUtils::getInstance()->getValueMapFromFile(CV_SOURCE_DIR "/resources/base/data/tracingSettingsDefault.plist");
    EXPECT_EQ(readPlist("tracingSettings0.plist").size(), defaults.size());
    EXPECT_EQ(model->getTracingSettings().at("tracingType").asInt(), 3);
}

TEST_F(TracingSettingsTest, GenericGettersDefaultsAndSettersRewriteTheFile) {
    model->initTracingSettings();
    // An unknown key reads as true, 1 or 1.0 and not as false or zero, so a caller cannot tell a
    // missing setting from one that is switched on.
    EXPECT_TRUE(model->getBoolInternalTracingSetting("missing"));
    EXPECT_EQ(model->getIntInternalTracingSetting("missing"), 1);
    EXPECT_FLOAT_EQ(model->getFloatInternalTracingSetting("missing"), 1.0f);
    EXPECT_TRUE(model->setTracingSettingBool("LockProfiles", false));
    EXPECT_FALSE(model->getBoolInternalTracingSetting("LockProfiles"));
    EXPECT_FALSE(readPlist("tracingSettings0.plist").at("LockProfiles").asBool());
    // "gotRateAlertOneTime" written as int 0 reads as false.
    model->setTracingSettingInt("gotRateAlertOneTime", 0);
    EXPECT_FALSE(model->getBoolInternalTracingSetting("gotRateAlertOneTime"));
}

TEST_F(TracingSettingsTest, FailedWriteIsReported) {
    model->initTracingSettings();
    // A folder in the file's place cannot be replaced, whoever runs the test.
    const std::string path = model->getTracingSettingsPath();
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    engine::LogCapture log;
    // The result speaks only for the file: it is false because the save failed, although the new
    // value is already in force in memory.
    EXPECT_FALSE(model->setTracingSettingInt("lineColors", 4));
    EXPECT_TRUE(log.contains("CVERROR::TracingModel::saveTracingSettingsOnDisk"));
    EXPECT_EQ(model->getIntInternalTracingSetting("lineColors"), 4);  // memory stays the truth
}

TEST_F(TracingSettingsTest, PalettesOfTheLineColourSetting) {
    const engine::Color4F violet = CVHelp::color4FWithHexString("5b53a3");
    // All four indices, the negative one included, give the same single colour, so the palette is
    // not left empty.
    for (int index : {0, 1, 13, -4}) {
        model->updateLineColors(index);
        // Stops the test before `front()`, which is undefined on an empty vector.
        ASSERT_EQ(model->getLineColors().size(), 1u) << index;
        EXPECT_EQ(model->getLineColors().front(), violet) << index;
    }
    model->updateLineColors(9);
    EXPECT_EQ(model->getLineColors().front(), CVHelp::color4FWithHexString("202020"));
    model->initTracingSettings();
    // Unlike `updateLineColors`, this is checked to store the index as well; the last line reads
    // it back from the file.
    model->setLineColorIndex(12);
    const std::vector<engine::Color4F> colors = model->getLineColors();
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], CVHelp::color4FWithHexString("22ad68"));
    EXPECT_EQ(colors[2], CVHelp::color4FWithHexString("f9c73a"));
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("lineColors").asInt(), 12);
}

TEST_F(TracingSettingsTest, LearningModeWritesAndTellsOnlyOnChange) {
    model->initTracingSettings();
    RecordingListener* listener = listen();
    const std::string before = CVFileHelper::readStringFile(model->getTracingSettingsPath());
    // 1 is already the value after loading, so setting it again sends no event and leaves the
    // file's text identical.
    model->setLearningMode(1);
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(CVFileHelper::readStringFile(model->getTracingSettingsPath()), before);
    model->setLearningMode(0);
    // A changed learning mode sends event 2, and the tracing speed below sends event 4.
    EXPECT_EQ(listener->events, std::vector<int>{2});
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("learningMode").asInt(), 0);
    model->setModelLetterTracingSpeed(1200.0f);
    EXPECT_EQ(listener->events, (std::vector<int>{2, 4}));
    model->setTracingModelDrawingStyle(2);
    EXPECT_FALSE(model->useLinesForModel());
    model->setTracingModelDrawingStyle(1);
    EXPECT_TRUE(model->useLinesForModel());
    // Still two events: changing the drawing style told the listener nothing.
    EXPECT_EQ(listener->events.size(), 2u);
}

TEST_F(TracingSettingsTest, LetterSoundSuffixesAndNames) {
    model->initTracingSettings();
    const std::pair<PX_LetterSoundMode, const char*> suffixes[] = {
        {PX_LetterSoundMode_NameAndPhonic, ""}, {PX_LetterSoundMode_Phonic, "-phonic"}, {PX_LetterSoundMode_Name, "-name"}};
    for (auto [mode, suffix] : suffixes) {
        model->setLetterSoundMode(mode);
        EXPECT_EQ(model->getCurrentLetterSoundModeFileExtension(), suffix);
        EXPECT_EQ(model->getDefaultLetterSoundPathWithCurrentMode("a"), suffix);
        // A digit gets no suffix in any of the three modes.
        EXPECT_EQ(model->getDefaultLetterSoundPathWithCurrentMode("7"), "");
    }
    // The loop ends on `PX_LetterSoundMode_Name`, which is stored as 2.
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("letterSoundMode").asInt(), 2);
    EXPECT_EQ(model->getLetterSoundModeName(PX_LetterSoundMode_NameAndPhonic), "Letter Name + Phonic");
    EXPECT_EQ(model->getLetterSoundModeName(PX_LetterSoundMode_Phonic), "Phonic");
    // A mode outside the known ones is named like the name-only mode.
    EXPECT_EQ(model->getLetterSoundModeName(static_cast<PX_LetterSoundMode>(7)), "Letter Name");

    model->setLetterSoundMode(PX_LetterSoundMode_Phonic);
    // The language is changed directly in the file, without telling the model. The next lookup
    // already follows it, and for Italian it gives no suffix, although the mode is Phonic, which
    // gave "-phonic" above.
    engine::ValueMap live = readPlist("CVSettingsCurrent.plist");
    live["Language"] = engine::Value(static_cast<int>(PX_Language_Italian));
    ASSERT_TRUE(writePlist("CVSettingsCurrent.plist", live));
    EXPECT_EQ(model->getDefaultLetterSoundPathWithCurrentMode("a"), "");
}

TEST_F(TracingSettingsTest, StarsAreTheBestStepOfTheStyle) {
    addStars("a", "cursive-zb", 100, {"3", "4"});
    addStars("a", "cursive-zb", 200, {"2"});
    addStars("a", "FRENCH-CURSIVE", 300, {"5"});
    addStars("b", "cursive-zb", 400, {"5"});
    // The best step counts across all records of the same letter and style: 3, 4 and 2 give 4. The
    // 5 in the other style and the 5 for "b" are left out.
    EXPECT_EQ(model->getNumbersOfStars("a", "cursive-zb"), 4);
    EXPECT_EQ(model->getNumbersOfStars("a", "FRENCH-CURSIVE"), 5);
    EXPECT_EQ(model->getNumbersOfStars("a", "cursive-dn"), 0);
    // A timestamp selects one record whatever its style: 200 has only the step 2, and 300 is the
    // record in the other style with 5.
    EXPECT_EQ(model->getNumbersOfStarsForTimestamp("a", 200), 2);
    EXPECT_EQ(model->getNumbersOfStarsForTimestamp("a", 300), 5);
    // The later "9" does not win and the text that is no number is harmless, because the search
    // has already stopped at 5.
    addStars("c", "cursive-zb", 500, {"5", "9", "not a number"});
    EXPECT_EQ(model->getNumbersOfStars("c", "cursive-zb"), 5);  // 5 ends the search
}

TEST_F(TracingSettingsTest, LiveSettingsAreStoredOnlyWhenTheLayerAppliesThem) {
    model->initTracingSettings();
    model->updateTracingLayerSettingsFromModel();
    EXPECT_FLOAT_EQ(model->getLayerUserMaxDistance(), 45.0f);
    EXPECT_FLOAT_EQ(CVScalePos::shared()->curveScale, 1.0f);

    // Setting the live scale also moves the shared curve scale, but neither the stored setting nor
    // the file.
    model->setLayerTracingScale(0.5f);
    model->setLayerUserMaxDistance(25.0f);
    model->setLayerShowCurveExample(false);
    EXPECT_FLOAT_EQ(model->getLayerTracingScale(), 0.5f);
    EXPECT_FLOAT_EQ(CVScalePos::shared()->curveScale, 0.5f);
    EXPECT_FLOAT_EQ(model->getModelTracingScale(), 1.0f);
    EXPECT_FLOAT_EQ(readPlist("tracingSettings0.plist").at("tracingScale").asFloat(), 1.0f);

    // The stored size is the placement's curve scale, not the live field.
    CVScalePos::shared()->setTracingCurveScale(0.75f);
    // The size comes from the placement, 0.75, and overwrites the live 0.5. The distance 25 and
    // the curve example come from the live fields.
    model->updateModelFromTracingLayerSettings();
    EXPECT_FLOAT_EQ(model->getLayerTracingScale(), 0.75f);
    const engine::ValueMap file = readPlist("tracingSettings0.plist");
    EXPECT_FLOAT_EQ(file.at("tracingScale").asFloat(), 0.75f);
    EXPECT_FLOAT_EQ(file.at("tracingUserMaxDistance").asFloat(), 25.0f);
    EXPECT_FALSE(file.at("tracingShowCurveExample").asBool());
    EXPECT_FALSE(model->getModelShowCurveExample());
}

TEST_F(TracingSettingsTest, InkWidthOfSingleLetters) {
    CVScalePos* placement = CVScalePos::shared();
    model->sameScaleForEachLetter = false;
    model->setCurrentViewType(PX_ViewType_Lower);
    // With no explicit scale the figures below use base scale times curve scale: 1.2 x 1.0 = 1.2
    // at first, and 1.2 x 0.5 = 0.6 later.
    placement->explicitScale = -1.0f;
    placement->baseScale = 1.2f;
    placement->setTracingCurveScale(1.0f);
    placement->modelWidth = 200.0f;
    placement->modelHeight = 300.0f;
    model->fontStyle = 1;  // print
    model->setLayerUserMaxDistance(60.0f);
    // 300 x 1.2 x 0.002 x 20 = 14.4: print uses 0.002 where cursive uses 0.0015 or 0.001. The last
    // factor follows the allowed distance: 60 gives 20, 45 gives 15 and 25 gives 10.
    EXPECT_NEAR(model->getNotWordLineSize(), 14.4f, 1e-4);
    model->fontStyle = 6;  // cursive, curve scale above 0.6
    EXPECT_NEAR(model->getNotWordLineSize(), 300 * 1.2f * 0.0015f * 20, 1e-4);
    model->setLayerUserMaxDistance(45.0f);
    EXPECT_NEAR(model->getNotWordLineSize(), 300 * 1.2f * 0.0015f * 15, 1e-4);
    model->setLayerUserMaxDistance(25.0f);
    placement->setTracingCurveScale(0.5f);
    EXPECT_NEAR(model->getNotWordLineSize(), 300 * 0.6f * 0.001f * 10, 1e-4);  // hard: factor 10
    placement->modelHeight = 100.0f;
    EXPECT_FLOAT_EQ(model->getNotWordLineSize(), 1.5f);  // 0.6, raised
    model->setCurrentViewType(PX_ViewType_Forms);
    placement->modelHeight = 30000.0f;
    // The width is capped at 20, however large the model is.
    EXPECT_FLOAT_EQ(model->getNotWordLineSize(), 20.0f);

    EXPECT_EQ(model->getMinPointFromEndForCompletion(), 2);
    // The step lies just below 0.5: a curve scale of 0.5 gives 2 and 0.49 gives 1.
    placement->setTracingCurveScale(0.49f);
    EXPECT_EQ(model->getMinPointFromEndForCompletion(), 1);
}

TEST_F(TracingSettingsTest, WordInkIsNarrowerForLongerWords) {
    CVScalePos* placement = CVScalePos::shared();
    model->sameScaleForEachLetter = false;
    model->fontStyle = 1;
    placement->explicitScale = -1.0f;
    placement->baseScale = 1.0f;
    placement->setTracingCurveScale(1.0f);
    placement->modelWidth = 100.0f;
    placement->modelHeight = 500.0f;
    model->setLayerUserMaxDistance(60.0f);  // single-letter width 500 x 0.002 x 20 = 20
    model->redoTracingLayer();
    WordTracingLayer* layer = model->getUniqueTracingLayer();
    model->setCurrentViewType(PX_ViewType_Lower);
    EXPECT_FLOAT_EQ(model->getLineSize(), 20.0f);
    model->setCurrentViewType(PX_ViewType_Words);
    // Starting a word sets `wordLetterCount`, which the narrowing depends on, so it has to come
    // before the width is read.
    layer->startWithWord("hello");
    EXPECT_EQ(model->wordLetterCount, 5);
    // The word's layout sets the placement the base width comes from.
    EXPECT_FLOAT_EQ(model->getLineSize(), std::clamp(model->getNotWordLineSize() * 0.6f * 0.75f, 1.5f, 20.0f));
    layer->startWithWord("abcdefghijklmnopqrst");
    // Twenty letters narrow the line so far that the lower limit of 1.5 applies.
    EXPECT_FLOAT_EQ(model->getLineSize(), 1.5f);
}
