// Frame by frame, the motion a child sees in the spring and scatter games on
// a traced letter: the sprites leave their places and fly back over several
// frames, neither standing still nor jumping home in one frame; and how far
// each game of the rotation has moved the ink after 1, 10 and 60 frames.
#include "GamesFixture.h"
#include "games/AbstractBox2DSuccessGame.h"
#include "games/SuccessGameFactory.h"

namespace {

using Base = AbstractBox2DSuccessGame;

constexpr int kSprings = 0;  // game 3
constexpr int kScatter = 2;  // game 4

// How far the sprites are from their traced places: the nearest, the mean
// and the farthest, in px.
struct Spread {
    float nearest = 1e9f, mean = 0, farthest = 0;
};

class GameMotionTest : public GamesTest {
protected:
    Base* playOnLetter(int index) {
        layerWithLetter("a", 6.0f);
        auto* game = keep(dynamic_cast<Base*>(createSuccessGameForIndex(index, layer)));
        EXPECT_NE(game, nullptr);
        layer->play(game);
        EXPECT_GT(game->getBodyNodes().size(), 50u);
        return game;
    }
    static Spread spread(Base* game) {
        Spread s;
        for (engine::Node* node : game->getBodyNodes()) {
            const float d = node->getPosition().distance(game->getOrigin(node)->getPoint());
            s.nearest = std::min(s.nearest, d);
            s.farthest = std::max(s.farthest, d);
            s.mean += d;
        }
        s.mean /= static_cast<float>(game->getBodyNodes().size());
        return s;
    }
    // The spread after each of the frames 1 to `frames`.
    std::vector<Spread> frames(Base* game, int count) {
        std::vector<Spread> out;
        for (int i = 0; i < count; ++i) {
            director()->step(1.0 / 60.0);
            out.push_back(spread(game));
        }
        return out;
    }
    // What a flight home looks like after frames 1, 10 and 60.
    struct Flight {
        float firstNearest;                // frame 1: every sprite still this far
        float tenthLowest, tenthHighest;   // frame 10: the mean distance between
        float onTheWayBelow;               // frames with a mean between 10 px and this...
        int onTheWayFrames;                // ...at least this many
    };
    static void expectFlight(const std::vector<Spread>& after, const Flight& flight) {
        ASSERT_GE(after.size(), 60u);
        EXPECT_GT(after[0].nearest, flight.firstNearest) << "not home in the first frame";
        EXPECT_GT(after[9].mean, flight.tenthLowest);
        EXPECT_LT(after[9].mean, flight.tenthHighest);
        EXPECT_GE(framesBetween(after, 10.0f, flight.onTheWayBelow), flight.onTheWayFrames);
        EXPECT_LT(after[59].farthest, 1.0f) << "at rest at home";
    }
    // Frames in which the mean distance lies strictly between the two bounds.
    static int framesBetween(const std::vector<Spread>& spreads, float low, float high) {
        int n = 0;
        for (const Spread& s : spreads) n += s.mean > low && s.mean < high ? 1 : 0;
        return n;
    }
};

TEST_F(GameMotionTest, SpringSpritesStartOffTheirPlacesAndFlyBackOverFrames) {
    Base* game = playOnLetter(kSprings);
    const Spread start = spread(game);
    EXPECT_NEAR(start.nearest, 141.42f, 0.01f);
    EXPECT_NEAR(start.farthest, 141.42f, 0.01f);

    // The ropes pull 0.2 m (6.4 px) a frame: some twenty frames home.
    const std::vector<Spread> after = frames(game, 60);
    EXPECT_LT(after[0].farthest, 138.0f);
    expectFlight(after, {130.0f, 55.0f, 80.0f, 131.0f, 12});
    EXPECT_LT(after[29].farthest, 1.0f);
}

TEST_F(GameMotionTest, ReleasedSpringSpritesFlyBackOverFrames) {
    Base* game = playOnLetter(kSprings);
    advance(1.0);
    down(1, 500, 300);
    drag(1, {500, 300}, {700, 300}, 0.5);
    // 0.8 of the finger's 200 px.
    const Spread held = spread(game);
    EXPECT_NEAR(held.nearest, 160.0f, 1.0f);
    frames(game, 10);
    EXPECT_NEAR(spread(game).mean, 160.0f, 1.0f) << "held while the finger is down";
    up(1, 700, 300);

    expectFlight(frames(game, 60), {130.0f, 70.0f, 100.0f, 150.0f, 15});
}

TEST_F(GameMotionTest, TheStartImpulseThrowsTheScatterSpritesUpAndRight) {
    Base* game = playOnLetter(kScatter);
    EXPECT_LT(spread(game).farthest, 0.01f);
    std::vector<engine::Vec2> starts;
    for (engine::Node* node : game->getBodyNodes()) starts.push_back(node->getPosition());

    std::vector<Spread> after = frames(game, 1);
    // Frame 1: thrown 2 m (Box2D's largest move in a step) less the rope's
    // 0.2 m pull, up and to the right.
    EXPECT_NEAR(after[0].nearest, 57.6f, 1.0f);
    EXPECT_NEAR(after[0].farthest, 57.6f, 1.0f);
    for (size_t i = 0; i < starts.size(); ++i) {
        const engine::Vec2 moved = game->getBodyNodes().at(i)->getPosition() - starts[i];
        EXPECT_NEAR(moved.x, 40.7f, 1.0f);
        EXPECT_NEAR(moved.y, 40.7f, 1.0f);
    }
    const std::vector<Spread> later = frames(game, 59);
    after.insert(after.end(), later.begin(), later.end());
    // The ropes bring them back at 6.4 px a frame.
    EXPECT_GE(framesBetween(after, 10.0f, 57.0f), 5);
    EXPECT_GT(after[4].mean, 20.0f);
    EXPECT_LT(after[9].farthest, 3.0f);
    EXPECT_LT(after[59].farthest, 1.0f);
}

TEST_F(GameMotionTest, LiftedScatterSpritesFallBackOverFrames) {
    Base* game = playOnLetter(kScatter);
    advance(1.0);
    down(1, 220, 600);
    advance(1.0);
    const Spread gathered = spread(game);
    EXPECT_GT(gathered.nearest, 50.0f);
    up(1, 220, 600);

    // Up to 460 px to go: the ropes pull 6.4 px a frame, gravity helps those below.
    const std::vector<Spread> after = frames(game, 90);
    EXPECT_GT(after[0].mean, gathered.mean - 10.0f) << "not home in the frame of the lift";
    EXPECT_GT(after[9].mean, gathered.mean - 80.0f);
    EXPECT_LT(after[9].mean, gathered.mean - 40.0f);
    EXPECT_LT(after[59].mean, 10.0f);
    EXPECT_LT(after[89].farthest, 3.0f);
}

// The mean distance of the ink on the screen from where it was traced,
// after frames 1, 10 and 60 of each game of the rotation, untouched.
TEST_F(GameMotionTest, EachGameMovesTheInkOverItsFirstSecond) {
    struct Row {
        const char* game;
        float after1[2], after10[2], after60[2];
    };
    const Row rows[] = {
        {"springs: start 141 px off, home in some twenty frames", {130, 138}, {55, 80}, {0, 1}},
        {"tilt: falls with gravity 20 m/s^2 to the bottom", {0.3f, 2}, {8, 14}, {250, 400}},
        {"scatter: thrown 57.6 px, pulled home in ten frames", {56.6f, 58.6f}, {0, 3}, {0, 1}},
        {"without physics: still until touched (its first tap at 5 s)", {0, 0}, {0, 0}, {0, 0}},
        {"hanging: drops 96 px on its 3 m rope", {0.05f, 0.5f}, {8, 12}, {94, 98}},
        {"weightless: kicked, it floats off", {0.5f, 5}, {10, 40}, {60, 200}},
    };
    for (int index = 0; index < 6; ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.game);
        layerWithLetter("a", 6.0f);
        const std::vector<engine::Vec2> traced = inkPositions();
        TracingLayerSuccessProtocol* game = keep(createSuccessGameForIndex(index, layer));
        ASSERT_NE(game, nullptr);
        layer->play(game);
        for (int frame = 1; frame <= 60; ++frame) {
            director()->step(1.0 / 60.0);
            const float* bounds = frame == 1 ? row.after1 : frame == 10 ? row.after10 : row.after60;
            if (frame != 1 && frame != 10 && frame != 60) continue;
            float sum = 0;
            int count = 0;
            for (size_t i = 0; i < layer->ink.size(); ++i) {
                if (!layer->ink.at(i)->getParent()) continue;
                sum += layer->ink.at(i)->getPosition().distance(traced[i]);
                ++count;
            }
            const float mean = sum / static_cast<float>(count);
            EXPECT_GE(mean, bounds[0]) << "frame " << frame;
            EXPECT_LE(mean, bounds[1]) << "frame " << frame;
        }
        resetScene();
    }
}

}  // namespace
