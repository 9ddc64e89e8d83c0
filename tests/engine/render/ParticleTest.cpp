/*
 * Loads particle systems from files, steps them by hand with update() and checks counts, positions
 * and drawn pixels. Most of these tests seed the random generator first, so that the spread of the
 * particles repeats from run to run. Time passes only through the update() calls, which makes
 * lifetimes countable in steps; draw() is used where the picture matters. The last test covers the
 * decoding that embedded textures depend on, base64 and gzip, without a renderer.
 */
#include "RenderFixture.h"

#include "engine/base/Random.h"
#include "engine/render/Compression.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;

TEST_F(RenderTest, ParticleFileGivesEmitterSettingsAndAnEmbeddedTexture) {
    ParticleSystem* system = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 20);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    // 20 particles that live one second each give 20 / 1 = 20 per second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20.0f) << "max particles per life";
    EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(system->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ADDITIVE);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4) << "decoded from the gzip data";

    ParticleSystem* orbit = ParticleSystemQuad::create("orbit.plist");
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_EQ(orbit->getStartRadius(), 30.0f);
    EXPECT_EQ(orbit->getEndRadius(), 10.0f);

    EXPECT_EQ(ParticleSystemQuad::create("missing.plist"), nullptr);
}

TEST_F(RenderTest, ParticleSystemEmitsWithinItsMaximumAndStops) {
    setRandomSeed(7);
    ParticleSystem* system = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(system, nullptr);
    int most = 0;
    // 120 steps of 1/60 second are two lifetimes: the pool fills in the first and has to replace
    // its dead in the second.
    for (int i = 0; i < 120; ++i) {
        system->update(1.0f / 60.0f);
        most = std::max(most, system->getParticleCount());
        ASSERT_LE(system->getParticleCount(), 20);
    }
    EXPECT_GE(most, 18) << "a life-long emission keeps the pool nearly full";
    // A long frame does not overfill it either.
    system->update(0.5f);
    EXPECT_LE(system->getParticleCount(), 20);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // 90 steps make 1.5 seconds, longer than the one-second life, so even a particle born just
    // before the stop is gone.
    for (int i = 0; i < 90; ++i) system->update(1.0f / 60.0f);
    EXPECT_EQ(system->getParticleCount(), 0) << "every particle lives one second";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // At 20 per second, 0.2 seconds is time for about four new particles.
    system->update(0.2f);
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(RenderTest, RadiusModeParticlesCircleBetweenTheirRadii) {
    setRandomSeed(3);
    ParticleSystem* orbit = ParticleSystemQuad::create("orbit.plist");
    orbit->update(0.1f);
    ASSERT_GT(orbit->getParticleCount(), 0);
    // The steps add 0.8 seconds to the first 0.1, so the oldest particles are followed through
    // most of their way from radius 30 to 10.
    for (int i = 0; i < 20; ++i) {
        orbit->update(0.04f);
        for (const auto& p : orbit->getParticles()) {
            float r = p.pos.length();
            // The distance is taken from the origin of the particles' own coordinates; 0.01 allows
            // for float rounding.
            EXPECT_LE(r, 30.01f);
            EXPECT_GE(r, 9.99f);
        }
    }
}

TEST_F(RenderTest, FinishedSystemRemovesItselfWhenAsked) {
    setRandomSeed(5);
    Node* parent = Node::create();
    ParticleSystem* system = ParticleSystemQuad::create("burst.plist");
    system->setDuration(0.1f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // The emitter runs 0.1 seconds and its last particles one second more, so about 33 steps
    // should do; 100 is the bound that keeps a failure from looping forever. The condition reads
    // the system after its removal, so it must outlive the parent's hold on it.
    for (int i = 0; i < 100 && system->getParent(); ++i) system->update(1.0f / 30.0f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(RenderTest, ParticleBatchNodeDrawsItsSystemsInOneCall) {
    setRandomSeed(11);
    ParticleSystem* first = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(first, nullptr);
    // The batch draws with one texture, so the first system is made before it to supply that. Four
    // systems of at most 20 particles stay below the 100 given here.
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(first->getTexture(), 100);
    Node* root = Node::create();
    root->addChild(batch);
    for (int i = 0; i < 4; ++i) {
        ParticleSystem* s = i == 0 ? first : ParticleSystemQuad::create("burst.plist");
        s->setPosition(30.0f + 40.0f * i, 60.0f);
        s->setPositionType(ParticleSystem::PositionType::GROUPED);
        // Ten steps of 0.05 seconds give each system about ten particles before it joins.
        for (int k = 0; k < 10; ++k) s->update(0.05f);
        batch->addChild(s);
    }
    EXPECT_EQ(batch->getBlendFunc(), BlendFunc::ADDITIVE) << "taken from the first system";
    Image* frame = draw(root);
    // Four systems with the same texture and blending become one draw call; drawn separately they
    // would show up as more.
    EXPECT_EQ(renderer()->getDrawCalls(), 1u);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) lit += at(frame, x, y).r > 100;
    EXPECT_GT(lit, 100);
    // A plain node is turned away without an effect on the count, which stays at the four systems.
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 4u) << "only particle systems join";
}

TEST_F(RenderTest, FreeParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    setRandomSeed(13);
    Node* root = Node::create();
    ParticleSystem* system = ParticleSystemQuad::create("burst.plist");
    // With speed and its variance at zero, particles are not launched away from their birth point,
    // so one pixel is enough to find them.
    system->setSpeed(0);
    system->setSpeedVar(0);
    system->setPosition(40, 75);
    root->addChild(system);
    // The particles must be born before the move: those emitted at x 40 have to stay there while
    // the emitter goes to 160.
    system->update(0.3f);
    system->setPosition(160, 75);
    Image* frame = draw(root);
    EXPECT_GT(at(frame, 40, 75).r, 100) << "where they were emitted";
    EXPECT_LT(at(frame, 160, 75).r, 10);

    // No update() runs between the two frames, so the same particles are drawn and the position
    // type alone moves them to x 160.
    system->setPositionType(ParticleSystem::PositionType::GROUPED);
    Image* grouped = draw(root);
    EXPECT_GT(at(grouped, 160, 75).r, 100) << "grouped particles move with the emitter";
}

TEST(Compression, Base64AndGzipRoundTripAndRefuseBadData) {
    // The line break in the second input is skipped, as wrapped data in a file needs, while a
    // character outside the alphabet makes the whole result empty.
    EXPECT_EQ(decodeBase64("aGVsbG8="), (std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(decodeBase64("aGVs\nbG8="), (std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_TRUE(decodeBase64("a*b").empty());
    // "hello" gzipped.
    const unsigned char gz[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xcb, 0x48, 0xcd,
                                0xc9, 0xc9, 0x07, 0x00, 0x86, 0xa6, 0x10, 0x36, 0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(inflateMemory(gz, sizeof(gz), 100), (std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o'}));
    // The capture starts before the failing calls, so that their messages land in it.
    LogCapture capture;
    // The output is 5 bytes and the limit 3: nothing is returned, not the first 3 bytes. The next
    // call passes 12 of the 25 input bytes and also gets nothing rather than a part.
    EXPECT_TRUE(inflateMemory(gz, sizeof(gz), 3).empty()) << "larger than allowed";
    EXPECT_TRUE(inflateMemory(gz, 12, 100).empty()) << "truncated";
    EXPECT_TRUE(capture.contains("inflateMemory"));
}
