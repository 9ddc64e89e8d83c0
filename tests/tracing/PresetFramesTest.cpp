// Every animation preset the app can choose finds its pictures in the shipped
// sheets: each sprite preset's sheet loads and holds the 16 frames of each of
// its animations, each particle preset's description loads.
#include <set>

#include "LayerTestSupport.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "platform/LocalizationHelper.h"
#include "tracing/AnimationPreset.h"
#include "tracing/AnimationsPresetsHelper.h"
#include "tracing/TracingSpriteConfig.h"
#include "tracing/TracingSprites.h"
#include "tracing/VectorAnimPreset.h"

namespace {

using Helper = AnimationsPresetsHelper;

// Every table's presets, each with the table it came from.
std::vector<std::pair<std::string, AnimationPreset*>> everyPreset() {
    std::vector<std::pair<std::string, AnimationPreset*>> all;
    const auto add = [&](const std::string& table, const engine::Vector<AnimationPreset*>& presets) {
        for (AnimationPreset* preset : presets) all.emplace_back(table, preset);
    };
    for (int group : {0, 1, 2, 3}) add("group " + std::to_string(group), Helper::getAnimationsPresets(group));
    for (const std::string& letter : LocalizationHelper::getLatinAlphabet()) {
        add("French " + letter, Helper::animsForFrenchLetter(letter)->getVector());
        add("Latin " + letter, Helper::animsForLatinLetter(letter)->getVector());
    }
    for (const std::string& kana : LocalizationHelper::getJapaneseAlphabet()) {
        add("kana " + kana, Helper::animsForJapaneseLetter(kana)->getVector());
    }
    // The random single preset picks among these.
    for (int id = 10; id <= 390; id += 10) {
        all.emplace_back("random " + std::to_string(id), AnimationPreset::create(Helper::tracingSpriteConfForAnimId(id)));
    }
    return all;
}

}  // namespace

class PresetFramesTest : public LayerTest {};

TEST_F(PresetFramesTest, EveryPresetOfEveryTableFindsAllItsFrames) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::set<std::string> checked;
    engine::LogCapture log;
    for (const auto& [table, preset] : everyPreset()) {
        if (preset->getType() == AnimationPreset::TypeParticle) {
            EXPECT_NE(engine::ParticleSystem::create(preset->getParticleName()), nullptr) << table;
            continue;
        }
        TracingSpriteConfig* config = preset->getAnimConfig();
        ASSERT_NE(config, nullptr) << table;
        if (!checked.insert(config->getSheetName()).second) continue;
        frames->removeSpriteFrames();
        ASSERT_TRUE(frames->addSpriteFramesWithFile(config->getSheetName() + ".plist")) << table;
        for (const std::string& base : config->getFileNames()) {
            for (int i = 0; i < 16; ++i) {
                char name[128];
                std::snprintf(name, sizeof name, "%s_%05d.png", base.c_str(), i);
                EXPECT_NE(frames->getSpriteFrameByName(name), nullptr) << table << ": " << name;
            }
        }
        // Built as the layer builds its ink: every animation has its first frame.
        TracingSprites* sprites = TracingSprites::createWithConfig(config);
        ASSERT_NE(sprites, nullptr) << table;
        EXPECT_NE(sprites->getNextSprite({100, 100}), nullptr) << table;
    }
    EXPECT_FALSE(log.contains("frame not found")) << log.lines().front();
}

// The frames of the chosen sheet purged with the unused ones (leaving a menu,
// the home screen) are loaded again when the layer builds its sprite ink.
TEST_F(PresetFramesTest, ThePurgedSheetOfTheChosenPresetIsLoadedAgain) {
    model->setLayerTracingType(5);
    openMenu(PX_ViewType_Lower);
    for (int i = 0; i < 50 && model->getAnimationType() != AnimationPreset::TypeAnimatedSprite; ++i) {
        model->nextAnimationPreset();
    }
    ASSERT_EQ(model->getAnimationType(), AnimationPreset::TypeAnimatedSprite);
    const std::string sheet = model->getConstAnimSpriteName() + ".plist";
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    ASSERT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet));
    engine::LogCapture log;
    layer->setUpAnimSpriteBatchNode();
    EXPECT_FALSE(log.contains("frame not found"));
    EXPECT_NE(layer->getAnimSpriteBatchNode(), nullptr);
    EXPECT_NE(layer->getNextAnimatedSprite({100, 100}), nullptr);
}
