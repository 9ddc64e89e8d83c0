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

// The worked timing: two strokes 300 and 200 units long, 100 apart, curve
// scale 1, speed 500, dots off. Stroke 1 from 0 to 0.6 s, the gap, the hand
// lifted to stroke 2 from 1.1 s (grows 0.2 s, glides 0.2 s, shrinks 0.2 s),
// stroke 2 from 1.7 s to 2.1 s, the gap; the end marker at T = 3.2 s.
TEST_F(DemonstrationTest, TwoStrokesAreShownInOrderWithTheHandLiftedBetweenThem) {
    CVScalePos* scale = CVScalePos::shared();
    const CVScalePos before = *scale;
    scale->explicitScale = 1;  // model units are screen units
    scale->setTracingCurveScale(1);
    model->setLayerShowCurveExample(false);
    const auto straight = [](engine::Vec2 a, engine::Vec2 b) {
        return std::vector<CVSvgCurve>{CVSvgCurve(a, b, a.lerp(b, 1.0f / 3), a.lerp(b, 2.0f / 3))};
    };
    TracingObject* object = TracingObject::create();
    object->addPath(TracingPath::createWithSVGCurves(straight({50, 100}, {350, 100}), {}));
    object->addPath(TracingPath::createWithSVGCurves(straight({350, 200}, {150, 200}), {}));
    object->initPoints();
    object->initPointsForUserTracing();
    layer->removeAllKindOfActions();
    layer->setTracingObject(object);
    const TracingPath* first = object->paths().at(0);
    const TracingPath* second = object->paths().at(1);
    ASSERT_NEAR(first->length(), 300, 1);
    ASSERT_NEAR(second->length(), 200, 1);

    const float total = layer->drawModel(true, 500);
    EXPECT_NEAR(total, 3.2f, 0.01f);
    engine::Sprite* hand = layer->getTracingHand();
    const engine::Vec2 hot = TracingLayer::getHandHotPointDelta();
    const auto fingertip = [&] { return hand->getPosition() - hot; };
    const auto onStroke = [&](const TracingPath* path) {
        const std::vector<engine::Vec2> points = path->modelPoints();
        return std::abs(fingertip().y - points.front().y) < 1 &&
               fingertip().x >= std::min(points.front().x, points.back().x) - 1 &&
               fingertip().x <= std::max(points.front().x, points.back().x) + 1;
    };
    run(0.3);  // stroke 1, half drawn
    EXPECT_TRUE(hand->isVisible());
    EXPECT_TRUE(onStroke(first)) << fingertip().x << " " << fingertip().y;
    run(1.0);  // 1.3 s: the hand lifted, grown, before its glide
    EXPECT_NEAR(hand->getScale(), 1.5f, 0.05f);
    EXPECT_NEAR(fingertip().distance(first->modelPoints().back()), 0, 1);
    run(0.2);  // 1.5 s: arrived above stroke 2's start
    EXPECT_NEAR(fingertip().distance(second->modelPoints().front()), 0, 1);
    run(0.4);  // 1.9 s: drawing stroke 2
    EXPECT_TRUE(onStroke(second)) << fingertip().x << " " << fingertip().y;
    EXPECT_NEAR(hand->getScale(), 1.0f, 0.05f);
    run(2.6 - 1.9 + 0.05);  // the hand is hidden and the start marker shown at 2.6 s
    EXPECT_FALSE(hand->isVisible());
    EXPECT_NE(layer->getChildByTag(TracingLayer::kTagStartArrow), nullptr);
    EXPECT_EQ(layer->getChildByTag(TracingLayer::kTagEndMarker), nullptr);
    run(3.2 - 2.65 + 0.05);
    EXPECT_NE(layer->getChildByTag(TracingLayer::kTagEndMarker), nullptr);
    *scale = before;
}
