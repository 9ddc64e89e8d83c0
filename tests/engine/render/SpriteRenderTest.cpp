/*
 * Draws small node trees through the fixture and reads pixels back to check sprites, sheet frames
 * and batch nodes, then checks what the caches give up. Pixel rows count upwards from the bottom,
 * as node positions do. The caches are shared instances, so tests that count entries empty them
 * first. The autorelease pool can still hold new objects, so those tests clear it before asking
 * for unused entries to be dropped.
 */
#include "RenderFixture.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

// Samples keep at least a pixel's distance from the edges, so rounding there can't decide the
// result. The picture is 8 x 8; scaled by (2, 3) it covers 16 x 24, so (114, 42) is still red
// while (117, 30) and (108, 45) show the background.
TEST_F(RenderTest, SpriteDrawsItsTextureAtItsPositionAnchorAndScale) {
    Node* root = Node::create();
    Sprite* centred = Sprite::create("red8.png");
    ASSERT_NE(centred, nullptr);
    centred->setPosition(50, 50);  // anchor (0.5, 0.5): covers 46..53
    root->addChild(centred);
    Sprite* scaled = Sprite::create("red8.png");
    scaled->setAnchorPoint(Vec2(0, 0));
    scaled->setPosition(100, 20);
    scaled->setScale(2.0f, 3.0f);  // covers x 100..115, y 20..43
    root->addChild(scaled);
    Image* frame = draw(root);

    EXPECT_TRUE(near(at(frame, 47, 47), 255, 0, 0)) << at(frame, 47, 47);
    EXPECT_TRUE(near(at(frame, 52, 52), 255, 0, 0));
    EXPECT_TRUE(near(at(frame, 44, 50), 0, 0, 0));
    EXPECT_TRUE(near(at(frame, 55, 50), 0, 0, 0));
    EXPECT_TRUE(near(at(frame, 101, 21), 255, 0, 0));
    EXPECT_TRUE(near(at(frame, 114, 42), 255, 0, 0));
    EXPECT_TRUE(near(at(frame, 117, 30), 0, 0, 0));
    EXPECT_TRUE(near(at(frame, 108, 45), 0, 0, 0));
}

// Red covers x 56..63 and white 60..67. Red is added first, so if arrival decided, white would
// hide it at x 62. The sample at x 66 shows that white was drawn at all.
TEST_F(RenderTest, HigherZOrderDrawsOnTopWhateverTheOrderOfArrival) {
    Node* root = Node::create();
    Sprite* front = Sprite::create("red8.png");
    front->setPosition(60, 60);
    root->addChild(front, 2);
    Sprite* back = Sprite::create("white8.png");
    back->setPosition(64, 60);
    root->addChild(back, 1);
    Image* frame = draw(root);
    EXPECT_TRUE(near(at(frame, 62, 60), 255, 0, 0)) << "overlap shows the z 2 sprite";
    EXPECT_TRUE(near(at(frame, 66, 60), 255, 255, 255));
}

TEST_F(RenderTest, OpacityAndTintMultiplyTheTexture) {
    // Black adds nothing where the translucent sprite lets it through, so white at opacity 128
    // reads 255 * 128 / 255 = 128 in each channel.
    renderer()->setClearColor(Color4F(0, 0, 0, 1));
    Node* root = Node::create();
    Sprite* half = Sprite::create("white8.png");
    half->setPosition(30, 30);
    half->setOpacity(128);
    root->addChild(half);
    Sprite* tinted = Sprite::create("white8.png");
    tinted->setPosition(60, 30);
    tinted->setColor(Color3B(0, 200, 100));
    root->addChild(tinted);
    Image* frame = draw(root);
    EXPECT_TRUE(near(at(frame, 30, 30), 128, 128, 128, 4)) << at(frame, 30, 30);
    EXPECT_TRUE(near(at(frame, 60, 30), 0, 200, 100, 2)) << at(frame, 60, 30);
}

// The sheet's frames are a few pixels wide: sample them without filtering.
static void loadSheet() {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    // The filter mode belongs to the texture, so setting it here covers the sprites cut from the
    // sheet. At scale 10 a texel becomes a 10 x 10 block, which linear filtering would blend with
    // its neighbours.
    TextureCache::getInstance()->addImage("sheet.png")->setAliasTexParameters();
}

TEST_F(RenderTest, FlippedSpriteMirrorsItsTexture) {
    loadSheet();
    // rot.png: green on top, blue below; flipped vertically it is the other way round.
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("rot.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScale(10.0f);
    sprite->setPosition(10, 10);
    // The sprite still covers y 10..49; only the picture turns over, so green now lies below y 30
    // and blue above.
    sprite->setFlippedY(true);
    root->addChild(sprite);
    Image* frame = draw(root);
    EXPECT_TRUE(near(at(frame, 20, 15), 0, 255, 0)) << at(frame, 20, 15);
    EXPECT_TRUE(near(at(frame, 20, 45), 0, 0, 255)) << at(frame, 20, 45);
}

TEST_F(RenderTest, SheetFramesKeepTheirRectAndRotation) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    loadSheet();
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    SpriteFrame* red = cache->getSpriteFrameByName("red.png");
    SpriteFrame* rot = cache->getSpriteFrameByName("rot.png");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(rot, nullptr);
    EXPECT_EQ(red->getRect(), Rect(0, 0, 4, 2));
    EXPECT_FALSE(red->isRotated());
    // The rect gives the upright size, 2 wide and 4 high, although the frame lies turned on the
    // sheet.
    EXPECT_EQ(rot->getRect(), Rect(8, 0, 2, 4));
    EXPECT_TRUE(rot->isRotated());

    // Drawn upright at its own size 2 x 4: green top half, blue bottom half.
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("rot.png");
    EXPECT_EQ(sprite->getContentSize(), Size(2, 4));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScale(10.0f);
    sprite->setPosition(10, 10);  // 20 x 40 on screen
    root->addChild(sprite);
    Sprite* plain = Sprite::createWithSpriteFrameName("red.png");
    plain->setAnchorPoint(Vec2(0, 0));
    plain->setScale(10.0f);
    plain->setPosition(100, 10);  // 40 x 20
    root->addChild(plain);
    Image* frame = draw(root);
    EXPECT_TRUE(near(at(frame, 20, 45), 0, 255, 0)) << at(frame, 20, 45);
    EXPECT_TRUE(near(at(frame, 20, 15), 0, 0, 255)) << at(frame, 20, 15);
    // The rotated frame ends at x 29. The red one covers x 100..139 and y 10..29, so (120, 35) is
    // above it.
    EXPECT_TRUE(near(at(frame, 35, 30), 0, 0, 0)) << "nothing right of the frame";
    EXPECT_TRUE(near(at(frame, 120, 20), 255, 0, 0));
    EXPECT_TRUE(near(at(frame, 120, 35), 0, 0, 0));

    cache->removeSpriteFrames();
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
}

TEST_F(RenderTest, UnusedSpriteFramesGoButFramesInUseStay) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* kept = cache->getSpriteFrameByName("red.png");
    kept->retain();
    // The retain has to come first: after this, red.png is held by the cache and the test, rot.png
    // by the cache alone. That is the one frame removed below.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(cache->removeUnusedSpriteFrames(), 1u);
    EXPECT_EQ(cache->getSpriteFrameByName("red.png"), kept);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist")) << "one of its frames is gone";
    kept->release();
    cache->removeSpriteFrames();
}

TEST_F(RenderTest, BatchNodeDrawsLikeSeparateSpritesInOneCall) {
    auto build = [](Node* parent) {
        for (int i = 0; i < 6; ++i) {
            Sprite* s = Sprite::create("red8.png");
            // Position, turn, size and opacity all vary, so a batch that mishandled one of them
            // would differ. At i = 5 this gives (145, 80), 75 degrees, scale 2.25 and opacity 105,
            // which still fits in uint8_t.
            s->setPosition(20.0f + i * 25.0f, 40.0f + (i % 3) * 20.0f);
            s->setRotation(15.0f * i);
            s->setScale(1.0f + 0.25f * i);
            s->setOpacity(static_cast<uint8_t>(255 - i * 30));
            parent->addChild(s, 5 - i);
        }
    };
    Node* plain = Node::create();
    build(plain);
    Image* expected = draw(plain);
    // Read before the second draw, because the count covers the latest draw only; a running total
    // would be 2 after the batch.
    unsigned plainCalls = renderer()->getDrawCalls();

    Texture2D* texture = TextureCache::getInstance()->addImage("red8.png");
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 16);
    build(batch);
    Image* batched = draw(batch);
    EXPECT_EQ(renderer()->getDrawCalls(), 1u);
    EXPECT_EQ(plainCalls, 1u) << "consecutive sprites of one texture batch anyway";

    int different = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Pixel a = at(expected, x, y), b = at(batched, x, y);
            // A channel may be off by 1 from rounding; a larger difference counts, at whichever
            // pixel of the screen it occurs.
            if (!near(a, b.r, b.g, b.b, 1)) ++different;
        }
    }
    EXPECT_EQ(different, 0);
}

// The three addChild overloads each have to turn away the wrong kind; one that let a node in would
// make the count differ from 0. The sprite added afterwards shows that a matching child still gets
// in with its z and tag.
TEST_F(RenderTest, BatchNodesRefuseChildrenOfOtherKinds) {
    Texture2D* texture = TextureCache::getInstance()->addImage("red8.png");
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 4);
    batch->addChild(Node::create());
    batch->addChild(Node::create(), 1, 7);
    batch->addChild(Node::create(), 1, "plain");
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    batch->addChild(Sprite::createWithTexture(texture), 1, 7);
    ASSERT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(batch->getChildByTag(7)->getLocalZOrder(), 1);

    ParticleBatchNode* particles = ParticleBatchNode::createWithTexture(texture, 4);
    particles->addChild(Sprite::createWithTexture(texture), 0, "sprite");
    EXPECT_EQ(particles->getChildrenCount(), 0u);
    // A system that already has a parent stays there and is not batched.
    Node* other = Node::create();
    ParticleSystem* placed = ParticleSystem::createWithTotalParticles(4);
    other->addChild(placed);
    particles->addChild(placed);
    EXPECT_EQ(placed->getParent(), other);
    EXPECT_EQ(placed->getBatchNode(), nullptr);
}

TEST_F(RenderTest, TextureCacheRemovesOnlyTexturesNobodyUses) {
    TextureCache* cache = TextureCache::getInstance();
    cache->removeAllTextures();
    Sprite* user = Sprite::create("red8.png");
    user->retain();
    ASSERT_NE(cache->addImage("white8.png"), nullptr);
    // The retained sprite survives this and keeps red8.png in use; white8.png is left to the cache
    // alone.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_EQ(cache->removeUnusedTextures(), 1u);
    EXPECT_EQ(cache->getTextureForKey("white8.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("red8.png"), user->getTexture());
    // This was the sprite's last reference, the pool being cleared already, so it gives up its
    // texture at once.
    user->release();
    EXPECT_EQ(cache->removeUnusedTextures(), 1u);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(RenderTest, DirectorPurgeDropsUnusedFramesThenTheirTextures) {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
    // Frames hold the sheet's texture, so the purge has to drop them first. In the other order
    // sheet.png would still be in use and the texture count would stay 1.
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(RenderTest, MissingPicturesGiveNoSpriteAndALogLine) {
    // Has to be in place before the failing calls. A null result doesn't say what is missing, so
    // the log has to name it.
    LogCapture capture;
    EXPECT_EQ(Sprite::create("no-such-picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_TRUE(capture.contains("no-such-picture.png"));
    EXPECT_TRUE(capture.contains("no-such-frame.png"));
}
