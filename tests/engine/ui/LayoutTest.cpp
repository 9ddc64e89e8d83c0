/*
 * Checks that Layout keeps its background picture and background colour as child nodes that follow
 * its size, survive cloning and go when switched off. The tests change the layout through its
 * setters, then look at the child nodes themselves, either through getBackGroundImageRenderer or
 * by searching the children by type. The last test sends taps through the scene to see when the
 * layout takes them.
 */
#include "UITestSupport.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The layout is 200 x 100 at the scene's origin, so a tap at (100, 50) hits its centre and x = 300
// lies past its right edge.
class LayoutTest : public UITest {
protected:
    void SetUp() override {
        // The base set-up goes first, since the scene used below comes from it.
        UITest::SetUp();
        layout = Layout::create();
        layout->setContentSize(Size(200, 100));
        scene->addChild(layout);
    }

    // The children of a kind (background pictures, colour layers).
    template <class T>
    static std::vector<T*> childrenOf(const Node* node) {
        // Looks at direct children only, and dynamic_cast also accepts classes derived from T.
        std::vector<T*> found;
        for (Node* child : node->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        }
        return found;
    }

    Layout* layout = nullptr;
};

TEST_F(LayoutTest, NineSliceBackgroundCoversTheLayoutAPlainOneKeepsItsSizeCentred) {
    // Set before the picture: applied when it loads.
    layout->setBackGroundImageColor(Color3B(0, 183, 211));
    layout->setBackGroundImageOpacity(128);
    layout->setBackGroundImage("square9.png");
    Scale9Sprite* picture = layout->getBackGroundImageRenderer();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), Size(12, 12));
    // Half of 200 x 100: a plain picture is centred at its own 12 x 12 size.
    EXPECT_EQ(picture->getPosition(), Vec2(100, 50));
    EXPECT_EQ(picture->getColor(), Color3B(0, 183, 211));
    EXPECT_EQ(picture->getOpacity(), 128);
    // A negative order draws the picture behind children added with the default order.
    EXPECT_LT(picture->getLocalZOrder(), 0);

    // The picture already shown is stretched in place, so the same pointer stays good through the
    // resize. At 300 x 40 its centre moves to (150, 20).
    layout->setBackGroundImageScale9Enabled(true);
    EXPECT_EQ(picture->getContentSize(), Size(200, 100));
    layout->setContentSize(Size(300, 40));
    EXPECT_EQ(picture->getContentSize(), Size(300, 40));
    EXPECT_EQ(picture->getPosition(), Vec2(150, 20));
    layout->setBackGroundImageColor(Color3B::RED);
    EXPECT_EQ(picture->getColor(), Color3B::RED);

    layout->setBackGroundImage("");
    // The child is gone from here on, so the picture pointer above must not be used again.
    EXPECT_EQ(layout->getBackGroundImageRenderer(), nullptr);
    EXPECT_TRUE(childrenOf<Scale9Sprite>(layout).empty());
    LogCapture capture;
    layout->setBackGroundImage("no-such-picture.png");
    // A failed load leaves the layout without a picture and reports the file name in the log.
    EXPECT_EQ(layout->getBackGroundImageRenderer(), nullptr);
    EXPECT_TRUE(capture.contains("Layout::setBackGroundImage cannot load no-such-picture.png"));
}

TEST_F(LayoutTest, SolidColourFollowsTheSizeAndGoesWithTypeNone) {
    // Colour and opacity are set while no layer exists yet; the layer made by SOLID has to pick
    // them up.
    layout->setBackGroundColor(Color3B(10, 20, 30));
    layout->setBackGroundColorOpacity(77);
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    std::vector<LayerColor*> layers = childrenOf<LayerColor>(layout);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layers[0]->getOpacity(), 77);
    EXPECT_EQ(layers[0]->getContentSize(), Size(200, 100));
    layout->setContentSize(Size(50, 60));
    EXPECT_EQ(layers[0]->getContentSize(), Size(50, 60));

    layout->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    // Searched afresh, because the pointers in layers may be dangling once the layer is removed.
    EXPECT_TRUE(childrenOf<LayerColor>(layout).empty());
}

// A background is a child node, so a clone that copied children as well as settings would end up
// with two. The counts of one rule that out.
TEST_F(LayoutTest, CloneHasOneBackgroundOfTheSameLook) {
    layout->setBackGroundImageScale9Enabled(true);
    layout->setBackGroundImageColor(Color3B::GREEN);
    layout->setBackGroundImage("square9.png");
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    auto* copy = dynamic_cast<Layout*>(layout->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(childrenOf<Scale9Sprite>(copy).size(), 1u);
    EXPECT_EQ(childrenOf<LayerColor>(copy).size(), 1u);
    ASSERT_NE(copy->getBackGroundImageRenderer(), nullptr);
    EXPECT_EQ(copy->getBackGroundImageRenderer()->getColor(), Color3B::GREEN);
    // 200 x 100 rather than the picture's own 12 x 12 shows that the nine-slice setting was copied
    // too.
    EXPECT_EQ(copy->getBackGroundImageRenderer()->getContentSize(), Size(200, 100));
}

TEST_F(LayoutTest, TouchesReachItOnlyWhenTouchIsEnabled) {
    TouchLog log;
    recordTouches(layout, &log);
    tap(Vec2(100, 50));
    EXPECT_TRUE(log.empty());
    layout->setTouchEnabled(true);
    tap(Vec2(100, 50));
    tap(Vec2(300, 50));  // outside
    // Comparing the whole log shows that neither the tap before enabling nor the one outside added
    // an entry.
    EXPECT_EQ(log, (TouchLog{Widget::TouchEventType::BEGAN, Widget::TouchEventType::ENDED}));
}

}  // namespace
