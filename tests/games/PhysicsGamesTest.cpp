// The five physics games: their tuning, sound players, rolling sound,
// joints and touch rules.
#include <cmath>

#include "GamesFixture.h"
#include "games/AbstractBox2DSuccessGame.h"
#include "games/Box2DSuccessGame3.h"
#include "games/Box2DSuccessGame4.h"
#include "games/GameSuccess.h"
#include "games/SuccessGameFactory.h"
#include "model/TracingModel.h"
#include "platform/RoSoundPlayer.h"

namespace {

using Base = AbstractBox2DSuccessGame;

// Rotation indices of the physics games.
constexpr int kSprings = 0;   // game 3
// The five indices are slots in the factory's rotation and not the game numbers: slot 0 builds
// game 3, slot 1 game 1, slot 4 game 2. Slot 3 has no constant here.
constexpr int kTilt = 1;      // game 1
constexpr int kScatter = 2;   // game 4
constexpr int kHanging = 4;   // game 2
constexpr int kFloating = 5;  // game 5

// The fixture builds a game by slot index and reads the state of its Box2D bodies back in the
// order of the sprites. Tests that need exact positions replace the letter's ink with sprites of
// their own.
class PhysicsGamesTest : public GamesTest {
protected:
    // Goes through the factory, so a slot that yields a game without the physics base shows up as
    // a failed cast. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    Base* makeGame(int index) {
        auto* game = dynamic_cast<Base*>(createSuccessGameForIndex(index, layer));
        EXPECT_NE(game, nullptr) << index;
        return keep(game);
    }
    // Some tests call makeGame alone because tuning and sound players are in place before play.
    // Bodies, joints and touches are tested on a game that plays.
    Base* playGame(int index) {
        Base* game = makeGame(index);
        layer->play(game);
        return game;
    }
    // Swaps the letter's sprites for ones at the given points, so that ink.at(i) starts at
    // points[i]. The old nodes are first taken from their parent and the list is cleared after the
    // loop, which therefore never walks a list that is changing.
    FakeTracingLayer* layerWithSprites(const std::vector<engine::Vec2>& points) {
        layerWithLetter("a", 1e9f);
        for (engine::Node* node : layer->ink) node->removeFromParent();
        layer->ink.clear();
        layer->placeSprites(points);
        return layer;
    }
    // Walks the nodes first and looks up the body of each, so the result follows the order of
    // getBodyNodes and not that of the bodies. The sweep test compares by position in this list. A
    // node without a body adds no entry.
    static std::vector<b2BodyType> bodyTypes(Base* game) {
        std::vector<b2BodyType> types;
        for (engine::Node* node : game->getBodyNodes()) {
            for (b2Body* body : game->getSpriteBodies()) {
                if (GamePhysics::nodeOf(body) == node) types.push_back(body->GetType());
            }
        }
        return types;
    }
    // An empty list gives true as well, so this tells nothing about whether the game has bodies at
    // all.
    static bool allOfType(Base* game, b2BodyType type) {
        for (b2BodyType t : bodyTypes(game)) {
            if (t != type) return false;
        }
        return true;
    }
};

// Compares both the game's getters and, for gravity, sleeping and continuous physics, the Box2D
// world, so a value that is tuned but not handed to the world fails too.
TEST_F(PhysicsGamesTest, EachGameTunesThePhysicsBase) {
    layerWithLetter();
    struct Row {
        int index;
        bool accelerometer;
        float gravity, density, restitution;
        bool collision, sleeping, keepInside, checkMoved;
        float factorX, factorY;
        int maxBodies;
    };
    // Columns follow Row: accelerometer, gravity, density, restitution, four rules, two tilt
    // factors, body limit. The weightless game stands apart with gravity 0, restitution 1, much
    // smaller tilt factors and 216 bodies instead of 360.
    const Row rows[] = {
        {kTilt, true, 20, 10, 0, true, true, true, true, 100, 30, 360},
        {kHanging, true, 20, 20, 0, false, false, false, true, 100, 30, 360},
        {kSprings, false, 0.1f, 20, 0, false, true, false, false, 100, 30, 360},
        {kScatter, false, 20, 20, 0, false, true, true, false, 100, 30, 360},
        {kFloating, true, 0, 7, 1, true, true, true, true, 0.3f, 0.5f, 216},
    };
    for (const Row& row : rows) {
        Base* game = makeGame(row.index);
        SCOPED_TRACE(row.index);
        EXPECT_FALSE(game->isAutoUpdate());
        EXPECT_EQ(game->useAccelerometer(), row.accelerometer);
        EXPECT_FLOAT_EQ(game->getGravityValue(), row.gravity);
        // Gravity is kept as a positive strength and points down in the world: 20 becomes a y of
        // -20, and the spring game's 0.1 becomes -0.1.
        EXPECT_FLOAT_EQ(game->getWorld()->GetGravity().y, -row.gravity);
        EXPECT_FLOAT_EQ(game->getNodeDensity(), row.density);
        EXPECT_FLOAT_EQ(game->getNodeRestitution(), row.restitution);
        EXPECT_EQ(game->allowBodyCollision(), row.collision);
        EXPECT_EQ(game->allowBodySleeping(), row.sleeping);
        EXPECT_EQ(game->getWorld()->GetAllowSleeping(), row.sleeping);
        EXPECT_EQ(game->preventBodyToGoOutsideScreen(), row.keepInside);
        EXPECT_EQ(game->checkBodyOnTouchMoved(), row.checkMoved);
        EXPECT_FLOAT_EQ(game->getGravityAccelerationFactorX(), row.factorX);
        EXPECT_FLOAT_EQ(game->getGravityAccelerationFactorY(), row.factorY);
        EXPECT_EQ(game->getMaxBodies(), row.maxBodies);
        // Continuous physics is off in all five games, so it has no column in the table; the same
        // goes for auto update above.
        EXPECT_FALSE(game->getContinousPhysics());
        EXPECT_FALSE(game->getWorld()->GetContinuousPhysics());
    }
}

// The players belong to the shared GameSuccess and are set up again by each new game. Each row
// therefore holds the full state of all three, and anything left over from the game before shows
// as a mismatch.
TEST_F(PhysicsGamesTest, EachGameSetsUpItsThreeSoundPlayers) {
    layerWithLetter();
    struct Player {
        size_t files;
        const char* first;
        PX_SoundEffect effect;
        double volume, interval, floorSwitch, floor;
        bool sweep;
        float minRate, maxRate;
        bool ready;
    };
    // These two sets of files recur in several games, which mostly change only volume and
    // interval.
    const Player stones4 = {4, "pierrefx-1", PX_SoundEffect_None, 1, 0.15, 0.5, 0.05, false, 0.5f, 2, true};
    const Player moves3 = {3, "move-1", PX_SoundEffect_None, 1, 0.18, 0.5, 0.05, false, 0.5f, 2, true};
    // Takes the player by value, so the shared templates stay as they are and only the returned
    // copy carries the new volume and interval.
    auto with = [](Player p, double volume, double interval) {
        p.volume = volume;
        p.interval = interval;
        return p;
    };
    struct Row {
        int index;
        Player from, to, move;
    };
    // The spring game has no rolling sound: its move player expects no files, an empty first name
    // and ready false. The scatter and weightless games use the move set unchanged, at volume 1
    // and interval 0.18.
    const Row rows[] = {
        {kTilt, with(stones4, 0.3, 0.18), with(moves3, 0.3, 0.18),
         {24, "pitched/fx5-0", PX_SoundEffect_Fx5, 0.3, 0.15, 1, 0.15, true, 0.8f, 1.5f, true}},
        {kHanging, with(stones4, 0.4, 0.15), with(moves3, 0.4, 0.18),
         {24, "pitched/fx3-0", PX_SoundEffect_Fx3, 0.4, 0.15, 2, 0.1, false, 0.8f, 1.5f, true}},
        {kSprings, {24, "pitched/fx5-0", PX_SoundEffect_Fx5, 0.3, 0.18, 0.15, 0.05, true, 0.5f, 2, true},
         {24, "pitched/fx3-0", PX_SoundEffect_Fx3, 0.1, 0.18, 2, 0.05, true, 0.5f, 2, true},
         {0, "", PX_SoundEffect_None, 1, 0.15, 0, 0.05, false, 0.5f, 2, false}},
        {kScatter, {24, "pitched/fx3-0", PX_SoundEffect_Fx3, 1, 0.15, 0.5, 0.05, false, 0.5f, 2, true}, moves3,
         {24, "pitched/fx5-0", PX_SoundEffect_Fx5, 0.05, 0.15, 2, 0.1, false, 0.8f, 1.5f, true}},
        {kFloating, stones4, moves3,
         {24, "pitched/fx5-0", PX_SoundEffect_Fx5, 0.25, 0.15, 2, 0.05, false, 0.8f, 1.5f, true}},
    };
    auto check = [](const RoSoundPlayer* player, const Player& p, const char* which) {
        SCOPED_TRACE(which);
        // A failed ASSERT leaves only this lambda, so a wrong number of files ends the check of
        // one player while the other two are still compared.
        ASSERT_EQ(player->files.size(), p.files);
        // front() on an empty list is undefined behaviour, and the spring game's move player has
        // no files.
        if (p.files) {
            EXPECT_EQ(player->files.front(), p.first);
        }
        EXPECT_EQ(player->effect, p.effect);
        EXPECT_NEAR(player->volume, p.volume, 1e-6);
        EXPECT_NEAR(player->minInterval, p.interval, 1e-6);
        EXPECT_NEAR(player->floorSwitch, p.floorSwitch, 1e-6);
        EXPECT_NEAR(player->intervalFloor, p.floor, 1e-6);
        EXPECT_EQ(player->pitchSweep, p.sweep);
        EXPECT_FLOAT_EQ(player->minSpeed, p.minRate);
        EXPECT_FLOAT_EQ(player->maxSpeed, p.maxRate);
        EXPECT_EQ(player->ready, p.ready);
    };
    GameSuccess* sounds = GameSuccess::shared();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        // The returned game is not needed: building it is enough to set up the shared players.
        makeGame(row.index);
        check(sounds->getFromPlayer(), row.from, "from");
        check(sounds->getToPlayer(), row.to, "to");
        check(sounds->getMovePlayer(), row.move, "move");
    }
}

TEST_F(PhysicsGamesTest, TheSpringGamePlayersAreNotReadyWithoutGameSound) {
    layerWithLetter();
    // Must come before makeGame, since the players' ready state is settled while the game is
    // built. The move player is left out below because it is not ready in this game even with
    // sound on.
    TracingModel::shared()->soundGame = false;
    makeGame(kSprings);
    EXPECT_FALSE(GameSuccess::shared()->getFromPlayer()->ready);
    EXPECT_FALSE(GameSuccess::shared()->getToPlayer()->ready);
}

// Feeds notifyMaxVelocity a speed and a share and reads what it made of the move player. The
// expected intervals all fit 50 / v * share * 0.5: speed 20 with share 1 gives 1.25 s, speed 300
// gives about 0.083 s, and speed 150 with share 0.1 gives about 0.017 s.
TEST_F(PhysicsGamesTest, TheRollingSoundFollowsTheFastestBody) {
    layerWithLetter();
    struct Row {
        int index;
        float v, share;
        double volume, interval;
        bool sweep;
        float minRate, maxRate;
    };
    // With a small share the expected volume equals the share: 0.1 at speed 150 and 0.01 in the
    // hanging game. In game 1 the pitch sweep is on at 150 and 300 but off at 20, and only 300
    // raises the rates to 1.6 and 2.0.
    const Row rows[] = {
        {kTilt, 20, 1, 0.12, 1.25, false, 0.8f, 1.5f},
        {kTilt, 300, 1, 0.2, 50.0 / 300 * 0.5, true, 1.6f, 2.0f},
        {kTilt, 150, 0.1f, 0.1, 50.0 / 150 * 0.1 * 0.5, true, 0.8f, 1.5f},
        {kScatter, 20, 1, 0.04, 1.25, false, 0.8f, 1.5f},
        {kHanging, 20, 1, 0.12, 1.25, false, 0.8f, 1.5f},
        {kHanging, 20, 0.01, 0.01, 0.0125, false, 0.8f, 1.5f},
        {kFloating, 20, 1, 0.15, 1.25, false, 0.8f, 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.index << " v " << row.v);
        // A new game for each row sets the move player back to its starting values, so no row sees
        // the volume or rates of the row before.
        Base* game = makeGame(row.index);
        game->notifyMaxVelocity(row.v, row.share);
        const RoSoundPlayer* move = GameSuccess::shared()->getMovePlayer();
        EXPECT_NEAR(move->volume, row.volume, 1e-6);
        EXPECT_NEAR(move->minInterval, row.interval, 1e-6);
        EXPECT_EQ(move->pitchSweep, row.sweep);
        EXPECT_FLOAT_EQ(move->minSpeed, row.minRate);
        EXPECT_FLOAT_EQ(move->maxSpeed, row.maxRate);
    }
    // At 300 the interval floor of game 1 (0.15 s) applies.
    makeGame(kTilt)->notifyMaxVelocity(300, 1);
    const RoSoundPlayer* move = GameSuccess::shared()->getMovePlayer();
    // Compares the floor of 0.15 with the 50 / 300 * 0.5 = 0.083 just set: the interval itself is
    // stored below the floor and not raised to it.
    EXPECT_GT(move->intervalFloor, move->minInterval);
    EXPECT_NE(move->floorSwitch, 0.0);
}

// At speed 10 the volume must still be the 0.3 from the set-up, so the call changed nothing. At
// speed 20 the same game goes to 0.12, which puts the threshold somewhere between the two.
TEST_F(PhysicsGamesTest, SlowBodiesMakeNoRollingSound) {
    layerWithLetter();
    Base* game = makeGame(kTilt);
    // Drops the calls recorded so far, so that the count below covers only what notifyMaxVelocity
    // does.
    side.clearCalls();
    game->notifyMaxVelocity(10, 1);
    EXPECT_NEAR(GameSuccess::shared()->getMovePlayer()->volume, 0.3, 1e-6);
    EXPECT_EQ(soundsPlayed(), 0u);
}

// The pass with sound on is the control: it proves that this gesture makes a sound in each game,
// without which the silence of the second pass would mean nothing.
TEST_F(PhysicsGamesTest, GameSoundOffSilencesEveryGame) {
    for (bool soundOn : {true, false}) {
        for (int index : {kTilt, kHanging, kSprings, kScatter, kFloating}) {
            SCOPED_TRACE(testing::Message() << index << " sound " << soundOn);
            layerWithLetter();
            // Set before the game is made, because the players take the setting over while it is
            // built.
            TracingModel::shared()->soundGame = soundOn;
            side.clearCalls();
            playGame(index);
            advance(1.0);
            // Read after the first second, when the sprites may have moved, so that the finger
            // lands where a sprite is now. It is a copy and stays put while the drag moves the
            // sprite.
            const engine::Vec2 ink = layer->ink.at(layer->ink.size() / 2)->getPosition();
            down(1, ink.x, ink.y);
            drag(1, ink, ink + engine::Vec2(150, 80), 1.0);
            up(1, ink.x + 150, ink.y + 80);
            advance(1.0);
            if (soundOn) {
                EXPECT_GT(soundsPlayed(), 0u);
            } else {
                EXPECT_EQ(soundsPlayed(), 0u);
            }
            resetScene();
        }
    }
}

TEST_F(PhysicsGamesTest, TheWeightlessGameKeepsAtMost216Bodies) {
    // 1000 sprites on one spot, far above the limit of 216, so the limit and not the number of
    // sprites decides how many bodies there are.
    layerWithSprites(std::vector<engine::Vec2>(1000, engine::Vec2(512, 384)));
    Base* game = playGame(kFloating);
    EXPECT_EQ(game->getSpriteBodies().size(), 216u);
    // Every body got a kick.
    for (b2Body* body : game->getSpriteBodies()) EXPECT_GT(body->GetLinearVelocity().LengthSquared(), 0.0f);
}

// The spring's ends are the traced place's numbers taken as local points.
TEST_F(PhysicsGamesTest, SpringsHangOnTheTracedPlaceTakenAsLocalPoints) {
    // Two sprites, so two springs and two ropes are expected below.
    layerWithSprites({{300, 300}, {600, 500}});
    Base* game = playGame(kSprings);
    int springs = 0;
    // Each joint in the world must be a distance joint, which also shows that the ropes are not
    // Box2D joints: they are kept in the game's own list.
    for (b2Joint* joint = game->getWorld()->GetJointList(); joint; joint = joint->GetNext()) {
        auto* distance = static_cast<b2DistanceJoint*>(joint);
        ASSERT_EQ(joint->GetType(), e_distanceJoint);
        // Body A stands on the traced place, and both local anchors hold that same vector. For an
        // unrotated body at p, a local anchor p lies at 2p in the world. The sprite's end is
        // shifted by the same amount, so the two shifts cancel out while neither body is turned.
        const b2Vec2 place = joint->GetBodyA()->GetPosition();
        EXPECT_NEAR((distance->GetLocalAnchorA() - place).Length(), 0.0f, 1e-5);
        EXPECT_NEAR((distance->GetLocalAnchorB() - place).Length(), 0.0f, 1e-5);
        // In Box2D a distance joint with stiffness 0 is a rigid rod; only a positive value makes
        // it a spring.
        EXPECT_GT(distance->GetStiffness(), 0.0f);
        // The joint itself sets no upper limit on the stretch.
        EXPECT_FLOAT_EQ(distance->GetMaxLength(), FLT_MAX);
        EXPECT_FLOAT_EQ(distance->GetLength(), 1.0f);
        // 4 Hz with a damping ratio of 0.2 on the sprite's mass (the anchor is static).
        const float mass = joint->GetBodyB()->GetMass();
        // The usual conversion from frequency and damping ratio: omega is about 25.13, so a mass
        // of 1 gives a stiffness of about 631.7 and a damping of 2 * 0.2 * 25.13, about 10.05. The
        // tolerances grow with the mass, so they suit a sprite of any size.
        const float omega = 2.0f * b2_pi * 4.0f;
        EXPECT_NEAR(distance->GetStiffness(), mass * omega * omega, 1e-3f * mass * omega * omega);
        EXPECT_NEAR(distance->GetDamping(), 2.0f * mass * 0.2f * omega, 1e-3f * mass * omega);
        ++springs;
    }
    // Without this count an empty joint list would pass, since the loop would have checked
    // nothing.
    EXPECT_EQ(springs, 2);
    // Beside each spring a rope of length 0 from the same anchor.
    ASSERT_EQ(game->getRopes().size(), 2u);
    // Each rope runs from a static anchor to a body that carries a sprite; nodeOf would give null
    // for a body without one.
    for (const GamePhysics::Rope& rope : game->getRopes()) {
        EXPECT_EQ(rope.maxLength, 0.0f);
        EXPECT_EQ(rope.anchor->GetType(), b2_staticBody);
        EXPECT_NE(GamePhysics::nodeOf(rope.body), nullptr);
    }
}

// Play moves the first sprite by 100 px on both axes before any time has passed, from (300, 300)
// to (400, 400). Three seconds later springs and ropes must have brought both sprites within 3 px
// of their places.
TEST_F(PhysicsGamesTest, SpringSpritesStartDisplacedAndComeBack) {
    layerWithSprites({{300, 300}, {600, 500}});
    playGame(kSprings);
    EXPECT_EQ(layer->ink.at(0)->getPosition(), engine::Vec2(400, 400));
    advance(3.0);
    EXPECT_NEAR(layer->ink.at(0)->getPosition().distance({300, 300}), 0.0f, 3.0f);
    EXPECT_NEAR(layer->ink.at(1)->getPosition().distance({600, 500}), 0.0f, 3.0f);
}

// A removed body leaves no rope behind to pull it.
TEST_F(PhysicsGamesTest, ARemovedBodyTakesItsRopeAlong) {
    layerWithSprites({{300, 300}, {600, 500}});
    Base* game = playGame(kScatter);
    ASSERT_EQ(game->getRopes().size(), 2u);
    // Kept only to compare the pointer afterwards. Once removeBody has run, it must not be
    // dereferenced.
    b2Body* first = game->getRopes().front().body;
    game->removeBody(first);
    ASSERT_EQ(game->getRopes().size(), 1u);
    EXPECT_NE(game->getRopes().front().body, first);
    // Half a second of steps under this game's gravity of 20 would use a rope that still pointed
    // at the removed body. The second sprite must stay within 1 px of its place.
    advance(0.5);
    EXPECT_LT(layer->ink.at(1)->getPosition().distance({600, 500}), 1.0f);
}

TEST_F(PhysicsGamesTest, HangingSpritesSwingOnTheirRopes) {
    layerWithSprites({{300, 300}});
    Base* game = playGame(kHanging);
    for (int frame = 0; frame < 180; ++frame) {
        // The tilt swings between -0.8 and 0.8 with a period of about 63 frames, so the 180 frames
        // hold nearly three full swings.
        tilt(std::sin(frame * 0.1) * 0.8, 0.0);
        director()->step(1.0 / 60.0);
        // The rope is 3 units long at 32 px each, which makes 96 px, plus 1 px of slack. It is
        // checked on every frame because a short overstretch would be gone by the end of the loop.
        ASSERT_LE(layer->ink.at(0)->getPosition().distance({300, 300}), 3.0f * 32.0f + 1.0f);
    }
    // The lower bound shows that the sprite really hangs away from its place; a sprite that never
    // moved would pass the limit above.
    EXPECT_GT(layer->ink.at(0)->getPosition().distance({300, 300}), 50.0f);
    ASSERT_EQ(game->getRopes().size(), 1u);
    EXPECT_FLOAT_EQ(game->getRopes().front().maxLength, 3.0f);
}

TEST_F(PhysicsGamesTest, OnlyTheFirstFingerDragsTheSprings) {
    layerWithLetter();
    auto* game = static_cast<Box2DSuccessGame3*>(playGame(kSprings));
    advance(2.0);
    down(1, 500, 300);
    down(2, 700, 300);
    EXPECT_TRUE(game->isDragging());
    // Taken with both fingers down. No time passes before the comparison, so only the second
    // finger's move could change the positions.
    const std::vector<engine::Vec2> before = inkPositions();
    move(2, 750, 300);
    // In this game a finger that is merely down leaves the bodies dynamic; they turn static with
    // the first move of the dragging finger. In the scatter game the touch itself is enough.
    EXPECT_TRUE(allOfType(game, b2_dynamicBody));
    EXPECT_EQ(inkPositions(), before);

    move(1, 550, 300);
    EXPECT_TRUE(allOfType(game, b2_staticBody));
    // The finger has moved 50 px, but the sprites are expected to follow by 40.
    EXPECT_NEAR(layer->ink.at(0)->getPosition().x, before.at(0).x + 40.0f, 1e-3);
    // The second finger does not end the drag.
    up(2, 750, 300);
    EXPECT_TRUE(game->isDragging());
    EXPECT_TRUE(allOfType(game, b2_staticBody));
    // The dragging finger lifted together with another ends it.
    down(3, 100, 100);
    // Sent straight to the dispatcher as one event with two fingers. The lists run in parallel, so
    // finger 1 at (550, 300) comes second, and the game has to search the whole list instead of
    // looking at the first entry.
    director()->getEventDispatcher()->handleTouchesEnd({3, 1}, {100, 550}, {100, 300});
    EXPECT_FALSE(game->isDragging());
    EXPECT_TRUE(allOfType(game, b2_dynamicBody));
    // The bodies are dynamic again, so the springs have to bring the first sprite back to its
    // origin.
    advance(3.0);
    EXPECT_NEAR(layer->ink.at(0)->getPosition().distance(game->getOrigin(layer->ink.at(0))->getPoint()), 0.0f, 3.0f);
}

// Runs for both dragging games, which share the base used in the cast. The move before the cancel
// is needed because the spring game makes its bodies static only then.
TEST_F(PhysicsGamesTest, ACancelledTouchEndsTheDrag) {
    for (int index : {kSprings, kScatter}) {
        SCOPED_TRACE(index);
        layerWithLetter();
        auto* game = static_cast<Box2DSuccessGameStd*>(playGame(index));
        down(4, 500, 300);
        move(4, 530, 300);
        EXPECT_TRUE(game->isDragging());
        EXPECT_TRUE(allOfType(game, b2_staticBody));
        cancel(4, 530, 300);
        EXPECT_FALSE(game->isDragging());
        EXPECT_TRUE(allOfType(game, b2_dynamicBody));
        // The next finger drags anew.
        down(5, 500, 300);
        EXPECT_TRUE(game->isDragging());
        resetScene();
    }
}

TEST_F(PhysicsGamesTest, AFingerGathersTheScatteredSpritesAndAnyLiftReleasesThem) {
    layerWithLetter();
    auto* game = static_cast<Box2DSuccessGame4*>(playGame(kScatter));
    advance(1.0);
    down(1, 200, 600);
    // The bodies turn static on the touch itself, so physics does not work against the gathering
    // that moves the nodes.
    EXPECT_TRUE(allOfType(game, b2_staticBody));
    advance(0.7);
    for (engine::Node* node : game->getBodyNodes()) {
        EXPECT_NE(node->getActionByTag(Base::kTagGather), nullptr);
        // Within 10 px of the finger, then a random walk of up to 5 px a frame.
        EXPECT_LT(node->getPosition().distance({200, 600}), 100.0f);
    }
    // Dragging far keeps the sprites on the screen.
    move(1, -3000, 5000);
    for (engine::Node* node : game->getBodyNodes()) {
        EXPECT_GE(node->getPosition().x, 0.0f);
        EXPECT_LE(node->getPosition().y, 768.0f);
    }
    // Finger 1 is still down when finger 2 lifts, and that lift ends the gathering. In the spring
    // game the lift of another finger changes nothing.
    down(2, 900, 100);
    up(2, 900, 100);
    EXPECT_FALSE(game->isDragging());
    EXPECT_TRUE(allOfType(game, b2_dynamicBody));
    // A gather action left running would go on moving nodes whose bodies belong to the simulation
    // again.
    for (engine::Node* node : game->getBodyNodes()) EXPECT_EQ(node->getActionByTag(Base::kTagGather), nullptr);
    // The ropes pull every sprite home.
    advance(3.0);
    for (engine::Node* node : game->getBodyNodes()) {
        EXPECT_LT(node->getPosition().distance(game->getOrigin(node)->getPoint()), 3.0f);
    }
}

// After quit a finger neither drags nor gathers nor releases.
TEST_F(PhysicsGamesTest, TheDraggingGamesIgnoreTouchesAfterQuit) {
    for (int index : {kSprings, kScatter}) {
        SCOPED_TRACE(index);
        layerWithLetter();
        auto* game = static_cast<Box2DSuccessGameStd*>(playGame(index));
        advance(1.0);
        game->quit();
        const std::vector<engine::Vec2> before = inkPositions();
        // Compared with a snapshot and not with a fixed type, so the test asks only that touches
        // change nothing, whatever types quit leaves behind.
        const std::vector<b2BodyType> types = bodyTypes(game);
        down(1, 500, 300);
        EXPECT_FALSE(game->isDragging());
        drag(1, {500, 300}, {650, 400}, 0.5);
        up(1, 650, 400);
        // The positions must match exactly after a full second, so neither a late action nor the
        // simulation may move a sprite once the game has quit.
        advance(1.0);
        EXPECT_EQ(inkPositions(), before);
        EXPECT_EQ(bodyTypes(game), types);
        for (engine::Node* node : game->getBodyNodes()) EXPECT_EQ(node->getActionByTag(Base::kTagGather), nullptr);
        resetScene();
    }
}

// A finger that was dragging when the game quit moves and releases nothing.
TEST_F(PhysicsGamesTest, ADragAcrossQuitIsIgnoredFromTheQuitOn) {
    for (int index : {kSprings, kScatter}) {
        SCOPED_TRACE(index);
        layerWithLetter();
        auto* game = static_cast<Box2DSuccessGameStd*>(playGame(index));
        advance(1.0);
        down(1, 500, 300);
        // The move makes the bodies static in the spring game too, so both games are in the middle
        // of a drag when quit comes.
        drag(1, {500, 300}, {550, 320}, 0.3);
        ASSERT_TRUE(game->isDragging());
        ASSERT_TRUE(allOfType(game, b2_staticBody));
        game->quit();
        // Taken right after quit with the finger still down. In the scatter game this also
        // requires that the gathering has stopped, or the sprites would drift on.
        const std::vector<engine::Vec2> before = inkPositions();
        drag(1, {550, 320}, {700, 420}, 0.5);
        EXPECT_EQ(inkPositions(), before);
        up(1, 700, 420);
        advance(1.0);
        EXPECT_EQ(inkPositions(), before);
        // Quit does not release the bodies: they stay static as the drag left them, and the later
        // lift must not make them dynamic.
        EXPECT_TRUE(allOfType(game, b2_staticBody)) << "released after quit";
        resetScene();
    }
}

// No time passes in this test, so the sprites stay on their places and the finger crosses them at
// exactly x = 300, 400 and 500.
TEST_F(PhysicsGamesTest, ASweepTogglesEachSpriteItCrossesOnce) {
    layerWithSprites({{300, 400}, {400, 400}, {500, 400}});
    Base* game = playGame(kTilt);
    down(1, 300, 400);
    move(1, 400, 400);
    move(1, 500, 400);
    EXPECT_TRUE(allOfType(game, b2_staticBody));
    // Back over them in the same touch: none toggles again.
    move(1, 400, 400);
    move(1, 300, 400);
    EXPECT_TRUE(allOfType(game, b2_staticBody));
    up(1, 300, 400);
    // A new touch lets one go.
    down(2, 400, 400);
    // Only the middle sprite, touched by the new finger, is dynamic again.
    EXPECT_EQ(bodyTypes(game), (std::vector<b2BodyType>{b2_staticBody, b2_dynamicBody, b2_staticBody}));
}

// Covers the three games that toggle single sprites. The first touch makes the body static and
// sends the sprite home, the second makes it dynamic again.
TEST_F(PhysicsGamesTest, ATouchSendsAFallenSpriteHomeAndAnotherLetsItGo) {
    for (int index : {kTilt, kHanging, kFloating}) {
        SCOPED_TRACE(index);
        layerWithSprites({{400, 500}});
        Base* game = playGame(index);
        advance(1.0);
        engine::Node* sprite = layer->ink.at(0);
        // A sprite still at home would make the way back meaningless, and the distances below are
        // divided by this one.
        ASSERT_GT(sprite->getPosition().distance({400, 500}), 10.0f);
        const float away = sprite->getPosition().distance({400, 500});
        down(1, sprite->getPosition().x, sprite->getPosition().y);
        up(1, sprite->getPosition().x, sprite->getPosition().y);
        EXPECT_TRUE(allOfType(game, b2_staticBody));
        // Home in 0.5 s, eased in: slow at first, never back, no jump.
        std::vector<float> left;
        // 36 frames are 0.6 s, a little more than the way home takes. left[i] is the share of the
        // way still to go after i + 1 frames.
        for (int frame = 0; frame < 36; ++frame) {
            director()->step(1.0 / 60.0);
            left.push_back(sprite->getPosition().distance({400, 500}) / away);
        }
        EXPECT_GT(left[0], 0.98f) << "home in one frame";
        // left[14] is taken after 15 frames, or 0.25 s. A quadratic ease-in has covered (0.25 /
        // 0.5)^2 = 0.25 of the way by then, so 0.75 is left; a shift by one frame stays within the
        // tolerance.
        EXPECT_NEAR(left[14], 0.75f, 0.06f) << "a quarter of the way at 0.25 s";
        EXPECT_GT(left[27], 0.0f);
        for (size_t i = 1; i < left.size(); ++i) {
            EXPECT_LE(left[i], left[i - 1] + 1e-4f) << "frame " << i;
            // The last frame of such an ease is its longest and covers about 0.07 of the way, well
            // below the 0.25 that counts as a jump.
            EXPECT_LT(left[i - 1] - left[i], 0.25f) << "a jump at frame " << i;
        }
        EXPECT_NEAR(sprite->getPosition().distance({400, 500}), 0.0f, 1e-3);
        down(2, 400, 500);
        EXPECT_TRUE(allOfType(game, b2_dynamicBody));
        resetScene();
    }
}

}  // namespace
