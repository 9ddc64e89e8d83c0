#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "tracing/AnimationPreset.h"

// A reference-counted list of animation presets, for the engine's keyed container.
class VectorAnimPreset : public engine::Ref {
public:
    static VectorAnimPreset* create(const engine::Vector<AnimationPreset*>& presets) {
        return engine::createWith<VectorAnimPreset>([&](VectorAnimPreset* list) { return list->init(presets); });
    }
    // Replaces the held presets by a copy of the list (each retained).
    bool init(const engine::Vector<AnimationPreset*>& presets) {
        engine::Vector<AnimationPreset*> copy(presets);
        _presets.swap(copy);
        return true;
    }

    const engine::Vector<AnimationPreset*>& getVector() const { return _presets; }
    engine::Vector<AnimationPreset*>& getVector() { return _presets; }

private:
    engine::Vector<AnimationPreset*> _presets;
};
