// The physics-free game: taps, swipes, the example taps and quitting.
#include <cmath>

#include "GamesFixture.h"
#include "engine/events/Touch.h"
#include "games/SuccessGameFactory.h"
#include "games/TracingLayerSuccess.h"
#include "model/TracingModel.h"

namespace {

constexpr int kFree = 3;

class FreeGameTest : public GamesTest {
protected:
    TracingLayerSuccess* playFree(const std::vector<engine::Vec2>& points) {
        layerWithLetter("a", 1e9f);
        for (engine::Node* node : layer->ink) node->removeFromParent();
        layer->ink.clear();
        layer->placeSprites(points);
        auto* game = keep(dynamic_cast<TracingLayerSuccess*>(createSuccessGameForIndex(kFree, layer)));
        EXPECT_NE(game, nullptr);
        layer->play(game);
        return game;
    }
    static bool busy(engine::Node* node) { return node->getActionByTag(TracingLayerSuccess::kTagKnock) != nullptr; }
    size_t busyCount() const {
        size_t count = 0;
        for (engine::Node* node : layer->ink) count += busy(node) ? 1 : 0;
        return count;
    }
};

TEST_F(FreeGameTest, TheGameNeedsNoFramesAndNoTilt) {
    TracingLayerSuccess* game = playFree({{500, 400}});
    EXPECT_TRUE(game->isAutoUpdate());
    EXPECT_FALSE(game->useAccelerometer());
    EXPECT_TRUE(game->isActive());
}

TEST_F(FreeGameTest, ATapKnocksTheSpriteUpTo225PxAndBackAndItIsBusyFor2s) {
    TracingLayerSuccess* game = playFree({{500, 400}});
    engine::Node* sprite = layer->ink.at(0);
    down(1, 505, 395);
    up(1, 505, 395);
    ASSERT_TRUE(busy(sprite));
    float farthestX = 0, farthestY = 0;
    for (int frame = 0; frame < 60; ++frame) {
        director()->step(1.0 / 60.0);
        farthestX = std::max(farthestX, std::abs(sprite->getPosition().x - 500.0f));
        farthestY = std::max(farthestY, std::abs(sprite->getPosition().y - 400.0f));
    }
    EXPECT_GT(farthestX + farthestY, 0.0f);
    EXPECT_LE(farthestX, 225.0f);
    EXPECT_LE(farthestY, 225.0f);
    // Busy: a second tap changes nothing.
    const engine::Vec2 during = sprite->getPosition();
    EXPECT_TRUE(game->pointTouched(during, during, nullptr));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u);
    advance(0.95);
    EXPECT_TRUE(busy(sprite));
    advance(0.1);
    EXPECT_FALSE(busy(sprite));
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(500, 400));
    EXPECT_NE(during, sprite->getPosition());
}

TEST_F(FreeGameTest, ATapBesideTheInkDoesNothing) {
    TracingLayerSuccess* game = playFree({{500, 400}});
    EXPECT_FALSE(game->pointTouched({540, 400}, {540, 400}, nullptr));
    EXPECT_EQ(busyCount(), 0u);
}

TEST_F(FreeGameTest, SwipeSpeedsKeepTheirSignWithin50To400) {
    const std::pair<float, float> cases[] = {{0, 0}, {3, 50}, {10, 100}, {60, 400}, {-3, -50}, {-60, -400}};
    for (const auto& [delta, speed] : cases) {
        EXPECT_FLOAT_EQ(TracingLayerSuccess::swipeSpeed(delta), speed) << delta;
    }
}

TEST_F(FreeGameTest, ASwipeThrowsAlongItsMajorAxisAndSpreadsTheMinorOne) {
    struct Case {
        engine::Vec2 swipe;
        engine::Vec2 exact;  // the major axis, and a minor axis of 0, are exact
        bool majorX;
        float minorSpeed;
    };
    const Case cases[] = {
        {{3, 0}, {50, 0}, true, 0},        {{-3, 0}, {-50, 0}, true, 0},   {{0, 3}, {0, 50}, false, 0},
        {{60, 0}, {400, 0}, true, 0},      {{0, -60}, {0, -400}, false, 0}, {{60, 30}, {400, 0}, true, 300},
        {{-40, 10}, {-400, 0}, true, 100}, {{5, -20}, {0, -200}, false, 50},
    };
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            const engine::Vec2 offset = TracingLayerSuccess::knockOffset(c.swipe, false);
            const float major = c.majorX ? offset.x : offset.y;
            const float minor = c.majorX ? offset.y : offset.x;
            EXPECT_FLOAT_EQ(major, c.majorX ? c.exact.x : c.exact.y) << c.swipe.x << "," << c.swipe.y;
            // vminor x (1 + 10 (u - 0.5)): from -4 to 6 times its speed.
            const float low = std::min(-4.0f * c.minorSpeed, 6.0f * c.minorSpeed);
            const float high = std::max(-4.0f * c.minorSpeed, 6.0f * c.minorSpeed);
            EXPECT_GE(minor, low - 1e-3f);
            EXPECT_LE(minor, high + 1e-3f);
        }
    }
}

TEST_F(FreeGameTest, ARightwardSwipeThrowsTheSpriteRight) {
    playFree({{500, 400}});
    engine::Node* sprite = layer->ink.at(0);
    down(1, 497, 400);
    // Landing on the sprite starts a tap; the swipe goes to a fresh one.
    sprite->stopAllActions();
    move(1, 500, 400);
    ASSERT_TRUE(busy(sprite));
    advance(1.0);
    EXPECT_NEAR(sprite->getPosition().x, 550.0f, 1e-3);
    EXPECT_NEAR(sprite->getPosition().y, 400.0f, 1e-3);
}

TEST_F(FreeGameTest, TheFirstExampleComesAfter5sAndNoneAfterQuit) {
    TracingLayerSuccess* game = playFree({{500, 400}, {520, 400}, {540, 400}});
    advance(4.9);
    EXPECT_EQ(busyCount(), 0u);
    advance(0.2);
    EXPECT_GT(busyCount(), 0u);
    advance(2.5);
    EXPECT_EQ(busyCount(), 0u);
    advance(3.0);
    EXPECT_GT(busyCount(), 0u);

    layer->stop();
    EXPECT_FALSE(game->isActive());
    advance(2.1);
    ASSERT_EQ(busyCount(), 0u);
    advance(15.0);
    EXPECT_EQ(busyCount(), 0u);
    // Touches do nothing either.
    down(1, 500, 400);
    EXPECT_FALSE(game->pointTouched({500, 400}, {500, 400}, nullptr));
    EXPECT_EQ(busyCount(), 0u);
}

TEST_F(FreeGameTest, AKnockSoundsNowAndAgainAfter1_5sWhileTheGameRuns) {
    playFree({{500, 400}});
    // A player sounds at most every 0.15 s, counted from its creation.
    advance(0.2);
    side.clearCalls();
    down(1, 500, 400);
    EXPECT_EQ(soundsPlayed(), 1u);
    advance(1.6);
    EXPECT_EQ(soundsPlayed(), 2u);

    // A quit silences the delayed sound of a knock in flight.
    advance(0.5);
    down(2, 500, 400);
    EXPECT_EQ(soundsPlayed(), 3u);
    advance(0.6);
    const size_t before = soundsPlayed();
    layer->stop();
    advance(2.0);
    EXPECT_EQ(soundsPlayed(), before);
}

TEST_F(FreeGameTest, WithGameSoundOffNothingSounds) {
    TracingModel::shared()->soundGame = false;
    playFree({{500, 400}});
    advance(0.2);
    side.clearCalls();
    down(1, 500, 400);
    advance(2.0);
    EXPECT_EQ(soundsPlayed(), 0u);
}

TEST_F(FreeGameTest, ActivatedNodesAreKeptPerTouchUntilItEnds) {
    TracingLayerSuccess* game = playFree({{500, 400}, {600, 400}});
    engine::RefPtr<engine::Touch> touch(new engine::Touch);
    touch->release();
    touch->setTouchInfo(9, 500, 400);
    EXPECT_EQ(game->getActivatedNodesForTouch(touch.get()), nullptr);
    game->addSpriteActivatedForTouch(layer->ink.at(0), touch.get());
    game->addSpriteActivatedForTouch(layer->ink.at(1), touch.get());
    ASSERT_NE(game->getActivatedNodesForTouch(touch.get()), nullptr);
    EXPECT_EQ(game->getActivatedNodesForTouch(touch.get())->getVector().size(), 2u);
    game->onTouchesEnded({touch.get()}, nullptr);
    EXPECT_EQ(game->getActivatedNodesForTouch(touch.get()), nullptr);
}

}  // namespace
