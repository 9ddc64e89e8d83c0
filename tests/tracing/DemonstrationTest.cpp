// The demonstration's timing: stroke time from length and speed, the pause
// after each stroke (never negative), the end marker, and the hand's tint.
#include "LayerTestSupport.h"
#include "engine/scene/Sprite.h"

class DemonstrationTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        openMenu(PX_ViewType_Lower);
        loadLetter("l");  // one stroke
        layer->resetAndStartTracing();
        run(0.1);
    }
};

TEST_F(DemonstrationTest, TheTotalTimeFollowsLengthSpeedAndThePauseAfterEachStroke) {
    ASSERT_EQ(layer->getTracingObject()->paths().size(), 1u);
    const float length = layer->length();
    const std::pair<float, float> cases[] = {{500, 0.5f}, {1000, 0.5f}, {1500, 0.25f}, {2000, 0.0f}, {3000, 0.0f}};
    for (bool dots : {false, true}) {
        model->setLayerShowCurveExample(dots);
        for (const auto& [speed, gap] : cases) {
            layer->removeAllKindOfActions();
            const float end = dots ? 0.3f : 0.6f;
            EXPECT_NEAR(layer->drawModel(true, speed), length / speed + gap + end, 1e-4) << speed;
        }
    }
    EXPECT_FLOAT_EQ(layer->drawModel(true, 0.0f), 0.0f);
}

TEST_F(DemonstrationTest, TheEndMarkerAppearsWhenTheDemonstrationEnds) {
    model->setLayerShowCurveExample(false);
    layer->removeAllKindOfActions();
    const float total = layer->drawModel(true, 500);
    run(total - 0.1);
    EXPECT_EQ(layer->getChildByTag(TracingLayer::kTagEndMarker), nullptr);
    run(0.2);
    EXPECT_NE(layer->getChildByTag(TracingLayer::kTagEndMarker), nullptr);
    EXPECT_NE(layer->getChildByTag(TracingLayer::kTagStartArrow), nullptr);
}

TEST_F(DemonstrationTest, TheHandIsTintedByHandColor) {
    const std::pair<int, engine::Color3B> tints[] = {
        {0, {255, 255, 255}}, {1, {70, 70, 70}}, {2, {126, 68, 29}}, {3, {241, 194, 125}}, {4, {80, 198, 78}}, {5, {85, 156, 255}}};
    for (const auto& [value, tint] : tints) {
        engine::Color3B got;
        ASSERT_TRUE(TracingLayer::handTint(value, got)) << value;
        EXPECT_EQ(got, tint) << value;
    }
    engine::Color3B untouched;
    EXPECT_FALSE(TracingLayer::handTint(7, untouched));
    // A new hand at the next use when the colour changes.
    ASSERT_NE(layer->getTracingHand(), nullptr);
    EXPECT_EQ(layer->getTracingHand()->getColor(), engine::Color3B(255, 255, 255));
    model->handColor = 4;
    engine::Sprite* hand = layer->getTracingHand();
    EXPECT_EQ(hand->getColor(), engine::Color3B(80, 198, 78));
    int hands = 0;
    for (engine::Node* child : layer->getChildren()) hands += child->getTag() == TracingLayer::kTagHand ? 1 : 0;
    EXPECT_EQ(hands, 1);
}
