/*
 * Sets up presets in one of two forms, particle or sprite, and manages the reference each sprite
 * preset holds on its configuration. The factories pass their arguments to the matching init
 * method, and the destructor gives the reference back.
 */
#include "tracing/AnimationPreset.h"

#include "engine/base/Log.h"
#include "tracing/TracingSpriteConfig.h"

AnimationPreset* AnimationPreset::create(TracingSpriteConfig* config) {
    return engine::createWith<AnimationPreset>([&](AnimationPreset* preset) { return preset->init(config); });
}

AnimationPreset* AnimationPreset::createWithParticle(const std::string& particleName, float scale,
                                                     int bootstrapUpdates) {
    return engine::createWith<AnimationPreset>(
        [&](AnimationPreset* preset) { return preset->initWithParticle(particleName, scale, bootstrapUpdates); });
}

bool AnimationPreset::init(TracingSpriteConfig* config) {
    _type = TypeAnimatedSprite;
    _particleName = "_particleName TRACING_ANIMATION_TYPE_ANIMATED_SPRITE";
    _scaleForSuccessAnim = 1.0f;
    // A null configuration is logged but still accepted, so getAnimConfig() can return null.
    if (!config) engine::log("AnimationPreset::init with nullptr!");
    // Retaining the new configuration before releasing the old one keeps it alive when both are
    // the same object.
    if (config) config->retain();
    if (_animConfig) _animConfig->release();
    _animConfig = config;
    return true;
}

bool AnimationPreset::initWithParticle(const std::string& particleName, float scale, int bootstrapUpdates) {
    _type = TypeParticle;
    _particleName = particleName;
    _scaleForSuccessAnim = scale;
    _particleBootstrapUpdateNumber = bootstrapUpdates;
    return true;
}

AnimationPreset::~AnimationPreset() {
    if (_animConfig) _animConfig->release();
}
