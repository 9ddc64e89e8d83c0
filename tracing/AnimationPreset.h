/*
 * Describes one animation as data for other code to play: the type tells whether the particle
 * fields or the sprite configuration apply. The create functions fill the fields through the init
 * methods, and the getters only read them.
 */
#pragma once

#include <string>

#include "engine/base/Ref.h"

class TracingSpriteConfig;

// One ink or success animation: a particle system or animated sprites.
class AnimationPreset : public engine::Ref {
public:
    enum Type { TypeUnset = 0, TypeParticle = 1, TypeAnimatedSprite = 4 };

    // A sprite preset; the configuration is retained.
    static AnimationPreset* create(TracingSpriteConfig* config);
    static AnimationPreset* createWithParticle(const std::string& particleName, float scale, int bootstrapUpdates);
    bool init(TracingSpriteConfig* config);
    bool initWithParticle(const std::string& particleName, float scale, int bootstrapUpdates);
    ~AnimationPreset() override;

    int getType() const { return _type; }
    std::string getParticleName() const { return _particleName; }
    // Returns the pointer without adding a reference, so a caller that keeps it longer than the
    // preset must retain it.
    TracingSpriteConfig* getAnimConfig() const { return _animConfig; }
    float getScaleForSuccessAnim() const { return _scaleForSuccessAnim; }
    int getParticleBootstrapUpdateNumber() const { return _particleBootstrapUpdateNumber; }

private:
    int _type = TypeUnset;
    std::string _particleName;
    TracingSpriteConfig* _animConfig = nullptr;
    float _scaleForSuccessAnim = 1.0f;
    // Set by initWithParticle only; a sprite preset keeps 0.
    int _particleBootstrapUpdateNumber = 0;
};
