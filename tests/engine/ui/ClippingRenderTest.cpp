/*
 * Draws small scenes with clipping widgets and reads single pixels back to see where colour got
 * through. Each test builds its own node tree, renders it to an image and compares chosen points
 * with the expected colours. Points where nothing is drawn are black.
 */
#include "tests/engine/render/RenderFixture.h"

#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ClippingRenderTest : public RenderTest {};

// A 60 x 60 view at (20, 20); its red content is 200 x 200.
ScrollView* redView(Node* root, float innerHeight) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(60, 60));
    view->setInnerContainerSize(Size(60, innerHeight));
    view->setPosition(20, 20);
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    // Reaching from -70 to 130, the layer sticks out on all sides of the 60 x 60 box, so missing
    // clipping would show as red around it.
    red->setPosition(-70, -70);
    view->addChild(red);
    root->addChild(view);
    return view;
}

TEST_F(ClippingRenderTest, ScrollViewDrawsOnlyInsideItsBoxAndRestoresTheScissor) {
    Node* root = Node::create();
    redView(root, 60);
    LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 30, 30);
    // Lies wholly outside the view's box and is drawn after it, so a scissor left switched on
    // would hide it.
    after->setPosition(120, 20);
    root->addChild(after);
    Image* frame = draw(root);
    EXPECT_TRUE(near(at(frame, 50, 50), 255, 0, 0)) << at(frame, 50, 50);
    EXPECT_TRUE(near(at(frame, 21, 21), 255, 0, 0));
    EXPECT_TRUE(near(at(frame, 10, 10), 0, 0, 0)) << "left of and below the view";
    EXPECT_TRUE(near(at(frame, 90, 50), 0, 0, 0)) << "right of the view";
    EXPECT_TRUE(near(at(frame, 50, 90), 0, 0, 0)) << "above the view";
    EXPECT_TRUE(near(at(frame, 130, 30), 0, 255, 0)) << "drawing after the view is not clipped";
    EXPECT_FALSE(renderer()->isScissorEnabled());
}

TEST_F(ClippingRenderTest, NestedClippingIntersectsWithTheEnclosingBox) {
    Node* root = Node::create();
    ScrollView* view = redView(root, 60);
    Layout* inner = Layout::create();
    inner->setClippingEnabled(true);
    inner->setContentSize(Size(40, 40));
    inner->setPosition(40, 40);  // (60, 60) to (100, 100) on screen, half outside the view
    // Larger than the nested box on every side. The view ends at 80 and the nested box starts at
    // 60, so blue may only show from 60 to 80.
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
    blue->setPosition(-30, -30);
    inner->addChild(blue);
    view->addChild(inner, 1);
    Image* frame = draw(root);
    EXPECT_TRUE(near(at(frame, 70, 70), 0, 0, 255)) << at(frame, 70, 70);
    EXPECT_TRUE(near(at(frame, 70, 45), 255, 0, 0)) << "inside the view, outside the nested box";
    EXPECT_TRUE(near(at(frame, 90, 90), 0, 0, 0)) << "inside the nested box, outside the view";
    EXPECT_TRUE(near(at(frame, 50, 85), 0, 0, 0));
}

TEST_F(ClippingRenderTest, ScrollingMovesTheContentUnderTheBox) {
    Node* root = Node::create();
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(60, 60));
    view->setInnerContainerSize(Size(60, 120));
    // Without a scroll bar the tested pixels come from the content alone.
    view->setScrollBarEnabled(false);
    view->setPosition(20, 20);
    LayerColor* bottomHalf = LayerColor::create(Color4B(0, 0, 255, 255), 60, 60);
    // The content is 120 high and the view 60, so just one half shows at a time.
    view->addChild(bottomHalf);  // the container's lower half
    root->addChild(view);
    Image* top = draw(root);
    EXPECT_TRUE(near(at(top, 50, 50), 0, 0, 0)) << "the top half is shown first";
    view->jumpToBottom();
    Image* bottom = draw(root);
    EXPECT_TRUE(near(at(bottom, 50, 50), 0, 0, 255)) << at(bottom, 50, 50);
}

}  // namespace
