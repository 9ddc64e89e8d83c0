// Each game of the rotation played for 10 s of virtual time on a real traced
// letter, with fingers and tilt, then quit: the sprites moved, stayed on the
// screen, and the same input gives the same sprites.
#include <cmath>

#include "GamesFixture.h"
#include "engine/platform/Device.h"
#include "games/AbstractBox2DSuccessGame.h"
#include "games/SuccessGameFactory.h"
#include "games/TracingLayerSuccess.h"

namespace {

// The length of one step, 1/60 s; frames() below and drag() both count 60 steps to a second, so
// they rely on it.
constexpr double kFrame = 1.0 / 60.0;

// What one run leaves behind. Two runs are compared by it, so its values must follow from the seed
// and the input alone.
struct RunResult {
    std::vector<engine::Vec2> final;
    float farthestMove = 0;
    bool leftTheScreen = false;
    bool movedAfterQuit = false;
    size_t bodies = 0;
};

class GameRunTest : public GamesTest, public ::testing::WithParamInterface<int> {
protected:
    // Plays one whole game and drops the scene at the end. Seeding first and reading only virtual
    // time let a second call with the same index repeat the first.
    RunResult run(int index) {
        engine::setRandomSeed(11);
        layerWithLetter("a", 5.0f);
        EXPECT_GT(layer->ink.size(), 50u);
        TracingLayerSuccessProtocol* game = keep(createSuccessGameForIndex(index, layer));
        EXPECT_NE(game, nullptr);
        layer->play(game);
        const std::vector<engine::Vec2> start = inkPositions();
        const double t0 = engine::Clock::now();

        RunResult result;
        auto watch = [&] {
            for (size_t i = 0; i < layer->ink.size(); ++i) {
                engine::Node* node = layer->ink.at(i);
                // Ink that a game has taken off the layer is not judged. It stays in the ink list,
                // so i still fits start.
                if (!node->getParent()) continue;
                const engine::Vec2 at = node->getPosition();
                result.farthestMove = std::max(result.farthestMove, at.distance(start[i]));
                // Written so that a NaN position counts as off the screen.
                const bool inside = at.x >= -1 && at.x <= 1025 && at.y >= -1 && at.y <= 769;
                if (!inside) result.leftTheScreen = true;
            }
        };
        // Every frame: a tilt sample before it, the sprites watched after it.
        auto tiltNow = [&] {
            const double t = engine::Clock::now() - t0;
            tilt(0.6 * std::sin(t * 1.3), 0.4 * std::cos(t * 0.9));
        };
        auto frames = [&](double seconds) {
            // The added 0.5 rounds to the nearest frame, so 1.4999 s gives 90 frames and not 89.
            for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
                tiltNow();
                director()->step(kFrame);
                watch();
            }
        };
        auto dragWatched = [&](int id, const engine::Vec2& from, const engine::Vec2& to, double seconds) {
            // drag() steps the director itself, so the tilt sent after one frame serves the next.
            drag(id, from, to, seconds, [&] {
                watch();
                tiltNow();
            });
        };
        // i counts eighths of the ink: with 80 sprites, inkAt(4) is the one at index 40. It must
        // stay below 8.
        auto inkAt = [&](size_t i) { return layer->ink.at(i * layer->ink.size() / 8)->getPosition(); };

        frames(1.0);
        engine::Vec2 p = inkAt(4);
        down(1, p.x, p.y);
        dragWatched(1, p, p + engine::Vec2(120, 60), 1.0);
        up(1, p.x + 120, p.y + 60);
        frames(1.0);
        p = inkAt(2);
        down(2, p.x, p.y);
        up(2, p.x, p.y);
        frames(2.0);
        p = inkAt(6);
        down(3, p.x, p.y);
        down(4, p.x - 40, p.y);
        dragWatched(3, p, p + engine::Vec2(-60, 30), 0.5);
        // Finger 3 is cancelled while finger 4 is still down, so one touch ends with another held.
        cancel(3, p.x - 60, p.y + 30);
        up(4, p.x - 40, p.y);
        frames(2.0);
        p = inkAt(1);
        down(5, p.x, p.y);
        dragWatched(5, p, p + engine::Vec2(80, -50), 1.0);
        up(5, p.x + 80, p.y - 50);
        // The parts above take 8.5 s, which leaves 1.5 s, or 90 frames.
        frames(10.0 - (engine::Clock::now() - t0));
        EXPECT_NEAR(engine::Clock::now() - t0, 10.0, 0.05);

        // Counted before the quit; it stays 0 for a game that is not built on the physics base.
        if (auto* physics = dynamic_cast<AbstractBox2DSuccessGame*>(game)) result.bodies = physics->getSpriteBodies().size();
        layer->stop();
        EXPECT_FALSE(engine::Device::isAccelerometerEnabled());
        // Knocks of the free game finish their way home; physics stands still.
        advance(2.5);
        const std::vector<engine::Vec2> afterQuit = inkPositions();
        down(6, 500, 400);
        advance(1.0);
        result.movedAfterQuit = inkPositions() != afterQuit;
        result.final = afterQuit;
        resetScene();
        return result;
    }
};

TEST_P(GameRunTest, PlaysTenSecondsOnATracedLetterThenQuits) {
    const RunResult first = run(GetParam());
    EXPECT_GT(first.farthestMove, 20.0f);
    EXPECT_FALSE(first.leftTheScreen);
    EXPECT_FALSE(first.movedAfterQuit);
    if (GetParam() != 3) {
        EXPECT_GT(first.bodies, 50u);
    }

    const RunResult second = run(GetParam());
    // Compared exactly, with no tolerance: any input from outside the seed and the script would
    // show here.
    EXPECT_EQ(second.final, first.final);
    EXPECT_EQ(second.farthestMove, first.farthestMove);
}

// Range leaves out its end, so the indexes are 0 to 5.
INSTANTIATE_TEST_SUITE_P(Rotation, GameRunTest, ::testing::Range(0, 6));

}  // namespace
