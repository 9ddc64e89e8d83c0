// Animation presets: the list of the current menu kind given out in turn,
// or, in the letter menus, a preset of the letter being traced.
#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/SpriteFrameCache.h"
#include "letters/FontHelp.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"
#include "tracing/AnimationPreset.h"
#include "tracing/AnimationsPresetsHelper.h"
#include "tracing/TracingSpriteConfig.h"
#include "tracing/VectorAnimPreset.h"
#include "tracing/WordTracingLayer.h"

namespace {

constexpr const char* kWhiteCircleFrames = "TP-white_circle.plist";
constexpr const char* kDefaultParticle = "particle/tracing-particle-eyecandy.plist";
constexpr const char* kDefaultSheet = "windmill-rainbow-sheet";

// The list of a letter entry, or nullptr when the entry holds nothing.
VectorAnimPreset* nonEmpty(VectorAnimPreset* entry) {
    return entry && !entry->getVector().empty() ? entry : nullptr;
}

}  // namespace

// Rebuilds both preset lists but leaves _currentAnimationPreset alone, so a preset in use survives
// a reload. Letter presets load only in a letter menu with the setting on; switching the setting
// on later needs another call.
void TracingModel::initAnimations() {
    _animationPresets.clear();
    _letterPresets.clear();
    const int group = _currentViewType == PX_ViewType_Android ? 2 : 0;
    _animationPresets = AnimationsPresetsHelper::getAnimationsPresets(group);
    if (_animationPresets.empty()) _animationPresets = AnimationsPresetsHelper::getAnimationsPresets(0);
    const bool letterMenu = _currentViewType != PX_ViewType_Words && !isFormMenu();
    if (letterMenu && getHeavyProcessBoolCVSetting("AnimationsMatchLetters", true)) {
        _letterPresets = AnimationsPresetsHelper::getAnimationsPresetsLatin();
    }
    // The index stands before the first preset because nextAnimationPreset adds one before it
    // reads the list.
    _animationPresetIndex = -1;
}

// Guards matchedPresetForCurrentLetter, which uses the layer and the first map entry without
// testing either. The setting is read again here, so switching it off takes effect at the next
// pick without a reload.
bool TracingModel::lettersMatched() {
    return _tracingLayer && (isUpperLetterMenu() || isLowerLetterMenu() || _currentViewType == PX_ViewType_None) &&
           getHeavyProcessBoolCVSetting("AnimationsMatchLetters", true) && !_letterPresets.empty();
}

AnimationPreset* TracingModel::matchedPresetForCurrentLetter() {
    const std::string letter = CVHelp::toLower(_tracingLayer->getCurrentLetter());
    // The lookup goes from the lowercased letter to its unaccented form, then to the first map
    // entry, so "é" without presets of its own can use those of "e".
    VectorAnimPreset* entry = nonEmpty(_letterPresets.at(letter));
    if (!entry) entry = nonEmpty(_letterPresets.at(FontHelp::replaceAccentedLetter(letter)));
    if (!entry) entry = nonEmpty(_letterPresets.begin()->second);
    if (!entry) return nullptr;
    const engine::Vector<AnimationPreset*>& presets = entry->getVector();
    const size_t count = presets.size();
    // With 4 presets a draw of 0.6 gives floor(2.4) = 2. A draw of exactly 1 would give 4, one
    // past the end, and is clamped to 3. The entry is not empty here, so count - 1 cannot wrap.
    const size_t index = std::min(count - 1, static_cast<size_t>(std::floor(engine::random01() * count)));
    return presets.at(index);
}

// The model holds one reference to the current preset. The new preset is retained before the old
// one is released, and passing the held pointer again changes no counts.
void TracingModel::setCurrentAnimationPreset(AnimationPreset* preset) {
    if (preset == _currentAnimationPreset) return;
    if (preset) preset->retain();
    if (_currentAnimationPreset) _currentAnimationPreset->release();
    _currentAnimationPreset = preset;
}

AnimationPreset* TracingModel::nextAnimationPreset() {
    AnimationPreset* chosen = nullptr;
    if (lettersMatched()) {
        chosen = matchedPresetForCurrentLetter();
        if (!chosen) return nullptr;
    } else {
        // With 3 presets, index 2 becomes 3 here and checkAnimationIndex wraps it to 0. The
        // matched branch leaves this index untouched.
        ++_animationPresetIndex;
        if (_animationPresets.empty()) initAnimations();
        checkAnimationIndex();
        if (_animationPresets.empty()) return nullptr;
        chosen = _animationPresets.at(static_cast<size_t>(_animationPresetIndex));
    }
    // The preset must be set before the two setConst calls: they read it through
    // getAnimationPreset, which calls back into this method while none is held.
    setCurrentAnimationPreset(chosen);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Old frames go first; clearing later would also drop the white circle and the sheet that
    // setConstAnimSpriteName loads.
    frames->removeSpriteFrames();
    frames->addSpriteFramesWithFile(kWhiteCircleFrames);
    setConstParticleName();
    setConstAnimSpriteName();
    return _currentAnimationPreset;
}

void TracingModel::checkAnimationIndex() {
    if (_animationPresets.empty()) initAnimations();
    if (_animationPresetIndex < 0 || _animationPresetIndex >= static_cast<int>(_animationPresets.size())) {
        _animationPresetIndex = 0;
    }
}

// The first call with no preset held picks one, which also reloads the sprite frames. The result
// can still be nullptr, so the getters below carry neutral fallbacks.
AnimationPreset* TracingModel::getAnimationPreset() {
    if (_currentAnimationPreset) return _currentAnimationPreset;
    checkAnimationIndex();
    return nextAnimationPreset();
}

int TracingModel::getAnimationType() {
    AnimationPreset* preset = getAnimationPreset();
    return preset ? preset->getType() : AnimationPreset::TypeUnset;
}

void TracingModel::setConstParticleName() {
    AnimationPreset* preset = getAnimationPreset();
    _particleName = preset && preset->getType() == AnimationPreset::TypeParticle ? preset->getParticleName()
                                                                                 : kDefaultParticle;
}

void TracingModel::setConstAnimSpriteName() {
    AnimationPreset* preset = getAnimationPreset();
    if (!preset) {
        _animSpriteName = kDefaultSheet;
    } else if (TracingSpriteConfig* config = preset->getAnimConfig(); config && !config->getSheetName().empty()) {
        _animSpriteName = config->getSheetName();
    }
    // A particle preset keeps the sheet of the sprite preset before it.
    if (!_animSpriteName.empty()) {
        // The sheet is loaded even when its name has not changed, since nextAnimationPreset has
        // just emptied the frame cache.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(_animSpriteName + ".plist");
    }
}

float TracingModel::getAnimationScaleForSuccessAnim() {
    AnimationPreset* preset = getAnimationPreset();
    return preset ? preset->getScaleForSuccessAnim() : 1.0f;
}

int TracingModel::getAnimationParticleBootstrapUpdateNumber() {
    AnimationPreset* preset = getAnimationPreset();
    return preset ? preset->getParticleBootstrapUpdateNumber() : 0;
}
