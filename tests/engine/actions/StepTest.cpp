/*
 * Runs actions on a node through chosen frame lengths and checks the position, rotation, log and
 * number of running actions afterwards. A test hands actions to a node, moves time on with
 * director()->step or advance, then compares. The frames are picked to end before, on or well past
 * an action's end, because carrying leftover time across such borders is where the results could
 * go wrong. The last tests change the action list, or the node's place in the scene, while actions
 * are pending.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The frames add up to 0.06 s against a duration of 0.05 s, so raw progress would be 1.2. The
// action has to report exactly 1 instead, and then finish.
TEST_F(ActionTest, IntervalActionGetsAFinalUpdateOfOneBeforeItIsDone) {
    Log log;
    node->runAction(ProbeAction::create(0.05f, &log));
    director()->step(0.02);
    director()->step(0.02);
    director()->step(0.02);  // overshoots the duration
    // An ASSERT, because the next line indexes two places back from the end and would read outside
    // a shorter log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "update " + std::to_string(1.0f));
    EXPECT_EQ(log.back(), "done");
    // Counts over the whole log, so a "done" given too early or twice would show up here.
    EXPECT_EQ(std::count(log.begin(), log.end(), "done"), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Zero duration: completes with update(1) on its first step.
    log.clear();
    // With no duration there is nothing to divide elapsed time by. Comparing the whole log also
    // rules out an extra update(0) before the final one.
    node->runAction(ProbeAction::create(0.0f, &log));
    director()->step(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"update " + std::to_string(1.0f), "done"}));
}

TEST_F(ActionTest, IntervalTimeCountsFromTheFirstStep) {
    // 60 frames of 1/60 s finish a 1 s move exactly.
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    advance(0.5);
    // The halfway value is built up from many frame times and gets a tolerance; the end value
    // comes from the final update of one and is compared more tightly.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Each move has to add its own share to the node's current position. If it wrote start plus share
// instead, the second move would reset the x that the first one had just changed.
TEST_F(ActionTest, MovesOnOneNodeAddUp) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 30)));
    advance(1.0);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3f);
}

TEST_F(ActionTest, ZeroLengthMembersOfASequenceFireInOrderWithinOneStep) {
    Log log;
    // The callback keeps the name as a pointer, which is fine for string literals, and the log by
    // reference.
    auto mark = [&](const char* name) { return CallFunc::create([&log, name] { log.push_back(name); }); };
    node->runAction(Sequence::create(mark("a"), mark("b"), DelayTime::create(0.0f), Place::create(Vec2(5, 5)),
                                     mark("c"), DelayTime::create(0.1f), mark("d"), mark("e"), nullptr));
    // One frame passes a, b, the empty delay, the placement and c, then stops inside the 0.1 s
    // delay.
    director()->step(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    // The delay has already used 1/60 s, so it ends within this stretch; d and e have no length
    // and fire with it.
    advance(0.1);
    EXPECT_EQ(log, (Log{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A long frame runs every member it passes.
    log.clear();
    // This call has no closing nullptr while the one above has; both forms build a sequence.
    node->runAction(Sequence::create(DelayTime::create(0.1f), mark("x"), DelayTime::create(0.1f), mark("y")));
    // The two delays take 0.2 s together, so a single frame of 1 s passes both and must still keep
    // x before y.
    director()->step(1.0);
    EXPECT_EQ(log, (Log{"x", "y"}));
}

TEST_F(ActionTest, SpawnRunsMembersTogetherEachOnItsOwnDuration) {
    // The spawn lasts as long as its longest member, 1 s. At 0.5 s the rotation is complete and
    // the move is at 50; the rotation then has to hold 90 while the move goes on.
    node->runAction(Spawn::create(MoveTo::create(1.0f, Vec2(100, 0)), RotateBy::create(0.5f, 90.0f)));
    advance(0.5);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
}

TEST_F(ActionTest, RepeatRunsItsRoundsAndCatchesUpOnLongFrames) {
    int rounds = 0;
    // A round lasts 0.5 s, since the callback adds no time, and three rounds take 1.5 s. A frame
    // of 1 s therefore ends exactly two rounds and moves the node by 2 * 10 = 20.
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })), 3));
    director()->step(1.0);  // two rounds in one frame
    EXPECT_EQ(rounds, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);
    advance(0.5);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTimeIntoTheNextRound) {
    int rounds = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(RotateBy::create(1.0f, 90.0f), CallFunc::create([&] { ++rounds; }))));
    director()->step(0.75);
    // Total time is 1.5 s: one full turn of 90 degrees plus half of the next, 45, gives 135.
    // Dropping the leftover 0.5 s at the border would leave 90.
    director()->step(0.75);  // ends a round and is 0.5 into the next
    EXPECT_EQ(rounds, 1);
    EXPECT_NEAR(node->getRotation(), 135.0f, 1e-3f);
    // Brings the total to 11.5 s, hence 11 finished rounds. The action itself has no end and stays
    // in the list.
    advance(10.0, 0.25);
    EXPECT_EQ(rounds, 11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RemoveSelfRemovesTheTargetAndStopsItsActions) {
    bool after = false;
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(RotateBy::create(10.0f, 360.0f));
    child->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                      CallFunc::create([&] { after = true; })));
    // Holds the child past its removal from the parent, so that the checks below read a live
    // object.
    RefPtr<Node> keep(child);
    advance(0.2);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(after);  // the cleanup stopped the sequence itself
    EXPECT_EQ(child->getReferenceCount(), 1u);  // only `keep`: the action manager let go
}

TEST_F(ActionTest, ActionsMayStopThemselvesAndOthersWhileStepping) {
    int otherSteps = 0;
    Log log;
    auto* counter = RepeatForever::create(Sequence::create(DelayTime::create(0.0f),
                                                           CallFunc::create([&] { ++otherSteps; })));
    counter->setTag(7);
    Action* self = nullptr;
    // The callback reads `self` by reference. That works because runAction does not run it at
    // once: it first runs in the step below, when the assignment is done.
    self = node->runAction(Sequence::create(CallFunc::create([&] {
                                                node->stopActionByTag(7);  // later in the list
                                                node->stopAction(self);    // itself
                                                log.push_back("stopped");
                                            }),
                                            CallFunc::create([&] { log.push_back("not reached"); })));
    node->runAction(counter);
    director()->step(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"stopped"}));
    // The counter comes later in the list and was stopped before its turn, so it gets no round
    // even in this frame.
    EXPECT_EQ(otherSteps, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // stopAllActionsByTag during a step, and an action added meanwhile starts next frame.
    Action* added = nullptr;
    // Queued ahead of both rotations, so it stops them before their first update; that is why the
    // rotation is compared with exactly 0.
    node->runAction(CallFunc::create([&] {
        node->stopAllActionsByTag(3);
        added = node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    }));
    node->runAction(RotateBy::create(1.0f, 90.0f))->setTag(3);
    node->runAction(RotateBy::create(1.0f, 90.0f))->setTag(3);
    director()->step(0.5);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    // The new move must not receive the 0.5 s of the frame it was added in. The next frame gives
    // it its first 0.5 s, half of 60.
    EXPECT_EQ(node->getPositionX(), 0.0f);
    director()->step(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_NE(added, nullptr);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    // No parent owns this node yet, so the RefPtr keeps it alive across the frames.
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    advance(0.5);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    scene->addChild(loose.get());
    // The 0.5 s spent outside the scene does not count: the move still needs its full second after
    // entering.
    advance(1.0);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10.0f);
}

}  // namespace
