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

// A still axis counts as -50.
TEST_F(FreeGameTest, SwipeSpeedsAreClampedTo50To400ByTheirSign) {
    const std::pair<float, float> cases[] = {{0, -50}, {3, 50}, {10, 100}, {60, 400}, {-3, -50}, {-60, -400}};
    for (const auto& [delta, speed] : cases) {
        EXPECT_FLOAT_EQ(TracingLayerSuccess::swipeSpeed(delta), speed) << delta;
    }
}

// The lowest and highest of many draws of one axis.
struct Range {
    float low = 1e9f, high = -1e9f;
    void add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// A tap throws up to 225 px each way, and does use that room.
TEST_F(FreeGameTest, ATapThrowsUpTo225PxEachWay) {
    Range x, y;
    for (int draw = 0; draw < 400; ++draw) {
        const engine::Vec2 offset = TracingLayerSuccess::knockOffset({0, 0}, true);
        x.add(offset.x);
        y.add(offset.y);
    }
    for (const Range& r : {x, y}) {
        EXPECT_GE(r.low, -225.0f);
        EXPECT_LT(r.high, 225.0f);
        EXPECT_LT(r.low, -150.0f);
        EXPECT_GT(r.high, 150.0f);
    }
}

// The signed speeds decide: with vx > vy the throw goes along x by vx and y
// is spread as vy (1 + 10 (u - 0.5)), else the other way round.
TEST_F(FreeGameTest, ASwipeThrowsAlongTheLargerSignedSpeedAndSpreadsTheOther) {
    struct Case {
        engine::Vec2 swipe;
        bool alongX;
        float thrown;  // the exact speed of the thrown axis
        float spread;  // the speed the other axis spreads around
    };
    const Case cases[] = {
        {{3, 0}, true, 50, -50},     // 50 px right, 300 px down to 200 px up
        {{-3, 0}, false, -50, -50},  // both -50: y is thrown
        {{0, 3}, false, 50, -50},     {{60, 0}, true, 400, -50},   {{0, -60}, true, -50, -400},
        {{60, 30}, true, 400, 300},   {{-40, 10}, false, 100, -400}, {{5, -20}, true, 50, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.swipe.x << "," << c.swipe.y);
        Range spread;
        for (int draw = 0; draw < 400; ++draw) {
            const engine::Vec2 offset = TracingLayerSuccess::knockOffset(c.swipe, false);
            EXPECT_FLOAT_EQ(c.alongX ? offset.x : offset.y, c.thrown);
            spread.add(c.alongX ? offset.y : offset.x);
        }
        // From -4 to 6 times the speed, most of that room used.
        const float a = -4.0f * c.spread, b = 6.0f * c.spread;
        EXPECT_GE(spread.low, std::min(a, b) - 1e-3f);
        EXPECT_LE(spread.high, std::max(a, b) + 1e-3f);
        EXPECT_GT(spread.high - spread.low, 0.8f * std::abs(b - a));
    }
}

// 3 px to the right: thrown 50 px right and between 300 px down and 200 px up.
TEST_F(FreeGameTest, AShortRightwardSwipeThrowsRightAndSpreadsUpOrDown) {
    Range y;
    for (int swipe = 0; swipe < 12; ++swipe) {
        playFree({{500, 400}});
        engine::Node* sprite = layer->ink.at(0);
        down(1, 497, 400);
        // Landing on the sprite starts a tap; the swipe goes to a fresh one.
        sprite->stopAllActions();
        move(1, 500, 400);
        ASSERT_TRUE(busy(sprite));
        advance(1.0);
        EXPECT_NEAR(sprite->getPosition().x, 550.0f, 1e-3);
        y.add(sprite->getPosition().y - 400.0f);
        up(1, 500, 400);
        resetScene();
    }
    EXPECT_GE(y.low, -300.0f);
    EXPECT_LE(y.high, 200.0f);
    EXPECT_LT(y.low, -50.0f) << "spread, not a plain -50";
    EXPECT_GT(y.high, -50.0f);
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
