/*
 * Checks the helpers that make nodes, the base screen layers and the node utilities, mostly by
 * calling one function and reading the properties of the node it returns. Expected sizes and
 * positions depend on the frame chosen with setFrame, so it is called before the node is made.
 * Tests that need entering, leaving, touches or listeners start a scene first, while the others
 * work on loose nodes. Calls expected to fail, such as a missing picture, usually run under a log
 * capture, which some tests also search for the message.
 */
#include "ToolkitFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "platform/CVGameLayer.h"
#include "platform/CVHelp.h"
#include "platform/CVHomeLayer.h"
#include "platform/CVLayer.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVLayerColor.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr const char* kSquare = "cvui/cv-vuikit-square9.png";

class NodeMakerTest : public ToolkitTest {};

// A screen layer whose tracked buttons 1 and 2 have fixed places.
class TrackingLayer : public CVLayer {
public:
    static TrackingLayer* create() { return engine::createDefault<TrackingLayer>(); }
    // Replaces the list of tags that showAllImmediatly goes through in the base layer.
    void track(std::vector<int> tags) { _buttonTags = std::move(tags); }
    // The place is worked out from the tag, so each button has its own expected point: tag 2 is
    // shown at (200, 50) and hidden at (-200, -50).
    Vec2 positionToShowButton(int tag) override { return Vec2(100.0f * tag, 50); }
    Vec2 positionToHideButton(int tag) override { return Vec2(-100.0f * tag, -50); }
};

class MarketingLayer : public CVHomeLayer {
public:
    static MarketingLayer* create() { return engine::createDefault<MarketingLayer>(); }
    // Only counts, so a tap on the button can be observed without any further effect.
    void doMarketing() override { ++marketing; }
    int marketing = 0;
};

// --- factories --------------------------------------------------------------------------

TEST_F(NodeMakerTest, TitleAndContentBackgroundsAreTintedNineSlices) {
    engine::Scale9Sprite* title = CVNodeMaker::titleWithImageAndSize(kSquare, Size(300, 60));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isScale9Enabled());
    EXPECT_EQ(title->getContentSize(), Size(300, 60));
    EXPECT_EQ(title->getColor(), engine::Color3B(230, 230, 230));

    engine::Scale9Sprite* content = CVNodeMaker::contentWithImageAndSize(kSquare, Size(300, 400));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getContentSize(), Size(300, 400));
    EXPECT_EQ(content->getColor(), engine::Color3B(242, 242, 242));
    // The content background is anchored at the middle of its lower edge, so its position names
    // that point and not its centre.
    EXPECT_EQ(content->getAnchorPoint(), Vec2(0.5f, 0.0f));

    // A missing picture gives null instead of an empty node, so callers have to check the result
    // before using it.
    engine::LogCapture quiet;
    EXPECT_EQ(CVNodeMaker::titleWithImageAndSize("cvui/missing.png", Size(10, 10)), nullptr);
}

TEST_F(NodeMakerTest, LabelsUseTheDeviceFontSize) {
    for (bool tablet : {false, true}) {
        // The font size is taken from the device when a label is made, so the frame has to be set
        // before each label is created.
        setFrame(1024, 768, tablet);
        engine::Label* title = CVNodeMaker::titleWithString("Users");
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->getSystemFontSize(), tablet ? 23.0f : 28.0f);
        EXPECT_EQ(title->getTextColor(), engine::Color4B(30, 30, 30, 255));
        EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
        EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
        engine::Label* button = CVNodeMaker::titleButtonWithString("OK");
        EXPECT_FLOAT_EQ(button->getSystemFontSize(), tablet ? 23.0f : 28.0f);
        EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
    // The size argument has no influence on the result: a 10 x 10 and a 900 x 900 request give
    // labels of equal size, neither clipped nor wrapped to fit.
    engine::Label* small = CVNodeMaker::labelWithSize(Size(10, 10), "Text", 17, engine::Color3B(1, 2, 3));
    engine::Label* large = CVNodeMaker::labelWithSize(Size(900, 900), "Text", 17, engine::Color3B(1, 2, 3));
    EXPECT_EQ(small->getContentSize(), large->getContentSize());
    EXPECT_FLOAT_EQ(small->getSystemFontSize(), 17);
    // The three-part colour becomes a text colour with full opacity.
    EXPECT_EQ(small->getTextColor(), engine::Color4B(1, 2, 3, 255));
}

TEST_F(NodeMakerTest, TinyBordersAreOnePointGreyLinesAtTheTopOrBottom) {
    CVLayerColor* top = CVNodeMaker::tinyBorderWithSize(Size(200, 50));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getContentSize(), Size(200, 1));
    // The line lies half a point above the given height, 50 + 0.5, and starts at the left edge.
    EXPECT_EQ(top->getPosition(), Vec2(0, 50.5f));
    // The colour is read from the square inside the layer, since that child is what carries it.
    engine::Node* square = top->getChildByTag(CVLayerColor::kSquareTag);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getColor(), engine::Color3B(190, 190, 190));
    EXPECT_EQ(square->getOpacity(), 255);

    // With the flag set the line goes to the bottom at y 0; without it the result is the same as
    // from tinyBorderWithSize.
    EXPECT_EQ(CVNodeMaker::tinyBorderWithSizeAndBottom(Size(200, 50), true)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(CVNodeMaker::tinyBorderWithSizeAndBottom(Size(200, 50), false)->getPosition(), Vec2(0, 50.5f));
}

TEST_F(NodeMakerTest, BackgroundFillsTheScreenOrIsLoggedWhenMissing) {
    setFrame(1024, 576);  // visible 1024 x 576, origin (0, 96)
    engine::Sprite* background = CVNodeMaker::doBackground("ui/button.png");
    ASSERT_NE(background, nullptr);
    // The 80 x 40 picture is stretched to the visible size, without keeping its proportions.
    EXPECT_EQ(background->getContentSize(), Size(1024, 576));
    // The centre includes the visible origin: 96 + 576 / 2 = 384. Without the origin the picture
    // would sit 96 too low.
    EXPECT_EQ(background->getPosition(), Vec2(512, 384));

    engine::LogCapture log;
    EXPECT_EQ(CVNodeMaker::doBackground("ui/none.png"), nullptr);
    EXPECT_TRUE(log.contains("Error: doBackground >ui/none.png< not found"));
}

TEST_F(NodeMakerTest, SliderAndSwitchWearTheSkinInTheMainColour) {
    engine::ui::Slider* slider = CVNodeMaker::createSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->isTouchEnabled());
    EXPECT_EQ(slider->getColor(), engine::Color3B(0, 183, 211));
    // The sizes are read from the renderers inside the slider, which shows that the skin pictures
    // were really loaded into it.
    EXPECT_EQ(slider->getBarRenderer()->getContentSize(), Size(60, 20));
    EXPECT_EQ(slider->getSlidBallNormalRenderer()->getContentSize(), Size(36, 36));

    engine::ui::CheckBox* box = CVNodeMaker::createCheckBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getColor(), engine::Color3B(0, 183, 211));
    EXPECT_EQ(box->getContentSize(), Size(64, 36));
    EXPECT_FALSE(box->isSelected());
}

TEST_F(NodeMakerTest, MarkerIsAnEmptyDrawNodeAddedNowhere) {
    engine::Node* parent = engine::Node::create();
    // None of the arguments leaves a trace: the parent gets no child, and the marker comes back
    // with no vertices. A caller who wants to see something must draw into it and add it.
    engine::DrawNode* marker =
        CVNodeMaker::drawMarkerAtPos(parent, Vec2(5, 5), engine::Color4F::RED, true, Vec2(1, 1), false);
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->getLineWidth(), 2.0f);
    EXPECT_EQ(marker->getVertexCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// --- base layers -------------------------------------------------------------------------

TEST_F(NodeMakerTest, ALayerTakesTheVisibleSizeWhenItEntersAndEmptiesWhenItLeaves) {
    // Set before the scene runs, because the layer reads the visible size at the moment it enters.
    setFrame(1024, 683);
    engine::Scene* scene = runScene();
    TrackingLayer* layer = TrackingLayer::create();
    // A size set beforehand does not last; entering the scene overwrites it.
    layer->setContentSize(Size(10, 10));
    layer->addChild(engine::Node::create());
    // Held by the test, because removeFromParent gives up the parent's reference and the layer is
    // still read afterwards. The release at the end balances this.
    layer->retain();
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Size(1024, 683));
    layer->removeFromParent();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    layer->release();
}

TEST_F(NodeMakerTest, ShowAllImmediatlyPlacesTheTrackedButtonsThatExist) {
    TrackingLayer* layer = TrackingLayer::create();
    layer->showAllImmediatly(true);  // no tracked tags, no children: nothing
    layer->track({1, 2, 3});
    layer->showAllImmediatly(true);  // no children yet: nothing
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    // Only tags 1 and 2 get a child while 3 stays tracked, so the loop has to pass over a tag that
    // finds nothing.
    engine::Node* one = engine::Node::create();
    engine::Node* two = engine::Node::create();
    layer->addChild(one, 0, 1);
    layer->addChild(two, 0, 2);
    // Hiding moves each button to its hidden place and also makes it invisible; showing undoes
    // both at once, with no frame in between.
    layer->showAllImmediatly(false);
    EXPECT_EQ(one->getPosition(), Vec2(-100, -50));
    EXPECT_EQ(two->getPosition(), Vec2(-200, -50));
    EXPECT_FALSE(two->isVisible());
    layer->showAllImmediatly(true);
    EXPECT_EQ(two->getPosition(), Vec2(200, 50));
    EXPECT_TRUE(one->isVisible());

    // The plain layer gives the origin for any button, so a screen that tracks buttons needs to
    // override both functions.
    CVLayer* base = engine::createDefault<CVLayer>();
    EXPECT_EQ(base->positionToShowButton(1), Vec2::ZERO);
    EXPECT_EQ(base->positionToHideButton(1), Vec2::ZERO);
}

TEST_F(NodeMakerTest, GameLayerSceneHoldsItsLayer) {
    engine::Scene* scene = CVGameLayer::createScene();
    ASSERT_NE(scene, nullptr);
    // The layer is a direct child of the scene and is found by its tag; the cast also checks that
    // it is of the right type.
    EXPECT_NE(dynamic_cast<CVGameLayer*>(scene->getChildByTag(19950003)), nullptr);
}

TEST_F(NodeMakerTest, QuitAppEndsTheDirector) {
    runScene();
    engine::createDefault<CVLayer>()->quitApp();
    // One step runs before the check, so the end may take effect with the next frame and need not
    // happen inside quitApp.
    director()->step(0.0);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(NodeMakerTest, MarketingButtonOnlyWhileOnlineAndOnlyOnce) {
    engine::Scene* scene = runScene();
    MarketingLayer* home = MarketingLayer::create();
    scene->addChild(home);
    setOnline(true);
    home->updateSimpleMarketingButton();
    // The second call must find the button already there and add no other one.
    home->updateSimpleMarketingButton();
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise, so the sum is the number of buttons with
    // that tag.
    for (engine::Node* child : home->getChildren()) count += child->getTag() == CVHomeLayer::kMarketingButtonTag;
    EXPECT_EQ(count, 1);

    auto* button = dynamic_cast<CVButton*>(home->getChildByTag(CVHomeLayer::kMarketingButtonTag));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getLocalZOrder(), 4);
    EXPECT_EQ(button->getScaleType(), CV_BT_ScaleType_Ref);
    EXPECT_FLOAT_EQ(button->getScale(), device()->basicScaledHeight(true));
    bool hasIcon = false;
    bool hasCaption = false;
    for (engine::Node* child : button->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "More Apps") {
            // The caption has to lie above the icon, 5 against 4, or the picture could cover the
            // text.
            hasCaption = child->getLocalZOrder() == 5;
        }
        if (dynamic_cast<engine::Sprite*>(child) && child->getLocalZOrder() == 4) hasIcon = true;
    }
    EXPECT_TRUE(hasIcon);
    EXPECT_TRUE(hasCaption);

    // The button is moved to a known point so that the tap does not depend on the layer's own
    // placing, and a frame passes before the touch.
    button->setPosition(300, 300);
    director()->step(1.0 / 60);
    tap(Vec2(300, 300));
    EXPECT_EQ(home->marketing, 1);

    // Going offline changes nothing by itself in this test; the next update is what takes the
    // button away.
    setOnline(false);
    home->updateSimpleMarketingButton();
    EXPECT_EQ(home->getChildByTag(CVHomeLayer::kMarketingButtonTag), nullptr);
}

// --- node helpers --------------------------------------------------------------------------

TEST_F(NodeMakerTest, RemoveByTagTakesTheChildWithItsListenersAndChildren) {
    engine::Scene* scene = runScene();
    engine::Node* child = engine::Node::create();
    child->addChild(engine::Node::create());
    scene->addChild(child, 0, 7);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    // Taken after the listener is added, so removing the child must bring the count down by
    // exactly one.
    const size_t listeners = director()->getEventDispatcher()->getListenerCount();

    // No parent and an unknown tag are both accepted and change nothing.
    CVHelp::removeByTag(nullptr, 7);
    CVHelp::removeByTag(scene, 8);
    EXPECT_EQ(scene->getChildByTag(7), child);
    // Keeps the child alive after its removal, so that its own list of children can still be
    // checked.
    child->retain();
    CVHelp::removeByTag(scene, 7);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), listeners - 1);
    child->release();
}

TEST_F(NodeMakerTest, HideAndShowByTag) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child, 0, 3);
    CVHelp::hideNodeWithTag(parent, 3);
    EXPECT_FALSE(child->isVisible());
    CVHelp::showNodeWithTag(parent, 3);
    EXPECT_TRUE(child->isVisible());
    // Neither a missing parent nor a tag without a child is an error here, so callers need no
    // check of their own.
    CVHelp::hideNodeWithTag(nullptr, 3);
    CVHelp::hideNodeWithTag(parent, 4);
}

TEST_F(NodeMakerTest, ScreenAndCellPositions) {
    setFrame(1024, 576);  // visible 1024 x 576 from (0, 96)
    EXPECT_EQ(CVHelp::centerOfScreen(), Vec2(512, 384));
    EXPECT_EQ(CVHelp::cellDecoratorPositionAtLeft(Size(400, 60), Size(40, 20)), Vec2(44, 29));
    // The right place mirrors the left one, 400 - 44 = 356, and both lie one below the middle of
    // the 60 high cell.
    EXPECT_EQ(CVHelp::cellDecoratorPositionAtRight(Size(400, 60), Size(40, 20)), Vec2(356, 29));

    // A 1024 x 768 layout from the top left, scaled to the visible size; no origin added.
    EXPECT_EQ(CVHelp::fromPhotoshop(Vec2(0, 0)), Vec2(0, 576));
    EXPECT_EQ(CVHelp::fromPhotoshop(Vec2(1024, 768)), Vec2(1024, 0));
    // The y axis is turned over and scaled by 576 / 768: 576 - 384 * 0.75 = 288.
    EXPECT_EQ(CVHelp::fromPhotoshop(Vec2(512, 384)), Vec2(512, 288));
    // On this frame the second point is the one used, and it is turned over but not scaled: 576 -
    // 20 = 556.
    EXPECT_EQ(CVHelp::fromPhotoshopAndIphone(Vec2(512, 384), Vec2(10, 20)), Vec2(10, 556));
}

TEST_F(NodeMakerTest, SizesAfterScalingAndShrinkToFit) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(100, 50));
    node->setScale(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(CVHelp::realNodeWidth(node), 200);
    EXPECT_FLOAT_EQ(CVHelp::realNodeHeight(node), 150);

    struct Case {
        Size content;
        float scale;
        Size box;
        float expected;
    };
    // The scale a node already has counts as part of its size. In the last case 400 * 0.5 is 200
    // high in a box of 100, so the scale is halved again to 0.25. The tighter of the two
    // directions decides, and both axes get the same scale.
    const Case cases[] = {
        {{100, 50}, 1.0f, {200, 200}, 1.0f},   // fits: never enlarged
        {{200, 100}, 1.0f, {100, 100}, 0.5f},  // twice as wide, as high: half
        {{100, 400}, 0.5f, {100, 100}, 0.25f}, // too high
    };
    for (const Case& c : cases) {
        node->setContentSize(c.content);
        node->setScale(c.scale);
        // Returns the node it was given, so the call can be nested in another; null in gives null
        // out.
        EXPECT_EQ(CVHelp::nodeAutoResize(node, c.box), node);
        EXPECT_FLOAT_EQ(node->getScale(), c.expected);
    }
    EXPECT_EQ(CVHelp::nodeAutoResize(nullptr, Size(1, 1)), nullptr);

    // Sizes are compared with a small tolerance: a difference of 0.0005 still counts as equal and
    // 0.002 does not, on either axis.
    EXPECT_TRUE(CVHelp::sizeEquals(Size(10, 10), Size(10.0005f, 9.9995f)));
    EXPECT_FALSE(CVHelp::sizeEquals(Size(10, 10), Size(10.002f, 10)));
    EXPECT_FALSE(CVHelp::sizeEquals(Size(10, 10), Size(10, 10.002f)));
}

TEST_F(NodeMakerTest, ResizeToFitScreenStretchesTheSource) {
    engine::LogCapture log;
    EXPECT_EQ(CVHelp::resizeToFitScreen(nullptr), nullptr);
    EXPECT_TRUE(log.contains("Error:CVHelp::resizeToFitScreen nullptr"));

    engine::Sprite* source = engine::Sprite::create("ui/button.png");  // 80 x 40
    ASSERT_NE(source, nullptr);
    engine::Sprite* fitted = CVHelp::resizeToFitScreen(source);
    ASSERT_NE(fitted, nullptr);
    // The source is changed too: it is left flipped and scaled by 12.8 across and 19.2 up, so it
    // should not be used elsewhere as it was. The unequal factors show that its proportions are
    // not kept.
    EXPECT_TRUE(source->isFlippedY());
    EXPECT_FLOAT_EQ(source->getScaleX(), 1024.0f / 80);
    EXPECT_FLOAT_EQ(source->getScaleY(), 768.0f / 40);
    EXPECT_EQ(fitted->getContentSize(), Size(1024, 768));
    EXPECT_EQ(fitted->getPosition(), Vec2(512, 384));
}

TEST_F(NodeMakerTest, SystemLabelIsCentredAndLeftAligned) {
    // An empty text still gives a usable label, whose text can be set later.
    engine::Label* empty = CVHelp::createSysLabel("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getString(), "");
    EXPECT_EQ(empty->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Alignment and anchor are separate: lines start at the left inside the label, while the label
    // is placed by its centre.
    EXPECT_EQ(empty->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(CVHelp::createSysLabel("Hi")->getString(), "Hi");
}

TEST_F(NodeMakerTest, RemoveCreateAddGraphicReplacesTheTaggedPicture) {
    engine::Node* parent = engine::Node::create();
    engine::Node* old = engine::Node::create();
    parent->addChild(old, 0, 5);
    // The old child with tag 5 goes before the picture takes over its tag, so the parent still has
    // one child. The picture starts out hidden, and the caller has to show it.
    CVHelp::removeCreateAddGraphic(parent, "ui/button.png", 5, 9);
    engine::Node* picture = parent->getChildByTag(5);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture, old);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(picture->getLocalZOrder(), 9);
    EXPECT_FLOAT_EQ(picture->getScale(), device()->basicScaledHeight(false));

    engine::LogCapture log;
    CVHelp::removeCreateAddGraphic(nullptr, "ui/button.png", 5, 9);  // logged, no crash
    EXPECT_TRUE(log.contains("removeCreateAddGraphic"));
}

TEST_F(NodeMakerTest, RemoveCreateAddButtonMakesASmallerPictureButton) {
    engine::Node* parent = engine::Node::create();
    CVButton* first = CVHelp::removeCreateAddButton(parent, "ui/button.png", 6, 2);
    // Calling again with the same tag replaces the button, so a pointer from an earlier call must
    // not be used any more.
    CVButton* second = CVHelp::removeCreateAddButton(parent, "ui/button.png", 6, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(parent->getChildByTag(6), second);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(second->getScaleType(), CV_BT_ScaleType_Smaller);
    EXPECT_FLOAT_EQ(second->getScale(), device()->smallerBasicButtonScale());

    engine::LogCapture log;
    // Without a parent no button is made at all, so the result has to be checked.
    EXPECT_EQ(CVHelp::removeCreateAddButton(nullptr, "ui/button.png", 6, 2), nullptr);
}

}  // namespace
