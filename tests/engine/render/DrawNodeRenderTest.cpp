/*
 * Draws shapes, a colour quad and nine-part panels into an image, then samples single pixels just
 * inside and just outside the expected edges. The shapes are queued or held by nodes, and the
 * fixture's draw returns the finished frame, where untouched pixels are expected to be black.
 */
#include "RenderFixture.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"

using namespace engine;

TEST_F(RenderTest, SegmentCoversItsRadiusWithRoundEnds) {
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->getLineWidth(), 2.0f);
    // The 10 is a radius, so the bar is 20 thick and covers y from 65 to 85.
    node->drawSegment(Vec2(50, 75), Vec2(150, 75), 10, Color4F(1, 1, 1, 1));
    Image* frame = draw(node);
    EXPECT_TRUE(near(at(frame, 100, 75), 255, 255, 255));
    EXPECT_TRUE(near(at(frame, 100, 83), 255, 255, 255)) << "inside the radius";
    EXPECT_TRUE(near(at(frame, 100, 88), 0, 0, 0)) << "outside the radius";
    EXPECT_TRUE(near(at(frame, 43, 75), 255, 255, 255)) << "round end past the start";
    // The point is 8 left of the start and 9 above it, about 12 away, so it lies outside the round
    // end; a square end would have covered it.
    EXPECT_TRUE(near(at(frame, 42, 84), 0, 0, 0)) << "the end is round, not square";
    EXPECT_TRUE(near(at(frame, 157, 75), 255, 255, 255));
}

TEST_F(RenderTest, DotsPolygonsAndClear) {
    DrawNode* node = DrawNode::create();
    node->drawDot(Vec2(40, 40), 8, Color4F(1, 0, 0, 1));
    Vec2 square[4] = {Vec2(100, 20), Vec2(140, 20), Vec2(140, 60), Vec2(100, 60)};
    node->drawPolygon(square, 4, Color4F(0, 0, 1, 1), 2, Color4F(0, 1, 0, 1));
    node->drawSolidRect(Vec2(10, 100), Vec2(30, 120), Color4F(1, 1, 0, 0.5f));
    Image* frame = draw(node);
    EXPECT_TRUE(near(at(frame, 40, 40), 255, 0, 0));
    // The sample is 10 from the centre of a dot of radius 8.
    EXPECT_TRUE(near(at(frame, 40, 50), 0, 0, 0));
    EXPECT_TRUE(near(at(frame, 120, 40), 0, 0, 255));
    EXPECT_TRUE(near(at(frame, 100, 40), 0, 255, 0)) << "border on the outline";
    // Half-transparent yellow over black gives about 255 * 0.5 = 128 in red and green.
    EXPECT_TRUE(near(at(frame, 20, 110), 128, 128, 0, 3)) << at(frame, 20, 110);

    node->clear();
    EXPECT_EQ(node->getVertexCount(), 0u);
    // A second frame is needed: an empty vertex count alone would not show that the old dot is
    // gone from the picture.
    Image* cleared = draw(node);
    EXPECT_TRUE(near(at(cleared, 40, 40), 0, 0, 0));
}

TEST_F(RenderTest, LayerColorQuadFillsItsSize) {
    // What a coloured layer's draw queues.
    Color4F colors[4] = {Color4F(0, 1, 0, 1), Color4F(0, 1, 0, 1), Color4F(0, 1, 0, 1), Color4F(0, 1, 0, 1)};
    // The quad covers x from 20 to 70 and y from 30 to 70. It is queued directly on the renderer,
    // so draw gets no node.
    drawColorQuad(renderer(), Mat4::createTranslation(20, 30), Size(50, 40), colors);
    Image* frame = draw(nullptr);
    EXPECT_TRUE(near(at(frame, 21, 31), 0, 255, 0));
    EXPECT_TRUE(near(at(frame, 68, 68), 0, 255, 0));
    EXPECT_TRUE(near(at(frame, 72, 50), 0, 0, 0));
    EXPECT_TRUE(near(at(frame, 40, 72), 0, 0, 0));
}

TEST_F(RenderTest, Scale9KeepsItsCornersWhenStretched) {
    // white8 with insets of 2: a 60 x 30 panel keeps 2-pixel corners and fills the middle.
    Scale9Sprite* panel = Scale9Sprite::create("white8.png", Rect(2, 2, 4, 4));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(8, 8));
    panel->setContentSize(Size(60, 30));
    EXPECT_EQ(panel->getQuadCount(), 9u);
    // Anchored at its lower left corner, the panel spans x 10 to 70 and y 10 to 40; the samples
    // sit in two opposite corners and just past the right edge.
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(10, 10);
    panel->setColor(Color3B(255, 0, 255));
    Image* frame = draw(panel);
    EXPECT_TRUE(near(at(frame, 40, 25), 255, 0, 255));
    EXPECT_TRUE(near(at(frame, 10, 10), 255, 0, 255));
    EXPECT_TRUE(near(at(frame, 69, 39), 255, 0, 255));
    EXPECT_TRUE(near(at(frame, 71, 25), 0, 0, 0));

    Scale9Sprite* thirds = Scale9Sprite::create("white8.png");
    thirds->setContentSize(Size(4, 4));
    // A third of 8 is about 2.67, and two such corners exceed the width of 4. They shrink to 2
    // each, the middle strips vanish, and 2 x 2 corner quads remain.
    EXPECT_EQ(thirds->getQuadCount(), 4u) << "zero insets are thirds; corners shrink to fit a small size";
    EXPECT_EQ(Scale9Sprite::create("missing.png"), nullptr);
}
