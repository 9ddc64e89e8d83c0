#pragma once

// The success games against a small stand-in for the tracing layer: ink
// sprites placed along a real letter model's strokes, the layer's driving
// of a game (accelerometer listener, start, the 1/60 s step, touches with a
// cancel forwarded as an end, quit), the virtual clock, and every sound
// call recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/scene/Scene.h"
#include "tests/platform/ScreenFixture.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingLayerSuccessProtocol.h"

// A tracing layer whose ink is what the test places.
class FakeTracingLayer : public TracingLayer {
public:
    static FakeTracingLayer* create() { return engine::createDefault<FakeTracingLayer>(); }
    ~FakeTracingLayer() override;

    engine::Vector<engine::Node*> getUserTracedNodes() override { return ink; }
    // The ink within 30 px of the point (a 60 x 60 box, edges included).
    engine::Vector<engine::Node*> userTracedNodesOnPoint(const engine::Vec2& point) override;
    float getGlobalScaleForSprites() override { return spriteScale; }

    // Ink sprites (tag 6794, 20 x 20) or line nodes (tag 6792) at the points.
    void placeSprites(const std::vector<engine::Vec2>& points);
    void placeLines(const std::vector<engine::Vec2>& points);

    // What the layer does to run a game, and to stop it.
    void play(TracingLayerSuccessProtocol* game);
    void stop();
    TracingLayerSuccessProtocol* game() const { return _game; }

    engine::Vector<engine::Node*> ink;
    float spriteScale = 1.0f;

private:
    TracingLayerSuccessProtocol* _game = nullptr;
    engine::EventListenerAcceleration* _accelerometer = nullptr;
    engine::EventListenerTouchAllAtOnce* _touches = nullptr;
};

// The points of a letter model of the build's resources, every `spacing` px
// along its strokes, the 400 px canvas placed in the middle of the screen.
std::vector<engine::Vec2> letterPoints(const std::string& letter, float spacing);

class GamesTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The layer in a running scene with the letter's ink placed.
    FakeTracingLayer* layerWithLetter(const std::string& letter = "a", float spacing = 6.0f);

    // Touches through the event dispatcher, as the host delivers them.
    void down(int id, float x, float y);
    void move(int id, float x, float y);
    void up(int id, float x, float y);
    void cancel(int id, float x, float y);
    // A finger along a straight line over the frames of `seconds`; afterFrame
    // runs after each frame.
    void drag(int id, const engine::Vec2& from, const engine::Vec2& to, double seconds,
              const std::function<void()>& afterFrame = {});
    void tilt(double x, double y);
    // The calls that played a sound (pool effects and long sounds).
    size_t soundsPlayed() const;
    std::vector<engine::Vec2> inkPositions() const;

    // Keeps a game alive across frames (the pool is drained every frame),
    // until the scene is dropped.
    template <class Game>
    Game* keep(Game* game) {
        _kept.emplace_back(game);
        return game;
    }
    // Drops the kept games, then the scene with the layer.
    void resetScene();

    FakeTracingLayer* layer = nullptr;
    engine::RecordingJavaSide side;

private:
    std::vector<engine::RefPtr<engine::Ref>> _kept;
};
