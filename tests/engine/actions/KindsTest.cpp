/*
 * Checks the values that easing, bezier, colour, transform and composite actions give a node.
 * Where an exact point on a curve matters, a test calls startWithTarget and update itself, with
 * progress from 0 to 1 and no frames involved. Where timing or the order of members matters, it
 * hands the action to the node and advances the virtual clock. Clones and reverses are run as well
 * as the originals, and the node keeps its state between the steps of a test, so their order
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "ActionTestSupport.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

namespace {

// Easing curves applied to a move by 100 from x = 0, sampled at t; the
// reverse moves back from x = 100 along the mirrored curve.
struct EaseCase {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // Builds the eased action around the plain move it is given, which lets one test body serve
    // each curve.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float t;
    float expectedX;
    float reversedX;
};

// Without this GoogleTest would print the bytes of the struct, std::function included.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

// ActionTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class Easing : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, ReshapesProgress) {
    const EaseCase& c = GetParam();
    ActionInterval* action = c.wrap(MoveBy::create(1.0f, Vec2(100, 0)));
    ASSERT_NE(action, nullptr);
    action->startWithTarget(node);
    action->update(c.t);
    EXPECT_NEAR(node->getPositionX(), c.expectedX, 1e-3f);
    // Whatever the curve does in between, it has to meet both ends exactly. Going back to 0 also
    // returns the node to x = 0, where the clone below has to start to reach the same expectedX.
    action->update(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    action->update(0.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);

    // A clone keeps the curve and its rate.
    ActionInterval* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    copy->startWithTarget(node);
    copy->update(c.t);
    EXPECT_NEAR(node->getPositionX(), c.expectedX, 1e-3f);

    ActionInterval* back = action->reverse();
    ASSERT_NE(back, nullptr);
    // The reverse moves by -100 from wherever the node stands, so it is placed at the far end
    // first. For in_rate_2 the reversed curve has rate 1/2: 0.5^0.5 is about 0.7071, which leaves
    // x at 29.2893.
    node->setPositionX(100.0f);
    back->startWithTarget(node);
    back->update(c.t);
    EXPECT_NEAR(node->getPositionX(), c.reversedX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(
        EaseCase{"in_rate_2", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, 0.5f, 25.0f, 29.2893f},
        EaseCase{"in_rate_below_1", [](ActionInterval* a) { return EaseIn::create(a, 0.5f); }, 0.25f, 50.0f,
                 93.75f},
        EaseCase{"out_rate_2", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, 0.25f, 50.0f, 93.75f},
        EaseCase{"out_rate_below_1", [](ActionInterval* a) { return EaseOut::create(a, 0.5f); }, 0.5f, 25.0f,
                 29.2893f},
        EaseCase{"in_out_first_half", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 0.25f, 12.5f,
                 87.5f},
        EaseCase{"in_out_second_half", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 0.75f, 87.5f,
                 12.5f},
        EaseCase{"in_out_rate_below_1", [](ActionInterval* a) { return EaseInOut::create(a, 0.5f); }, 0.125f,
                 25.0f, 75.0f},
        EaseCase{"bounce_out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f, 76.5625f,
                 76.5625f},
        EaseCase{"bounce_in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.5f, 23.4375f,
                 23.4375f},
        EaseCase{"bounce_in_out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.75f,
                 88.28125f, 11.71875f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST_F(ActionTest, BezierFollowsTheCubicThroughItsControlPoints) {
    node->setPosition(Vec2(10, 10));
    // The order is first control point, second control point, end.
    BezierConfig to{Vec2(10, 110), Vec2(110, 110), Vec2(110, 10)};
    auto* bezierTo = BezierTo::create(1.0f, to);
    bezierTo->startWithTarget(node);
    bezierTo->update(0.5f);
    // (1-t)^3 p0 + 3t(1-t)^2 c1 + 3t^2(1-t) c2 + t^3 p3 at t = 0.5
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    // The weights at the middle are 1/8, 3/8, 3/8 and 1/8, so y is (10 + 330 + 330 + 10) / 8 = 85.
    EXPECT_NEAR(node->getPositionY(), 85.0f, 1e-3f);
    bezierTo->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));

    // The relative form from another start, then its reverse back home.
    node->setPosition(Vec2(0, 0));
    BezierConfig by{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)};
    auto* bezierBy = BezierBy::create(1.0f, by);
    // The reverse begins where the forward curve ends, at (100, 0). Halfway through it the node is
    // at the middle of the same curve, (50, 75), which shows that the control points were turned
    // round too.
    node->runAction(Sequence::create(bezierBy, bezierBy->reverse()));
    advance(1.0);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), 75.0f, 1e-2f);
    advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3f);
}

TEST_F(ActionTest, TintAndFadeReachTheirValues) {
    node->setColor(Color3B(0, 100, 200));
    node->setOpacity(200);
    auto* tint = TintTo::create(1.0f, 200, 0, 100);
    tint->startWithTarget(node);
    tint->update(0.5f);
    // Each channel moves on its own, up or down: 0 to 200, 100 to 0 and 200 to 100 are halfway at
    // 100, 50 and 150.
    EXPECT_EQ(node->getColor(), Color3B(100, 50, 150));
    tint->update(1.0f);
    EXPECT_EQ(node->getColor(), Color3B(200, 0, 100));

    auto* fade = FadeTo::create(1.0f, 100);
    fade->startWithTarget(node);
    fade->update(0.5f);
    EXPECT_EQ(node->getOpacity(), 150);

    // The hand-driven tint and fade were never given to the node, so nothing competes with this
    // sequence for the opacity. The second advance covers the 0.1 delay and the 0.5 fade in.
    node->runAction(Sequence::create(FadeOut::create(0.5f), DelayTime::create(0.1f), FadeIn::create(0.5f)));
    advance(0.5);
    EXPECT_EQ(node->getOpacity(), 0);
    advance(0.6);
    EXPECT_EQ(node->getOpacity(), 255);
    auto* back = FadeOut::create(0.5f)->reverse();
    EXPECT_NE(dynamic_cast<FadeIn*>(back), nullptr);
}

TEST_F(ActionTest, TransformActionsReachTheirTargets) {
    node->setRotation(350.0f);
    node->setScale(2.0f);
    // Spawn runs the three together, so one advance of 0.5 ends them all. The scale factors
    // multiply the current 2, giving -2 and 1, and the rotation is left at 370 rather than wrapped
    // to 10.
    node->runAction(Spawn::create(RotateTo::create(0.5f, 10.0f),  // the short way: +20
                                  ScaleBy::create(0.5f, -1.0f, 0.5f), MoveTo::create(0.5f, Vec2(-5, 7))));
    advance(0.25);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-3f);
    advance(0.25);
    EXPECT_NEAR(node->getRotation(), 370.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScaleX(), -2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(-5, 7));

    node->runAction(Sequence::create(ScaleTo::create(0.1f, 3.0f), Hide::create()));
    // Twice the length of the scaling, which leaves frames for the instant Hide behind it.
    advance(0.2);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    // Even an instant action is given one frame to take effect.
    advance(1.0 / 60.0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, CloneAndReverseOfSequencesRunIndependently) {
    int calls = 0;
    // The RefPtr keeps the sequence alive once the node has finished with it, because reverse() is
    // called on it later. The clone's callback captures the same counter, so the two runs bring it
    // to 2.
    RefPtr<Sequence> forward(Sequence::create(MoveBy::create(0.5f, Vec2(40, 0)), CallFunc::create([&] { ++calls; }),
                                              ScaleBy::create(0.5f, 2.0f)));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(forward.get());
    other->runAction(forward->clone());
    advance(1.0);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(other->getPositionX(), 40.0f);
    EXPECT_FLOAT_EQ(other->getScale(), 2.0f);

    // Starts from the state left by the forward run, scale 2 and x = 40. The first half second
    // only halves the scale; the callback then fires a third time before the move back to 0.
    node->runAction(forward->reverse());  // scale back, then call, then move back
    advance(0.5);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.0f);
    advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(calls, 3);

    // A member without a reverse makes the whole reverse null, with a log line.
    EXPECT_EQ(Sequence::create(MoveTo::create(1.0f, Vec2(1, 1)))->reverse(), nullptr);
}

}  // namespace
