#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
class SpriteFrame;
}  // namespace engine
class TracingSpriteConfig;

// The factory of the animated ink sprites of one sprite configuration: the
// 16 frames of each animation are looked up once, then every sprite plays
// them (forward, and back when asked) with its spin and pulse, forever.
class TracingSprites : public engine::Ref {
public:
    static constexpr int kFramesPerAnimation = 16;

    static TracingSprites* createWithConfig(TracingSpriteConfig* config);
    bool initWithConfig(TracingSpriteConfig* config);
    ~TracingSprites() override;

    // A new animated sprite at the point, or null without frames.
    engine::Sprite* getNextSprite(const engine::Vec2& point);
    // Index of the animation for a random number in [0, 1).
    size_t animationIndexFor(double random) const;
    // The frame name of a base name: "%s_%05d.png".
    static std::string frameName(const std::string& baseName, int frame);

    void setGlobalScale(float scale) { _globalScale = scale; }
    float getGlobalScale() const { return _globalScale; }
    const std::vector<std::string>& getFirstFrameNames() const { return _firstFrameNames; }

private:
    engine::FiniteTimeAction* makeAnimation(size_t index) const;
    engine::FiniteTimeAction* makeSpin(engine::Sprite* sprite, float period) const;
    float startScale() const;

    float _globalScale = 1.0f;
    std::vector<std::string> _firstFrameNames;
    std::vector<engine::Vector<engine::SpriteFrame*>> _animations;
    TracingSpriteConfig* _config = nullptr;
};
