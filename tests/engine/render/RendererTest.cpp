/*
 * Checks how the renderer orders, clips, batches and drops commands, by mixing custom commands
 * with ordinary drawing and then sampling the frame or reading its counters. Commands run at
 * render time, not when they are added, so clip changes are wrapped in commands to fall between
 * the drawings they should affect. The renderer receives the addresses of local commands, which
 * must stay alive until the frame has been rendered. The tests share one renderer, so pushes are
 * paired with pops and a switched-off context is switched on again.
 */
#include "RenderFixture.h"

#include "engine/render/GL.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Covers the whole frame, so whatever stays unpainted was held back by clipping or dropping, not
// by the shape's own edges.
DrawNode* fullFrame(const Color4F& color) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(RenderTest::kWidth, RenderTest::kHeight), color);
    return node;
}

}  // namespace

TEST_F(RenderTest, NestedScissorBoxesIntersect) {
    CustomCommand outer, inner, innerEnd, outerEnd;
    // Called directly, this would set the box while commands are still being recorded; inside a
    // command it takes effect between the drawings around it.
    outer.func = [&] { renderer()->pushScissor(Rect(20, 20, 100, 100)); };
    inner.func = [&] { renderer()->pushScissorInPoints(Rect(60, 60, 100, 50)); };
    innerEnd.func = [&] { renderer()->popScissor(); };
    outerEnd.func = [&] { renderer()->popScissor(); };
    renderer()->addCommand(&outer);
    renderer()->addCommand(&inner);
    fullFrame(Color4F(1, 0, 0, 1))->visit(renderer(), Mat4::IDENTITY, 0);
    renderer()->addCommand(&innerEnd);
    // Drawn after the inner pop, so the outer box must be back: x and y 20 to 119. Half-opaque
    // blue over red gives about (128, 0, 127), over black (0, 0, 127), so each colour tells which
    // boxes were in force.
    fullFrame(Color4F(0, 0, 1, 0.5f))->visit(renderer(), Mat4::IDENTITY, 0);
    renderer()->addCommand(&outerEnd);
    Image* frame = draw(nullptr);
    // Red only where both boxes are: x 60..119, y 60..109.
    EXPECT_TRUE(near(at(frame, 61, 61), 128, 0, 127, 2)) << at(frame, 61, 61);
    EXPECT_TRUE(near(at(frame, 118, 108), 128, 0, 127, 2));
    EXPECT_TRUE(near(at(frame, 125, 80), 0, 0, 0)) << "outside the outer box";
    EXPECT_TRUE(near(at(frame, 40, 40), 0, 0, 127, 2)) << "the outer box only: blue";
    EXPECT_TRUE(near(at(frame, 80, 115), 0, 0, 127, 2));
    EXPECT_TRUE(near(at(frame, 10, 10), 0, 0, 0));
    EXPECT_FALSE(renderer()->isScissorEnabled());
}

TEST_F(RenderTest, GlobalZOrderSortsAcrossTheTree) {
    Node* root = Node::create();
    Sprite* late = Sprite::create("red8.png");
    late->setPosition(50, 50);
    late->setGlobalZOrder(1);
    root->addChild(late);
    Sprite* early = Sprite::create("white8.png");
    early->setPosition(50, 50);
    // Added last and with the higher local order, this would end up on top if global order did not
    // come first.
    root->addChild(early, 10);
    Image* frame = draw(root);
    EXPECT_TRUE(near(at(frame, 50, 50), 255, 0, 0)) << "global z 1 draws after local z 10";
}

TEST_F(RenderTest, WithoutAGLContextCommandsAreDroppedUntouched) {
    GLContext::setAvailable(false);
    bool ran = false;
    CustomCommand command;
    command.func = [&] { ran = true; };
    renderer()->addCommand(&command);
    fullFrame(Color4F(1, 1, 1, 1))->visit(renderer(), Mat4::IDENTITY, 0);
    // One command is the custom one, the other comes from the rectangle: recording goes on as
    // usual without a context, and render() is what discards.
    EXPECT_EQ(renderer()->getCommandCount(), 2u);
    renderer()->render();
    EXPECT_FALSE(ran);
    EXPECT_EQ(renderer()->getCommandCount(), 0u);
    EXPECT_EQ(renderer()->getDrawCalls(), 0u);
    // Nodes still work without GL: sizes come from the files.
    Sprite* sprite = Sprite::create("red8.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    RenderTexture* target = RenderTexture::create(16, 16);
    ASSERT_NE(target, nullptr) << "made with its size, drawn once a context exists";
    EXPECT_EQ(target->getContentSize(), Size(16, 16));
    target->beginWithClear(1, 0, 0, 1);
    target->end();
    // Refused at once, since there are no pixels to save; a true result would promise a file that
    // never comes.
    EXPECT_FALSE(target->saveToFile("never.png", true));
    // Empties the queue while the context is still off, so the commands recorded without it cannot
    // run in the next frame.
    renderer()->render();
    GLContext::setAvailable(true);

    // With the context back, the same target draws.
    target->beginWithClear(1, 0, 0, 1);
    target->end();
    target->setPosition(50, 50);
    Image* frame = draw(target);
    EXPECT_TRUE(near(at(frame, 50, 50), 255, 0, 0)) << at(frame, 50, 50);
    EXPECT_GT(Device::getMaxTextureSize(), 0);
    EXPECT_EQ(Device::getMaxTextureSize(), GLContext::getMaxTextureSize());
}

TEST_F(RenderTest, DifferentMaterialsBreakTheBatchAndEqualOnesJoin) {
    Node* root = Node::create();
    // Draw order is kept, so the last red sprite cannot join the first two across the white ones:
    // red, white, red make 3 calls. Five sprites of 4 corners are 20 vertices.
    for (const char* file : {"red8.png", "red8.png", "white8.png", "white8.png", "red8.png"}) {
        Sprite* s = Sprite::create(file);
        s->setPosition(20, 20);
        root->addChild(s);
    }
    draw(root);
    EXPECT_EQ(renderer()->getDrawCalls(), 3u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 20u);
}

// Outside GL code (NanoVG's flush) turns the scissor test off; the clip box
// must hold for what is drawn after it.
TEST_F(RenderTest, TheScissorBoxHoldsAfterCustomAndCallbackCommands) {
    // Both ways for outside code to run are tried, a custom command and a callback, since each has
    // to put the clip state back afterwards.
    for (bool callback : {false, true}) {
        CustomCommand clip, unclip, outside;
        clip.func = [&] { renderer()->pushScissor(Rect(20, 20, 50, 50)); };
        unclip.func = [&] { renderer()->popScissor(); };
        // Goes straight to GL, so the renderer is not told that the test is off. Without a
        // restore, the red rectangle would fill the whole frame.
        outside.func = [] { glDisable(GL_SCISSOR_TEST); };
        renderer()->addCommand(&clip);
        if (callback) {
            renderer()->addCallback(0, [](Renderer&) { glDisable(GL_SCISSOR_TEST); });
        } else {
            renderer()->addCommand(&outside);
        }
        fullFrame(Color4F(1, 0, 0, 1))->visit(renderer(), Mat4::IDENTITY, 0);
        // Takes the box off again after the drawing, so the second pass starts unclipped.
        renderer()->addCommand(&unclip);
        Image* frame = draw(nullptr);
        EXPECT_TRUE(near(at(frame, 40, 40), 255, 0, 0)) << "inside the box";
        EXPECT_TRUE(near(at(frame, 100, 100), 0, 0, 0)) << "outside the box, callback " << callback;
    }
}
