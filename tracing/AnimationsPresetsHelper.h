#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Vector.h"

class AnimationPreset;
class TracingSpriteConfig;
class VectorAnimPreset;

// The built-in catalogue of ink and success animations: the preset lists of
// each group, the presets of every Latin letter, and the sheet and frames of
// every sprite animation id. Every call builds new presets.
class AnimationsPresetsHelper {
public:
    // Group 1 the fixed list, 2 the robot-drawings list, 3 the one-preset
    // screenshots list, any other value the default list.
    static engine::Vector<AnimationPreset*> getAnimationsPresets(int group);
    static engine::Vector<AnimationPreset*> getAndroidAnimationsPresets() { return getAnimationsPresets(2); }
    static engine::Vector<AnimationPreset*> getScreenshotsAnimationsPresets() { return getAnimationsPresets(3); }
    // One random sprite preset: of the ids 10 to 390, or of the robot-drawings ids for group 2.
    static engine::Vector<AnimationPreset*> getRandomAnimationPresetsAlone(int group);
    // The index of a random number r in [0, 1) among n candidates: floor(r x n), so each is chosen.
    static size_t randomIndex(double r, size_t n);

    // Each small letter "a" to "z" to its presets: the French ones when the
    // app language is French, else the Latin ones.
    static engine::Map<std::string, VectorAnimPreset*> getAnimationsPresetsLatin();
    static VectorAnimPreset* animsForFrenchLetter(const std::string& letter);
    static VectorAnimPreset* animsForLatinLetter(const std::string& letter);
    // Each of the 46 basic kana to its preset.
    static engine::Map<std::string, VectorAnimPreset*> getAnimationsPresetsJapanese();
    static VectorAnimPreset* animsForJapaneseLetter(const std::string& letter);
    static void addAnimForLetter(engine::Map<std::string, VectorAnimPreset*>& map, const std::string& letter,
                                 AnimationPreset* preset);

    // A new sprite configuration of an id: its sheet, frame names and motion.
    static TracingSpriteConfig* tracingSpriteConfForAnimId(int animId);
    static std::vector<std::string> filesForSpriteConfigAnimId(int animId);
    static std::string baseNameForSheet(int animId);
    static std::string fullNameForSheet(int animId);
};
