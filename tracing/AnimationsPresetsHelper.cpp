/*
 * Chooses which animations belong to a group, a letter or a kana and builds the preset objects for
 * them. The choices are lists of integers: negative entries pick a row of the particle table, and
 * the others are sprite ids that lead to a sheet name, file names and motion settings. Group and
 * letter lookups all pass through presetsFor, which creates new presets on every call, while the
 * tables themselves are static and constant.
 */
#include "tracing/AnimationsPresetsHelper.h"

#include <array>
#include <algorithm>
#include <map>

#include "engine/base/Random.h"
#include "model/TracingModel.h"
#include "platform/LocalizationHelper.h"
#include "tracing/AnimationMotions.h"
#include "tracing/AnimationPreset.h"
#include "tracing/TracingSpriteConfig.h"
#include "tracing/VectorAnimPreset.h"

namespace {

// A list entry: a sprite animation id, or (negative) one of the particle presets below.
enum Particle {
    // The values run down from -1 without gaps because they double as positions in kParticles. A
    // new particle needs the next lower value here and a row at the end of that table.
    Eyecandy = -1,
    Round3 = -2,
    Star1 = -3,
    Round2 = -4,
    Ring = -5,
    RoundRadial = -6,
    Flower1 = -7,
    Star3 = -8,
    Round4 = -9,
    Star2 = -10,
};

struct ParticlePreset {
    const char* file;
    float successScale;
    int bootstrapUpdates;
};

// Rows must stay in the order of the Particle values: Eyecandy (-1) is row 0 and Star2 (-10) is
// row 9.
constexpr std::array<ParticlePreset, 10> kParticles = {{
    {"tracing-particle-eyecandy.plist", 2.5f, 10},
    {"tracing-particle-round3.plist", 0.6f, 5},
    {"tracing-particle-star1.plist", 1.0f, 10},
    {"tracing-particle-round2.plist", 1.5f, 10},
    {"particlecreator-ring.plist", 0.4f, 40},
    {"tracing-particle-round-radial.plist", 0.4f, 100},
    {"tracing-particle-flower1.plist", 0.08f, 20},
    {"tracing-particle-star3.plist", 2.0f, 10},
    {"tracing-particle-round4.plist", 0.004f, 10},
    {"tracing-particle-star2.plist", 0.25f, 10},
}};

// Different ids may share a sheet: 20 and 30 both use "heart1" and differ in the file names they
// take from filesForSpriteConfigAnimId.
const std::map<int, const char*>& sheetBaseNames() {
    static const std::map<int, const char*> names = {
        {10, "rainbow-circle1"}, {20, "heart1"}, {30, "heart1"}, {40, "twirl-violet"}, {50, "twirl-orange"},
        {60, "cercle-orange"}, {70, "windmill"}, {80, "windmill-rainbow"}, {90, "sunflower"}, {100, "seastar"},
        {110, "tiger"}, {120, "cupcake"}, {130, "cupcake2"}, {140, "stars-sheet-org"}, {150, "apple"},
        {160, "santa"}, {170, "gift"}, {180, "sock"}, {190, "sapin"}, {200, "epice"}, {210, "snowman"},
        {220, "bee"}, {230, "dog"}, {240, "zebra"}, {250, "unitedstates"}, {260, "ladybug"}, {270, "fish"},
        {280, "kiwi"}, {290, "orange"}, {300, "pineapple"}, {310, "jellyfish"}, {320, "yak"}, {330, "egg"},
        {340, "nest"}, {350, "volcano"}, {360, "xylophone"}, {370, "moon"}, {380, "questionmark"},
        {390, "insect"}, {395, "duck"}, {400, "cow"}, {410, "shrimp"}, {420, "origami"}, {430, "turtle"},
        {440, "giraffe"}, {450, "bear"}, {460, "eraser"}, {470, "koala"}, {480, "rhino"}, {490, "watermelon"},
        {500, "cigale-cicada"}, {510, "soba"}, {520, "map"}, {530, "eggplant"}, {540, "chicken"},
        {550, "teddybear"}, {560, "cat"}, {570, "nori"}, {580, "scissors"}, {590, "boat"}, {600, "snake"},
        {610, "bean"}, {620, "mandarin"}, {630, "glasses"}, {640, "chinesepeach"}, {650, "kettle"},
        {660, "voilier"}, {670, "lion"}, {680, "ruby"}, {690, "lemon"}, {700, "candle"}, {710, "crocodile"},
        {720, "carrot"}, {730, "ukulele"}, {740, "jumelle"}, {750, "wagon"}, {760, "hibou"}, {770, "dauphin"},
        {1000, "android1"}, {1010, "android2"}, {1020, "android3"}, {1030, "android4"}, {1040, "android5"},
        {1050, "android6"},
    };
    return names;
}

AnimationPreset* presetForEntry(int entry) {
    if (entry < 0) {
        // Turns the entry into a row: Ring is -5, so row 4 gives the ring file with scale 0.4 and
        // 40 updates. The index is not checked, so entries below -10 must not occur.
        const ParticlePreset& particle = kParticles[static_cast<size_t>(-entry - 1)];
        return AnimationPreset::createWithParticle(particle.file, particle.successScale, particle.bootstrapUpdates);
    }
    return AnimationPreset::create(AnimationsPresetsHelper::tracingSpriteConfForAnimId(entry));
}

// Keeps the order of the entries and builds one preset for each, so a repeated entry, such as 280
// in the default group, yields two separate objects.
engine::Vector<AnimationPreset*> presetsFor(const std::vector<int>& entries) {
    engine::Vector<AnimationPreset*> presets;
    for (int entry : entries) presets.pushBack(presetForEntry(entry));
    return presets;
}

// The letter's index in "a" to "z", or -1 for anything else (one byte only).
int letterIndex(const std::string& letter) {
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') return -1;
    return letter[0] - 'a';
}

using LetterTable = std::array<std::vector<int>, 26>;

// The position in the table is the letter, from "a" at 0 to "z" at 25, so lists must not be moved
// or left out. Sprite ids and particles can be mixed, as in the list for "e", which holds Star1
// among its sprites.
const LetterTable& frenchLetters() {
    static const LetterTable table = {{
        {300, 220}, {590}, {230, 170, 20, 30, 260, 395}, {770}, {100, 140, Star1, 70, 80, 250}, {90},
        {440, 460, 120, 130}, {760}, {390}, {740}, {280}, {370}, {310}, {340}, {550, 330, 290}, {270, 150},
        {380}, {Eyecandy}, {190, 600}, {430, 110}, {730}, {350}, {750}, {360}, {320}, {240},
    }};
    return table;
}

const LetterTable& latinLetters() {
    static const LetterTable table = {{
        {150}, {220}, {120, 130}, {230}, {330}, {270, 90}, {170}, {20, 30}, {390}, {310}, {280}, {260},
        {370}, {340}, {290}, {300}, {380}, {Eyecandy}, {100, 140, 180, 210, Star1}, {110}, {250}, {350},
        {490, 70, 80}, {360}, {320}, {240},
    }};
    return table;
}

// The basic kana and their sprite animation ids.
const std::map<std::string, int>& kanaPresets() {
    // The keys are UTF-8 text, three bytes for each kana, which animsForJapaneseLetter relies on
    // when it checks the length.
    static const std::map<std::string, int> kana = {
        {"あ", 395}, {"い", 230}, {"う", 400}, {"え", 410}, {"お", 420}, {"か", 430}, {"き", 440}, {"く", 450},
        {"け", 460}, {"こ", 470}, {"さ", 480}, {"し", 240}, {"す", 490}, {"せ", 500}, {"そ", 510}, {"た", 330},
        {"ち", 520}, {"つ", 370}, {"て", 260}, {"と", 110}, {"な", 530}, {"に", 540}, {"ぬ", 550}, {"ね", 560},
        {"の", 570}, {"は", 580}, {"ひ", 90},  {"ふ", 590}, {"へ", 600}, {"ほ", 140}, {"ま", 610}, {"み", 620},
        {"む", 390}, {"め", 630}, {"も", 640}, {"や", 650}, {"ゆ", 210}, {"よ", 660}, {"ら", 670}, {"り", 150},
        {"る", 680}, {"れ", 690}, {"ろ", 700}, {"わ", 710}, {"を", 80},  {"ん", 720},
    };
    return kana;
}

// These ids map to the sheets "android1" to "android6" and serve both the full list and the random
// choice of group 2.
const std::vector<int>& robotDrawingIds() {
    static const std::vector<int> ids = {1000, 1010, 1020, 1030, 1040, 1050};
    return ids;
}

// Calls presetsOf once for each letter of the alphabet, so the same loop serves the French, Latin
// and Japanese tables.
template <typename LetterPresets>
engine::Map<std::string, VectorAnimPreset*> mapOfAlphabet(const std::vector<std::string>& alphabet,
                                                          LetterPresets presetsOf) {
    engine::Map<std::string, VectorAnimPreset*> map;
    for (const std::string& letter : alphabet) map.insert(letter, presetsOf(letter));
    return map;
}

VectorAnimPreset* animsForLetter(const LetterTable& table, const std::string& letter) {
    const int index = letterIndex(letter);
    // Anything outside "a" to "z" gets the single sprite 150. That covers capitals and accented
    // letters, since "é" takes two bytes in UTF-8 and letterIndex returns -1 for it.
    engine::Vector<AnimationPreset*> presets =
        index < 0 ? presetsFor({150}) : presetsFor(table[static_cast<size_t>(index)]);
    return VectorAnimPreset::create(presets);
}

}  // namespace

// Groups 1, 2 and 3 have lists of their own; every other number gets the default list. The presets
// come back in the order written here.
engine::Vector<AnimationPreset*> AnimationsPresetsHelper::getAnimationsPresets(int group) {
    switch (group) {
        case 3: return presetsFor({80});
        case 2: return presetsFor(robotDrawingIds());
        case 1:
            return presetsFor({160, 170, 180, 200, 190, 210, 80, 110, Eyecandy, 20, 60, Round3, 120, 70, Star1,
                               Round2, Ring, 40, 90, RoundRadial, 100, 10, 30, Flower1, 140, 50, Star3, 150, Round4,
                               130, Star2});
        default:
            return presetsFor({80,  110, 680, Eyecandy, 220, 410,   180, 20,  590, 60,     Round3, 230,
                               120, 710, 290, 70,       Star1, 430, 190, Round2, 240, 260, 280,  Ring,
                               40,  210, 300, 670,      90,  RoundRadial, 100, 170, 280, 10,  30,  Flower1,
                               200, 140, 690, 50,       Star3, 150, Round4, 130, 720, Star2, 160});
    }
}

size_t AnimationsPresetsHelper::randomIndex(double r, size_t n) {
    if (n == 0) return 0;
    // Scales r to a position, so r = 0.5 with 39 candidates gives 19. The upper limit matters when
    // r is 1, which would otherwise give n, one past the end. r must not be negative, because
    // converting a negative value to size_t is undefined.
    return std::min(static_cast<size_t>(r * static_cast<double>(n)), n - 1);
}

engine::Vector<AnimationPreset*> AnimationsPresetsHelper::getRandomAnimationPresetsAlone(int group) {
    std::vector<int> candidates;
    if (group == 2) {
        candidates = robotDrawingIds();
    } else {
        // Covers the 39 ids from 10 to 390 in steps of ten, so 395, the higher ids and the
        // particles are never drawn. Position 19, for example, is id 200.
        for (int id = 10; id <= 390; id += 10) candidates.push_back(id);
    }
    return presetsFor({candidates[randomIndex(engine::random01(), candidates.size())]});
}

engine::Map<std::string, VectorAnimPreset*> AnimationsPresetsHelper::getAnimationsPresetsLatin() {
    // The language is read on each call, so a map fetched before a language change keeps the old
    // choice until it is fetched again.
    if (TracingModel::shared()->getLanguage() == PX_Language_French) {
        return mapOfAlphabet(LocalizationHelper::getLatinAlphabet(), animsForFrenchLetter);
    }
    return mapOfAlphabet(LocalizationHelper::getLatinAlphabet(), animsForLatinLetter);
}

engine::Map<std::string, VectorAnimPreset*> AnimationsPresetsHelper::getAnimationsPresetsJapanese() {
    return mapOfAlphabet(LocalizationHelper::getJapaneseAlphabet(), animsForJapaneseLetter);
}

VectorAnimPreset* AnimationsPresetsHelper::animsForJapaneseLetter(const std::string& letter) {
    // Only strings of three bytes are looked up. A combination such as "きゃ" has six bytes and
    // falls back to sprite 150, as does a three-byte string missing from the table.
    const auto it = letter.size() == 3 ? kanaPresets().find(letter) : kanaPresets().end();
    return VectorAnimPreset::create(presetsFor({it == kanaPresets().end() ? 150 : it->second}));
}

VectorAnimPreset* AnimationsPresetsHelper::animsForFrenchLetter(const std::string& letter) {
    return animsForLetter(frenchLetters(), letter);
}

VectorAnimPreset* AnimationsPresetsHelper::animsForLatinLetter(const std::string& letter) {
    return animsForLetter(latinLetters(), letter);
}

void AnimationsPresetsHelper::addAnimForLetter(engine::Map<std::string, VectorAnimPreset*>& map,
                                               const std::string& letter, AnimationPreset* preset) {
    // A null preset is dropped before the map is touched, so it does not leave an empty list
    // behind.
    if (!preset) return;
    VectorAnimPreset* list = map.at(letter);
    if (!list) {
        // A letter without a list gets an empty one first, so the preset can be added the same way
        // in both cases.
        list = VectorAnimPreset::create({});
        map.insert(letter, list);
    }
    list->getVector().pushBack(preset);
}

TracingSpriteConfig* AnimationsPresetsHelper::tracingSpriteConfForAnimId(int animId) {
    TracingSpriteConfig* config = TracingSpriteConfig::create(fullNameForSheet(animId), filesForSpriteConfigAnimId(animId));
    // The motion is applied after creation, so values from the motion table replace those the
    // configuration started with. A null configuration is passed on, and AnimationPreset::init
    // logs it.
    if (config) applyAnimationMotion(animId, *config);
    return config;
}

std::vector<std::string> AnimationsPresetsHelper::filesForSpriteConfigAnimId(int animId) {
    // Lists the ids whose file names differ from the sheet's base name. Id 10, for example, has
    // the sheet "rainbow-circle1-sheet" but the file "rainbow_circle1".
    switch (animId) {
        case 10: return {"rainbow_circle1"};
        case 30: return {"heart-red-light1"};
        case 40: return {"twirl_violet"};
        case 50: return {"twirl_orange"};
        case 60: return {"cercle_orange"};
        case 80: return {"windmill_rainbow"};
        case 140: return {"large_star_yellow"};
        case 20: {
            std::vector<std::string> names;
            // Four colours times four finishes give 16 names, from "heart-red-light1" to
            // "heart-white-glow".
            for (const char* colour : {"heart-red", "heart-pink1", "heart-pink2", "heart-white"}) {
                for (const char* finish : {"-light1", "-multilight", "-bevel", "-glow"}) {
                    names.push_back(std::string(colour) + finish);
                }
            }
            return names;
        }
        default: return {baseNameForSheet(animId)};
    }
}

std::string AnimationsPresetsHelper::baseNameForSheet(int animId) {
    const auto& names = sheetBaseNames();
    auto it = names.find(animId);
    // An id without an entry falls back to the first sheet, so the result is never empty.
    return it == names.end() ? "rainbow-circle1" : it->second;
}

std::string AnimationsPresetsHelper::fullNameForSheet(int animId) {
    // This base name already contains "sheet"; the general rule would turn it into
    // "stars-sheet-org-sheet".
    if (animId == 140) return "stars-sheet-org";
    return baseNameForSheet(animId) + "-sheet";
}
