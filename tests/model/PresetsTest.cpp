/*
 * Checks which animation preset the model hands out next and what it then reports about it. There
 * are two ways to a preset: the rotation walks the loaded list and wraps, while letter menus with
 * matching switched on pick among the presets of the current letter and leave the rotation
 * unstarted. The tests that use the model set the view type before initAnimations, because the
 * list loaded there depends on it. The last test asks the catalogue directly.
 */
#include "engine/base/Random.h"
#include "ModelTestSupport.h"
#include "tracing/AnimationPreset.h"
#include "tracing/AnimationsPresetsHelper.h"
#include "tracing/TracingSpriteConfig.h"
#include "tracing/VectorAnimPreset.h"
#include "tracing/WordTracingLayer.h"

namespace {

// Gives an empty name for a null preset or one without a sprite configuration, so a wrong pick
// shows up as a failed comparison and not as a crash.
std::string sheetOf(AnimationPreset* preset) {
    return preset && preset->getAnimConfig() ? preset->getAnimConfig()->getSheetName() : "";
}

}  // namespace

class PresetsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        model->initFirstPart();
        model->redoTracingLayer();
    }

    // Reads the whole live file and changes one key, so the other settings survive; initFirstPart
    // must have created the file before. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void setMatchLetters(bool on) {
        engine::ValueMap live = readPlist("CVSettingsCurrent.plist");
        live["AnimationsMatchLetters"] = engine::Value(on);
        ASSERT_TRUE(writePlist("CVSettingsCurrent.plist", live));
    }
};

TEST_F(PresetsTest, RotationGivesTheListInTurnAndWraps) {
    model->setCurrentViewType(PX_ViewType_Words);
    model->initAnimations();
    EXPECT_FALSE(model->hasAnimationsPresetStarted());
    const engine::Vector<AnimationPreset*>& list = model->getAnimationPresets();
    ASSERT_EQ(list.size(), 47u);
    // After 47 calls the list is used up: the 48th gives index 0 again and the 49th index 1.
    for (size_t i = 0; i < list.size(); ++i) ASSERT_EQ(model->nextAnimationPreset(), list.at(i)) << i;
    EXPECT_EQ(model->nextAnimationPreset(), list.at(0));
    EXPECT_EQ(model->nextAnimationPreset(), list.at(1));
    EXPECT_TRUE(model->hasAnimationsPresetStarted());
    EXPECT_EQ(model->getAnimationPreset(), list.at(1));
}

TEST_F(PresetsTest, RobotDrawingsUseTheirOwnGroup) {
    model->setCurrentViewType(PX_ViewType_Android);
    model->initAnimations();
    ASSERT_EQ(model->getAnimationPresets().size(), 6u);
    EXPECT_EQ(sheetOf(model->nextAnimationPreset()), "android1-sheet");
    EXPECT_EQ(model->getConstAnimSpriteName(), "android1-sheet");
    EXPECT_EQ(model->getAnimationType(), AnimationPreset::TypeAnimatedSprite);
}

TEST_F(PresetsTest, ParticlePresetKeepsTheSheetOfTheSpriteBefore) {
    model->setCurrentViewType(PX_ViewType_Words);
    model->initAnimations();
    model->nextAnimationPreset();                   // 80
    model->nextAnimationPreset();                   // 110
    AnimationPreset* ruby = model->nextAnimationPreset();  // 680
    EXPECT_EQ(sheetOf(ruby), "ruby-sheet");
    EXPECT_EQ(model->getConstParticleName(), "particle/tracing-particle-eyecandy.plist");
    AnimationPreset* particles = model->nextAnimationPreset();
    ASSERT_EQ(particles->getType(), AnimationPreset::TypeParticle);
    EXPECT_EQ(model->getConstParticleName(), "tracing-particle-eyecandy.plist");
    EXPECT_EQ(model->getConstAnimSpriteName(), "ruby-sheet");
    EXPECT_FLOAT_EQ(model->getAnimationScaleForSuccessAnim(), 2.5f);
    EXPECT_EQ(model->getAnimationParticleBootstrapUpdateNumber(), 10);
}

TEST_F(PresetsTest, LetterMenusPickAPresetOfTheLetter) {
    setMatchLetters(true);
    model->setCurrentViewType(PX_ViewType_Upper);
    model->initAnimations();
    model->traPrepareAndStartWithSVGFile("svg-cursive-zb/cursive-zb-maj.svg", "W");
    // A fixed seed makes the ten picks repeatable. Each must be one of the three sheets for W, but
    // not all three have to turn up.
    engine::setRandomSeed(7);
    for (int i = 0; i < 10; ++i) {
        const std::string sheet = sheetOf(model->nextAnimationPreset());
        EXPECT_TRUE(sheet == "watermelon-sheet" || sheet == "windmill-sheet" || sheet == "windmill-rainbow-sheet")
            << sheet;
    }
    EXPECT_FALSE(model->hasAnimationsPresetStarted());

    // An accented letter without presets of its own takes those of its plain form.
    model->traPrepareAndStartWithSVGFile("x.svg", "É");
    EXPECT_EQ(sheetOf(model->nextAnimationPreset()), "egg-sheet");
}

TEST_F(PresetsTest, FrenchLanguageGivesTheFrenchLetterPresets) {
    engine::ValueMap live = readPlist("CVSettingsCurrent.plist");
    live["Language"] = engine::Value(0);
    ASSERT_TRUE(writePlist("CVSettingsCurrent.plist", live));
    // This must follow the write above: the helper reads the file afresh, whereas writing the
    // older map afterwards would drop the matching flag again.
    setMatchLetters(true);
    model->setCurrentViewType(PX_ViewType_Lower);
    model->initAnimations();
    model->traPrepareAndStartWithSVGFile("x.svg", "r");
    AnimationPreset* preset = model->nextAnimationPreset();
    ASSERT_NE(preset, nullptr);
    // The preset for "r" is told apart by its particle name, the one for "d" by its sheet.
    EXPECT_EQ(preset->getParticleName(), "tracing-particle-eyecandy.plist");
    model->traPrepareAndStartWithSVGFile("x.svg", "d");
    EXPECT_EQ(sheetOf(model->nextAnimationPreset()), "dauphin-sheet");
}

TEST_F(PresetsTest, WordsAndDigitsMenusNeverMatchLetters) {
    setMatchLetters(true);
    // The letter "d" has presets of its own, so getting the first of the list below is due to the
    // kind of menu and not to a letter without a match.
    model->traPrepareAndStartWithSVGFile("x.svg", "d");
    for (PX_ViewType kind : {PX_ViewType_Words, PX_ViewType_Numbers}) {
        model->setCurrentViewType(kind);
        model->initAnimations();
        EXPECT_EQ(model->nextAnimationPreset(), model->getAnimationPresets().at(0)) << kind;
        EXPECT_TRUE(model->hasAnimationsPresetStarted()) << kind;
    }
    setMatchLetters(false);
    model->setCurrentViewType(PX_ViewType_Lower);
    model->initAnimations();
    // The other half of the rule: a letter menu with matching switched off uses the rotation as
    // well.
    EXPECT_EQ(model->nextAnimationPreset(), model->getAnimationPresets().at(0));
}

TEST_F(PresetsTest, CurrentPresetOutlivesAReload) {
    model->setCurrentViewType(PX_ViewType_Words);
    model->initAnimations();
    AnimationPreset* preset = model->nextAnimationPreset();
    const unsigned held = preset->getReferenceCount();
    model->initAnimations();  // the old list lets its presets go
    // The list and the model each hold the current preset. A reload drops only the list's
    // reference, so the preset stays current while the rotation starts afresh.
    EXPECT_EQ(preset->getReferenceCount(), held - 1);
    EXPECT_EQ(model->getAnimationPreset(), preset);
    EXPECT_FALSE(model->hasAnimationsPresetStarted());
}

TEST_F(PresetsTest, CatalogueSheetsAndFrames) {
    EXPECT_EQ(AnimationsPresetsHelper::fullNameForSheet(140), "stars-sheet-org");
    EXPECT_EQ(AnimationsPresetsHelper::fullNameForSheet(20), "heart1-sheet");
    EXPECT_EQ(AnimationsPresetsHelper::fullNameForSheet(5), "rainbow-circle1-sheet");
    const std::vector<std::string> hearts = AnimationsPresetsHelper::filesForSpriteConfigAnimId(20);
    ASSERT_EQ(hearts.size(), 16u);
    EXPECT_EQ(hearts.front(), "heart-red-light1");
    EXPECT_EQ(hearts.back(), "heart-white-glow");
    // Id 30 gives a single frame, the same one that opens the sixteen of id 20.
    EXPECT_EQ(AnimationsPresetsHelper::filesForSpriteConfigAnimId(30), std::vector<std::string>{"heart-red-light1"});
    EXPECT_EQ(AnimationsPresetsHelper::getAnimationsPresets(1).size(), 31u);
    EXPECT_EQ(AnimationsPresetsHelper::animsForFrenchLetter("c")->getVector().size(), 6u);
    EXPECT_EQ(sheetOf(AnimationsPresetsHelper::animsForLatinLetter("A")->getVector().at(0)), "apple-sheet");
    // Neither case nor the letters after the first change the result: "ab" finds the same first
    // sheet as "A".
    EXPECT_EQ(sheetOf(AnimationsPresetsHelper::animsForLatinLetter("ab")->getVector().at(0)), "apple-sheet");
}
