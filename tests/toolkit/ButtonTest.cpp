/*
 * Covers the coloured layer and the button by building them through their factories and reading
 * back size, colour, picture, label and scale. A test that touches a button adds it to a running
 * scene, places it and steps the director one frame before the first press. The pressed look is
 * read between press and release, since release restores the normal one.
 */
#include <rapidjson/document.h>

#include "ToolkitFixture.h"
#include "host/SceneDump.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVLayerColor.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

class ButtonTest : public ToolkitTest {};

// --- CVLayerColor ----------------------------------------------------------------------

TEST_F(ButtonTest, LayerColorCoversItsSizeWithTheTintedSquare) {
    // The one Color4B is split: its RGB tints the square and its alpha becomes the square's
    // opacity. The square is centred, so its position is half of 200 x 100.
    CVLayerColor* layer = CVLayerColor::create(engine::Color4B(10, 20, 30, 155), 200, 100);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Size(200, 100));
    auto* square = dynamic_cast<engine::Scale9Sprite*>(layer->getChildByTag(CVLayerColor::kSquareTag));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getLocalZOrder(), 1);
    EXPECT_EQ(square->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(square->getOpacity(), 155);
    EXPECT_EQ(square->getContentSize(), Size(200, 100));
    EXPECT_EQ(square->getPosition(), Vec2(100, 50));

    // Without a size the square is neither stretched nor centred and stays at the origin.
    CVLayerColor* unsized = CVLayerColor::create(engine::Color4B(1, 2, 3, 4));
    auto* picture = unsized->getChildByTag(CVLayerColor::kSquareTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), Size(30, 30));  // the picture's own size
    EXPECT_EQ(picture->getPosition(), Vec2::ZERO);
}

TEST_F(ButtonTest, LayerColorFadesItsSquare) {
    engine::Scene* scene = runScene();
    CVLayerColor* layer = CVLayerColor::create(engine::Color4B(30, 30, 30, 0), 100, 100);
    scene->addChild(layer);
    // The target is cut to a whole opacity, 190.7 to 190, not rounded to 191. Advancing 0.3
    // seconds lets the 0.2 second fade finish before it is read.
    layer->fadeToOpacityWithDuration(190.7f, 0.2f);
    advance(0.3);
    EXPECT_EQ(layer->getChildByTag(CVLayerColor::kSquareTag)->getOpacity(), 190);
}

// --- CVButton ---------------------------------------------------------------------------

TEST_F(ButtonTest, ImageAloneButtonIsItsPicture) {
    // A zero size asks for the picture's own size, here 80 x 40.
    CVButton* button = CVButton::createWithImageAlone("ui/button.png", Size::ZERO);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getScheme(), CV_BT_Type_ImageAlone);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getImage(), nullptr);  // the picture is the background, not a child
    EXPECT_FALSE(button->isScale9Enabled());
    EXPECT_EQ(button->getRendererNormal()->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(button->getLabel()->getString(), "");
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

// Placed under a moved, scaled parent, turned and off-centre anchored: the
// centre of the button's dump box takes the tap, a point just outside not.
TEST_F(ButtonTest, TheCentreOfTheDumpBoxIsWhereTheButtonIsTapped) {
    engine::Scene* scene = runScene();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 80);
    parent->setScale(1.5f);
    scene->addChild(parent);
    CVButton* button = CVButton::createWithImageAlone("ui/button.png", Size::ZERO);
    button->setAnchorPoint(Vec2(0.8f, 0.2f));
    button->setPosition(120, 90);
    button->setRotation(90.0f);
    parent->addChild(button);
    director()->step(1.0 / 60);
    rapidjson::Document dump;
    dump.Parse(nodeDumpJson(button).c_str());
    // The box holds x, y, width and height. The 80 x 40 picture, turned by a quarter and scaled by
    // 1.5, covers 60 x 120, and its anchor point lands at (100 + 120 * 1.5, 80 + 90 * 1.5) = (280,
    // 215). A quarter turn keeps the box tight around the picture, so points 2 beyond each edge
    // really miss the button.
    const rapidjson::Value& box = dump["box"];
    const float x = box[0].GetFloat(), y = box[1].GetFloat(), w = box[2].GetFloat(), h = box[3].GetFloat();
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    for (const Vec2& outside : {Vec2(x - 2, y + h / 2), Vec2(x + w + 2, y + h / 2), Vec2(x + w / 2, y - 2),
                                Vec2(x + w / 2, y + h + 2)}) {
        press(outside);
        release(outside);
    }
    // Checked before the centre is tapped, so a click from outside can't be mistaken for the
    // expected one.
    EXPECT_EQ(clicks, 0) << "just outside the box";
    press(Vec2(x + w / 2, y + h / 2));
    release(Vec2(x + w / 2, y + h / 2));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ScaleTypeAndScaleRefSetTheNormalAndPressedScale) {
    engine::Scene* scene = runScene();
    CVButton* button = CVButton::createWithImageAlone("ui/button.png", Size::ZERO);
    scene->addChild(button);
    button->setPosition(400, 400);

    CV_BT_ScaleType smaller = CV_BT_ScaleType_Smaller;
    button->setScaleType(smaller);
    EXPECT_FLOAT_EQ(button->getScale(), device()->smallerBasicButtonScale());

    // Giving a reference scale also switches the type to Ref, replacing the one set above. From
    // 0.8 the button grows to 0.9 while pressed and returns to 0.8 on release.
    button->setScaleRef(0.8f);
    EXPECT_EQ(button->getScaleType(), CV_BT_ScaleType_Ref);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    director()->step(1.0 / 60);
    press(Vec2(400, 400));
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    release(Vec2(400, 400));
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);

    // Going back to None drops the reference scale too: the press below shows 1.0, neither 0.8 nor
    // 0.9.
    CV_BT_ScaleType none = CV_BT_ScaleType_None;
    button->setScaleType(none);
    press(Vec2(400, 400));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);  // type 0 never grows
    release(Vec2(400, 400));
}

TEST_F(ButtonTest, TitledButtonIsSizedFromItsLabelAndColouredByItsScheme) {
    engine::Scene* scene = runScene();
    CVButton* button = CVButton::buttonWithTitle("Close", CV_BT_Type_Default);
    ASSERT_NE(button, nullptr);
    const Size label = button->getLabel()->getContentSize();
    // The side margin follows the device's padding, while the height check below adds a flat 12.
    const float m = 0.8f * device()->getPadding();
    EXPECT_NEAR(button->getContentSize().width, label.width + 2 * m, 0.01f);
    EXPECT_NEAR(button->getContentSize().height, label.height + 12, 0.01f);
    EXPECT_EQ(button->getRendererNormal()->getColor(), Color3B(0, 183, 211));
    EXPECT_EQ(button->getLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));

    scene->addChild(button);
    button->setPosition(300, 300);
    director()->step(1.0 / 60);
    press(Vec2(300, 300));
    EXPECT_EQ(button->getLabel()->getTextColor(), engine::Color4B(255, 254, 255, 255));
    release(Vec2(300, 300));
    EXPECT_EQ(button->getLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));

    // A requested size larger than the label is kept.
    EXPECT_EQ(CVButton::buttonWithTitleAndSize("OK", Size(400, 60), CV_BT_Type_Default)->getContentSize(),
              Size(400, 60));
}

TEST_F(ButtonTest, UnknownSchemesPaintLikeTheDefaultAndWhiteCustomColoursAreIgnored) {
    // Neither number is rejected: the factory still returns a button.
    for (int scheme : {9, -1}) {
        CVButton* button = CVButton::buttonWithTitle("A", scheme);
        EXPECT_EQ(button->getRendererNormal()->getColor(), Color3B(0, 183, 211)) << scheme;
    }
    // White for the first three colours counts as having no custom colours, so the label colour
    // (1, 1, 1) is dropped as well and the label stays white. One other colour among them, (9, 9,
    // 9) below, is enough for the given background and label colours to be used.
    const Color3B white(255, 255, 255);
    CVButton* white3 =
        CVButton::buttonWithTitleSizeAndColors("A", Size::ZERO, white, white, white, Color3B(1, 1, 1), Color3B(2, 2, 2));
    EXPECT_FALSE(white3->hasCustomColors());
    EXPECT_EQ(white3->getLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));
    CVButton* custom = CVButton::buttonWithTitleSizeAndColors("A", Size::ZERO, Color3B(9, 9, 9), white, white,
                                                              Color3B(1, 1, 1), Color3B(2, 2, 2));
    EXPECT_TRUE(custom->hasCustomColors());
    EXPECT_EQ(custom->getRendererNormal()->getColor(), Color3B(9, 9, 9));
    EXPECT_EQ(custom->getLabel()->getTextColor(), engine::Color4B(1, 1, 1, 255));
}

// A light button rests on white, so selecting it shows as a change of background, and deselecting
// has to bring the white back.
TEST_F(ButtonTest, SelectedPaintsTheSelectedBackground) {
    CVButton* light = CVButton::buttonWithTitle("A", CV_BT_Type_Light);
    light->setSelected(true);
    EXPECT_EQ(light->getRendererNormal()->getColor(), Color3B(0, 183, 211));
    light->setSelected(false);
    EXPECT_EQ(light->getRendererNormal()->getColor(), Color3B(255, 255, 255));
}

}  // namespace
