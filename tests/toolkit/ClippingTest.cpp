#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "tests/engine/render/RenderFixture.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVVisitNode.h"

namespace {

using engine::Size;
using engine::Vec2;

// A white rectangle over the whole frame, inside the node under test.
engine::Node* whiteFill() {
    return engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 200, 150);
}

class ClippingTest : public RenderTest {
protected:
    // An outer clipping layout of 100 x 100 at (20, 20).
    engine::ui::Layout* outerBox(engine::Node* root) {
        engine::ui::Layout* outer = engine::ui::Layout::create();
        outer->setContentSize(Size(100, 100));
        outer->setPosition(20, 20);
        outer->setClippingEnabled(true);
        root->addChild(outer);
        return outer;
    }
    bool white(engine::Image* image, int x, int y) { return near(at(image, x, y), 255, 255, 255); }
    bool black(engine::Image* image, int x, int y) { return near(at(image, x, y), 0, 0, 0); }
};


TEST_F(ClippingTest, TheStackClipsInsideAClippedParent) {
    engine::Node* root = engine::Node::create();
    engine::ui::Layout* outer = outerBox(root);
    CVScrollController* stack = CVScrollController::create();
    stack->setContentSize(Size(100, 100));
    stack->setPosition(40, 40);  // reaches 40 beyond the outer box on both axes
    outer->addChild(stack);
    stack->getContainer()->addChild(whiteFill());

    engine::Image* image = draw(root);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(white(image, 70, 70));    // inside both boxes
    EXPECT_TRUE(white(image, 115, 115));
    EXPECT_TRUE(black(image, 130, 130));  // inside the stack, outside the parent
    EXPECT_TRUE(black(image, 50, 50));    // inside the parent, outside the stack
    EXPECT_TRUE(black(image, 150, 70));
    EXPECT_TRUE(black(image, 10, 10));
}

TEST_F(ClippingTest, TheToastContainerClipsAroundItsCentreLine) {
    engine::Node* root = engine::Node::create();
    CVVisitNode* container = CVVisitNode::createWithSize(Size(60, 40));
    container->setPosition(100, 50);  // covers x 70..130, y 50..90
    root->addChild(container);
    engine::Node* fill = whiteFill();
    fill->setPosition(-100, -50);
    container->addChild(fill);

    engine::Image* image = draw(root);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(white(image, 75, 55));
    EXPECT_TRUE(white(image, 125, 85));
    EXPECT_TRUE(black(image, 65, 55));
    EXPECT_TRUE(black(image, 135, 85));
    EXPECT_TRUE(black(image, 100, 95));
    EXPECT_TRUE(black(image, 100, 45));
    EXPECT_FALSE(renderer()->isScissorEnabled());  // every box was popped
}

}  // namespace
