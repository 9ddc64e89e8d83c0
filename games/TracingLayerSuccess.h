#pragma once

#include <memory>
#include <string>

#include "engine/base/Map.h"
#include "games/B2Refs.h"
#include "tracing/TracingLayerSuccessProtocol.h"

class RoSoundPlayer;
class TracingLayer;

// The success game without physics: a tap on the ink knocks the sprites
// under the finger away at random and back, a swipe throws them the way the
// finger went; every 5 s the game taps a random sprite by itself.
class TracingLayerSuccess : public TracingLayerSuccessProtocol {
public:
    static constexpr int kTagKnock = 1808;
    static constexpr float kExampleInterval = 5.0f;
    static constexpr const char* kExampleKey = "TracingLayerSuccess::example";

    static TracingLayerSuccess* createWithTracingLayer(TracingLayer* layer);
    ~TracingLayerSuccess() override;

    void start() override;
    void quit() override;
    void didAccelerate(const engine::Acceleration&) override {}
    bool useAccelerometer() override { return false; }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    bool initGameSuccess() override;

    // The example tap on a random ink sprite.
    void showExample(float dt);
    void scheduleExample(float delay);
    void unscheduleExample();
    // Knocks the sprites under `from`: a tap when from and to are the same
    // point, else a swipe from `to` to `from`. False when no ink is there.
    bool pointTouched(const engine::Vec2& from, const engine::Vec2& to, engine::Touch* touch);
    void addSpriteActivatedForTouch(engine::Node* node, engine::Touch* touch);
    VectorNode* getActivatedNodesForTouch(engine::Touch* touch) const;

    bool isActive() const { return *_active; }
    RoSoundPlayer* getMovePlayer() const { return _movePlayer; }

    // The offset a knock gives: a tap up to 225 px each way; a swipe of
    // (dx, dy) throws 10 x (dx, dy), each non-zero component kept within
    // 50 to 400 px, with a random spread on the minor axis.
    static engine::Vec2 knockOffset(const engine::Vec2& swipe, bool tap);
    // A swipe speed per axis: 10 x d, with non-zero values kept within
    // 50 to 400 px in their own direction.
    static float swipeSpeed(float delta);

private:
    void knock(engine::Node* node, const engine::Vec2& offset);

    TracingLayer* _layer = nullptr;
    // Shared with the delayed knock sounds, which outlive a quit game.
    std::shared_ptr<bool> _active = std::make_shared<bool>(false);
    engine::Map<int, VectorNode*> _activatedNodes;
    RoSoundPlayer* _movePlayer = nullptr;
};
