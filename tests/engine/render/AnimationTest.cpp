/*
 * Steps an Animate action by hand and checks which sprite frame is displayed, forwards with the
 * original frame restored and then in reverse. The frames come from a sheet loaded into the shared
 * SpriteFrameCache.
 */
#include "RenderFixture.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

TEST_F(RenderTest, AnimateShowsEachFrameForItsDelayAndCanRestoreTheFirst) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* red = SpriteFrameCache::getInstance()->getSpriteFrameByName("red.png");
    SpriteFrame* rot = SpriteFrameCache::getInstance()->getSpriteFrameByName("rot.png");
    Sprite* sprite = Sprite::create("white8.png");
    SpriteFrame* original = sprite->getSpriteFrame();

    Vector<SpriteFrame*> frames;
    frames.pushBack(red);
    frames.pushBack(rot);
    // Two frames of 0.1 seconds each give the total of 0.2 that the action takes over.
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.2f);

    // No action manager is handed the action, so the test holds its own reference until the
    // matching release.
    animate->retain();
    animate->startWithTarget(sprite);
    animate->step(0.05f);
    EXPECT_TRUE(sprite->isFrameDisplayed(red));
    animate->step(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(rot));
    // The content size follows the displayed frame: 2 x 4 here, and 8 x 8 again after the restore.
    EXPECT_EQ(sprite->getContentSize(), Size(2, 4));
    animate->step(0.1f);
    EXPECT_TRUE(animate->isDone());
    // The restored frame is expected after stop, not merely after the last step.
    animate->stop();
    EXPECT_TRUE(sprite->isFrameDisplayed(original)) << "restored";
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    animate->release();

    // Reversed, the last frame comes first.
    Animate* back = Animate::create(animation)->reverse();
    back->retain();
    back->startWithTarget(sprite);
    // A step of 0.01 lies well inside the first slot, which now belongs to rot.
    back->step(0.01f);
    EXPECT_TRUE(sprite->isFrameDisplayed(rot));
    back->release();
}
