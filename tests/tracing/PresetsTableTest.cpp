// The catalogue of ink and success animations: sheets, frame names and
// motion of each animation id, the group lists, the letter and kana lists,
// and the random single preset.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tracing/AnimationPreset.h"
#include "tracing/AnimationsPresetsHelper.h"
#include "tracing/TracingSpriteConfig.h"
#include "tracing/VectorAnimPreset.h"

namespace {

using Helper = AnimationsPresetsHelper;

// Asks AnimationsPresetsHelper for configurations, preset lists and random picks, and compares
// them with expected values written out in tables. The lists are reduced to strings by describe(),
// so order, length and duplicates can be compared without looking at preset objects. Random picks
// are made repeatable with a fixed seed, and the log is watched through a temporary sink. The
// tests keep no state of their own between them; what their calls leave in the autorelease pool is
// emptied after each one.
class PresetsTableTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

// The sheet of a sprite preset, or "particle:<file>" for a particle preset.
std::string describe(const AnimationPreset* preset) {
    // The type is tested first because a particle preset has no configuration to take a sheet name
    // from.
    if (preset->getType() == AnimationPreset::TypeParticle) return "particle:" + preset->getParticleName();
    // A sprite preset made without a configuration gives an empty string rather than a null
    // dereference.
    return preset->getAnimConfig() ? preset->getAnimConfig()->getSheetName() : "";
}

// Keeps the order and the duplicates of the list, which the tests below compare and count.
std::vector<std::string> describe(const engine::Vector<AnimationPreset*>& presets) {
    std::vector<std::string> names;
    for (const AnimationPreset* preset : presets) names.push_back(describe(preset));
    return names;
}

TEST_F(PresetsTableTest, SheetNamesOfAnimationIds) {
    struct Case {
        int id;
        const char* base;
        const char* sheet;
    };
    // The sheet is the base name plus "-sheet", except for 140, whose two names are the same. Ids
    // need not be multiples of ten: 395 has a sheet of its own, while 5 and 775 both give the
    // rainbow circle.
    const Case cases[] = {{140, "stars-sheet-org", "stars-sheet-org"}, {20, "heart1", "heart1-sheet"},
                          {5, "rainbow-circle1", "rainbow-circle1-sheet"}, {395, "duck", "duck-sheet"},
                          {770, "dauphin", "dauphin-sheet"}, {1050, "android6", "android6-sheet"},
                          {775, "rainbow-circle1", "rainbow-circle1-sheet"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::baseNameForSheet(c.id), c.base) << c.id;
        EXPECT_EQ(Helper::fullNameForSheet(c.id), c.sheet) << c.id;
    }
}

TEST_F(PresetsTableTest, FrameBaseNames) {
    // The 16 names come in runs of four for each colour: indices 0 to 3 are red, pink1 starts at
    // 4, and white fills 12 to 15, so 13 is its second name and 15 its last.
    const std::vector<std::string> hearts = Helper::filesForSpriteConfigAnimId(20);
    ASSERT_EQ(hearts.size(), 16u);
    EXPECT_EQ(hearts.front(), "heart-red-light1");
    EXPECT_EQ(hearts[3], "heart-red-glow");
    EXPECT_EQ(hearts[4], "heart-pink1-light1");
    EXPECT_EQ(hearts[13], "heart-white-multilight");
    EXPECT_EQ(hearts.back(), "heart-white-glow");
    struct Case {
        int id;
        const char* name;
    };
    // Id 30 yields one heart name where 20 yields sixteen. The unknown id 9999 gives
    // "rainbow-circle1" with a hyphen, while id 10 gives "rainbow_circle1" with an underscore; the
    // two spellings are different frame names.
    for (const Case& c : {Case{30, "heart-red-light1"}, Case{10, "rainbow_circle1"}, Case{80, "windmill_rainbow"},
                          Case{140, "large_star_yellow"}, Case{150, "apple"}, Case{9999, "rainbow-circle1"}}) {
        EXPECT_EQ(Helper::filesForSpriteConfigAnimId(c.id), std::vector<std::string>{c.name}) << c.id;
    }
    TracingSpriteConfig* config = Helper::tracingSpriteConfForAnimId(20);
    EXPECT_EQ(config->getSheetName(), "heart1-sheet");
    EXPECT_EQ(config->getFileNames(), hearts);
}

TEST_F(PresetsTableTest, MotionOfAnimationIds) {
    struct Case {
        int id;
        float scale, scaleVar;
        bool allowRotation;
        int spinMode;
        float scalePulse, frameDelay;
        bool backwards;
        float rotationVar, spinAngle;
        bool startAtZero, keepRotation;
    };
    // Several rows pin a setting that no other row has: 230 does not play backwards, 270 has a
    // negative spin angle and starts at zero, 540 keeps its rotation, and 70 has a rotation
    // variation of 180. Id 600 expects exactly the values of the unknown id 9999, and 290 those of
    // 1030.
    const Case cases[] = {
        {290, 1, 0, false, 4, 0, 0.1f, true, 0, 10, false, false},
        {420, 0.8f, 0, false, 0, 0.25f, 0.1f, true, 0, 10, false, false},
        {20, 1, 0.05f, true, 3, 0.1f, 0.06f, true, 0.1f, 0, false, false},
        {230, 1, 0, false, 1, 0.1f, 0.2f, false, 0, 10, false, false},
        {270, 1, 0, false, 4, 0, 0.1f, true, 0, -40, true, false},
        {540, 1, 0, false, 4, 0, 0.1f, true, 0, 10, false, true},
        {70, 1, 0, false, 0, 0, 0.2f, true, 180, 0, false, false},
        {680, 1, 0, true, 0, 0, 0.2f, true, 0.2f, 10, false, false},
        {1030, 1, 0, false, 4, 0, 0.1f, true, 0, 10, false, false},
        {600, 1, 0, false, 0, 0, 0.1f, true, 0, 0, false, false},
        {9999, 1, 0, false, 0, 0, 0.1f, true, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const TracingSpriteConfig* m = Helper::tracingSpriteConfForAnimId(c.id);
        // The expectations below don't print the id themselves, so this adds it to any failure
        // message in the loop.
        SCOPED_TRACE(::testing::Message() << "id " << c.id);
        EXPECT_FLOAT_EQ(m->_scale, c.scale);
        EXPECT_FLOAT_EQ(m->_scaleVar, c.scaleVar);
        EXPECT_EQ(m->_allowRotation, c.allowRotation);
        // Not a column of the table because it is false for all the ids listed.
        EXPECT_FALSE(m->_rotateQuarterLeft);
        EXPECT_EQ(m->_spinMode, c.spinMode);
        EXPECT_FLOAT_EQ(m->_scalePulse, c.scalePulse);
        EXPECT_FLOAT_EQ(m->_frameDelay, c.frameDelay);
        EXPECT_EQ(m->_playBackwardsToo, c.backwards);
        EXPECT_FLOAT_EQ(m->_rotationVar, c.rotationVar);
        EXPECT_FLOAT_EQ(m->_spinAngle, c.spinAngle);
        EXPECT_EQ(m->_spinStartAtZero, c.startAtZero);
        EXPECT_EQ(m->_keepRotation, c.keepRotation);
    }
    // Every call makes a configuration of its own.
    EXPECT_NE(Helper::tracingSpriteConfForAnimId(290), Helper::tracingSpriteConfForAnimId(290));
}

TEST_F(PresetsTableTest, GroupLists) {
    const std::vector<std::string> defaults = describe(Helper::getAnimationsPresets(0));
    // An assertion, not an expectation: the next check takes the first four entries and would run
    // past the end of a shorter list.
    ASSERT_EQ(defaults.size(), 47u);
    EXPECT_EQ(std::vector<std::string>(defaults.begin(), defaults.begin() + 4),
              (std::vector<std::string>{"windmill-rainbow-sheet", "tiger-sheet", "ruby-sheet",
                                        "particle:tracing-particle-eyecandy.plist"}));
    EXPECT_EQ(defaults.back(), "santa-sheet");
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), "kiwi-sheet"), 2);  // 280 twice
    // A group number outside the known ones falls back to the default list of group 0.
    EXPECT_EQ(describe(Helper::getAnimationsPresets(-3)), defaults);

    const std::vector<std::string> fixed = describe(Helper::getAnimationsPresets(1));
    // The particle test below addresses this list by index, up to 28, so inserting or removing an
    // entry here shifts the positions it relies on.
    ASSERT_EQ(fixed.size(), 31u);
    EXPECT_EQ(fixed.front(), "santa-sheet");
    EXPECT_EQ(fixed.back(), "particle:tracing-particle-star2.plist");
    EXPECT_EQ(describe(Helper::getAndroidAnimationsPresets()),
              (std::vector<std::string>{"android1-sheet", "android2-sheet", "android3-sheet", "android4-sheet",
                                        "android5-sheet", "android6-sheet"}));
    EXPECT_EQ(describe(Helper::getScreenshotsAnimationsPresets()), std::vector<std::string>{"windmill-rainbow-sheet"});
}

TEST_F(PresetsTableTest, ParticlePresetsKeepTheirScaleAndWarmUp) {
    struct Case {
        size_t index;  // in the fixed list
        const char* file;
        float scale;
        int updates;
    };
    // The scales differ by a factor of several hundred, from 0.004 to 2.5, and the warm-up runs
    // from 10 to 100 updates, so neither can be replaced by a common default.
    for (const Case& c : {Case{8, "tracing-particle-eyecandy.plist", 2.5f, 10}, Case{16, "particlecreator-ring.plist", 0.4f, 40},
                          Case{19, "tracing-particle-round-radial.plist", 0.4f, 100},
                          Case{28, "tracing-particle-round4.plist", 0.004f, 10}}) {
        const AnimationPreset* preset = Helper::getAnimationsPresets(1).at(c.index);
        EXPECT_EQ(preset->getType(), AnimationPreset::TypeParticle);
        EXPECT_EQ(preset->getParticleName(), c.file);
        EXPECT_FLOAT_EQ(preset->getScaleForSuccessAnim(), c.scale);
        EXPECT_EQ(preset->getParticleBootstrapUpdateNumber(), c.updates);
        EXPECT_EQ(preset->getAnimConfig(), nullptr);
    }
}

TEST_F(PresetsTableTest, LetterLists) {
    struct Case {
        bool french;
        const char* letter;
        std::vector<std::string> sheets;
    };
    // The same letter can differ by language: "c" has six presets in French and two in Latin. The
    // heart sheet appears twice in the French list, and the duplicate is kept. The capital "A",
    // the two-letter "ab" and the accented "é" all give the single apple preset.
    const Case cases[] = {
        {true, "c", {"dog-sheet", "gift-sheet", "heart1-sheet", "heart1-sheet", "ladybug-sheet", "duck-sheet"}},
        {false, "c", {"cupcake-sheet", "cupcake2-sheet"}},
        {true, "r", {"particle:tracing-particle-eyecandy.plist"}},
        {false, "r", {"particle:tracing-particle-eyecandy.plist"}},
        {false, "A", {"apple-sheet"}},
        {false, "ab", {"apple-sheet"}},
        {true, "é", {"apple-sheet"}},
        {false, "w", {"watermelon-sheet", "windmill-sheet", "windmill-rainbow-sheet"}},
    };
    for (const Case& c : cases) {
        VectorAnimPreset* list = c.french ? Helper::animsForFrenchLetter(c.letter) : Helper::animsForLatinLetter(c.letter);
        EXPECT_EQ(describe(list->getVector()), c.sheets) << c.french << " " << c.letter;
    }
}

TEST_F(PresetsTableTest, KanaLists) {
    struct Case {
        const char* letter;
        const char* sheet;
    };
    for (const Case& c : {Case{"あ", "duck-sheet"}, Case{"ん", "carrot-sheet"}, Case{"を", "windmill-rainbow-sheet"},
                          Case{"ア", "apple-sheet"}, Case{"a", "apple-sheet"}, Case{"", "apple-sheet"}}) {
        EXPECT_EQ(describe(Helper::animsForJapaneseLetter(c.letter)->getVector()),
                  std::vector<std::string>{c.sheet})
            << c.letter;
    }
    engine::Map<std::string, VectorAnimPreset*> map;
    // The first call has to create the list for "x" and the second to append to it; an overwrite
    // would leave a size of 1.
    Helper::addAnimForLetter(map, "x", Helper::getAnimationsPresets(3).at(0));
    Helper::addAnimForLetter(map, "x", Helper::getAnimationsPresets(3).at(0));
    EXPECT_EQ(map.at("x")->getVector().size(), 2u);
}

TEST_F(PresetsTableTest, RandomSinglePresetCanBeAnyCandidate) {
    // floor(r x n): the last candidate is reachable, the index never leaves the list.
    struct Case {
        double r;
        size_t n;
        size_t index;
    };
    // 0.5 x 6 gives 3 and 0.99 x 6 = 5.94 gives 5. The value 0.9999999995 would round to 1 in
    // single precision and yield 39, one past the end; in double precision the product stays just
    // below 39 and gives 38.
    for (const Case& c : {Case{0, 39, 0}, Case{0.5, 6, 3}, Case{38.0 / 39, 39, 38}, Case{0.9999999995, 39, 38},
                          Case{0.99, 6, 5}}) {
        EXPECT_EQ(Helper::randomIndex(c.r, c.n), c.index) << c.r << " of " << c.n;
    }
    // The fixed seed makes the run repeatable. With 39 equally likely candidates, the chance that
    // a given one is missed in 2000 draws is about 3 in 10^23.
    engine::setRandomSeed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vector<AnimationPreset*> alone = Helper::getRandomAnimationPresetsAlone(0);
        ASSERT_EQ(alone.size(), 1u);
        seen.insert(describe(alone.at(0)));
        // Emptied on each round so that 2000 draws don't pile up; the set holds copied strings,
        // which don't depend on the presets.
        engine::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_EQ(seen.size(), 38u);  // 39 ids; 20 and 30 share the heart sheet
    EXPECT_TRUE(seen.count("insect-sheet"));  // id 390, the last
    // rfind with position 0 returns 0 only if the text starts with "android".
    EXPECT_EQ(describe(Helper::getRandomAnimationPresetsAlone(2).at(0)).rfind("android", 0), 0u);
}

TEST_F(PresetsTableTest, SpritePresetWithoutConfigurationIsLogged) {
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const AnimationPreset* preset = AnimationPreset::create(nullptr);
    // Restored before the checks because the lambda refers to the local vector, which must not be
    // written to after the test ends.
    engine::setLogSink(previous);
    EXPECT_EQ(preset->getType(), AnimationPreset::TypeAnimatedSprite);
    EXPECT_EQ(preset->getAnimConfig(), nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"AnimationPreset::init with nullptr!"});
}

}  // namespace
