/*
 * Checks when the scheduler calls timers and per-frame updates, feeding it chosen frame times so
 * that no real clock is involved. A table of timer settings runs at 60 Hz and the numbers of the
 * frames with calls are compared. Separate tests cover catching up, rescheduling, changes made
 * from inside callbacks, order and pausing. A timer is identified by its key together with a
 * target address, so the tests use local ints merely as addresses.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scheduler/Scheduler.h"

using engine::Scheduler;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes the dt of each call and the frame it came in. The callback captures this, so a recorder
// must not be moved or destroyed while the scheduler can still call it.
struct Recorder {
    std::vector<float> calls;
    std::vector<int> frames;
    int frame = 0;
    Scheduler::Callback callback() {
        return [this](float dt) {
            calls.push_back(dt);
            frames.push_back(frame);
        };
    }
};

void run(Scheduler& scheduler, Recorder& recorder, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // Counted up before the update, so the first frame is number 1, as in the expected lists.
        ++recorder.frame;
        scheduler.update(dt);
    }
}

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first one, so 0 means a single call and 2 means three.
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expectedFrames;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class SchedulerTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimers, FireOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    Recorder recorder;
    int target = 0;
    scheduler.schedule(recorder.callback(), &target, c.interval, c.repeat, c.delay, false, "t");
    run(scheduler, recorder, c.frames, kFrame);
    EXPECT_EQ(recorder.frames, c.expectedFrames);
    bool finite = c.repeat != Scheduler::REPEAT_FOREVER;
    // A finite timer makes repeat + 1 calls. Once they have all been made, the scheduler must have
    // dropped it by itself.
    if (finite && recorder.frames.size() == c.repeat + 1) {
        EXPECT_FALSE(scheduler.isScheduled("t", &target));
    }
}

// A frame lasts about 0.0167 s, so a 0.05 s interval fills on frames 3, 6 and 9. With a 0.1 s
// delay the first call comes on frame 6, and one more interval puts the second on frame 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimers,
    ::testing::Values(
        // 0.02 s and 0.05 s delays at 60 Hz land on the 2nd and 3rd frames.
        TimerCase{"once_after_20ms", 0.0f, 0, 0.02f, 6, {2}},
        TimerCase{"once_after_50ms", 0.0f, 0, 0.05f, 6, {3}},
        TimerCase{"once_without_delay_next_frame", 0.0f, 0, 0.0f, 3, {1}},
        TimerCase{"every_frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 3, {1, 2, 3}},
        TimerCase{"interval_exact_frames", 1.0f / 30.0f, Scheduler::REPEAT_FOREVER, 0.0f, 7, {2, 4, 6}},
        TimerCase{"repeat_two_means_three_calls", 0.05f, 2, 0.0f, 20, {3, 6, 9}},
        TimerCase{"delay_then_interval", 0.05f, 1, 0.1f, 20, {6, 9}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST(Scheduler, CallbacksGetTheIntervalAndCatchUpOnLongFrames) {
    Scheduler scheduler;
    Recorder recorder;
    int target = 0;
    scheduler.schedule(recorder.callback(), &target, 0.1f, false, "tick");
    scheduler.update(0.35f);  // three intervals in one frame, 0.05 left over
    ASSERT_EQ(recorder.calls.size(), 3u);
    // Each catch-up call gets the interval, not the 0.35 s of the whole frame.
    for (float dt : recorder.calls) EXPECT_FLOAT_EQ(dt, 0.1f);
    scheduler.update(0.05f);  // the remainder completes the fourth
    EXPECT_EQ(recorder.calls.size(), 4u);

    // A per-frame timer gets the frame's time.
    Recorder perFrame;
    scheduler.schedule(perFrame.callback(), &target, 0.0f, false, "frame");
    scheduler.update(0.25f);
    ASSERT_EQ(perFrame.calls.size(), 1u);
    EXPECT_FLOAT_EQ(perFrame.calls[0], 0.25f);
}

TEST(Scheduler, SchedulingAKeyAgainChangesOnlyItsInterval) {
    Scheduler scheduler;
    Recorder recorder;
    int target = 0;
    scheduler.schedule(recorder.callback(), &target, 1.0f, false, "k");
    scheduler.update(0.5f);
    // The 0.5 s already gathered is kept. Had the timer started afresh, the next 0.1 s would not
    // reach the new interval.
    scheduler.schedule(recorder.callback(), &target, 0.6f, false, "k");
    EXPECT_EQ(scheduler.getTimerCount(), 1u);
    scheduler.update(0.1f);  // 0.6 s accumulated: fires with the new interval
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.calls[0], 0.6f);

    // The same key on another target is another timer.
    int other = 0;
    scheduler.schedule(recorder.callback(), &other, 1.0f, false, "k");
    EXPECT_EQ(scheduler.getTimerCount(), 2u);
}

TEST(Scheduler, UnschedulingFromInsideCallbacksIsSafe) {
    Scheduler scheduler;
    int a = 0, b = 0;
    std::vector<std::string> log;
    // The callback changes the timer list while the scheduler is walking through it: it removes
    // the running timer, drops one that is due later in the same update and adds a new one.
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            scheduler.unschedule("a", &a);      // itself
            scheduler.unscheduleAllForTarget(&b);  // another target, not yet run this frame
            scheduler.schedule([&](float) { log.push_back("late"); }, &a, 0.0f, 0, 0.0f, false, "late");
        },
        &a, 0.0f, false, "a");
    scheduler.schedule([&](float) { log.push_back("b"); }, &b, 0.0f, false, "b");
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));  // "late" waits for the next frame
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
    // The added timer has repeat 0, so it is gone after its one call, and the other two were
    // unscheduled.
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

TEST(Scheduler, ARescheduledOneShotFromItsOwnCallbackRunsAgain) {
    // The reset pipeline pattern: a step schedules the next one, or itself.
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    // A named std::function lets the lambda schedule itself again. It captures by reference, so
    // step, calls and target must stay alive while the timer can run.
    std::function<void(float)> step = [&](float) {
        ++calls;
        scheduler.unschedule("step", &target);
        if (calls < 3) scheduler.schedule(step, &target, 0.0f, 0, 0.02f, false, "step");
    };
    scheduler.schedule(step, &target, 0.0f, 0, 0.02f, false, "step");
    // Each 0.02 s delay takes about two frames, so 12 frames leave ample time for a fourth call,
    // which must not come.
    for (int i = 0; i < 12; ++i) scheduler.update(kFrame);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.isScheduled("step", &target));
}

// Lower priorities run first, and equal ones in the order they were scheduled, so zero1 precedes
// zero2. The timer is scheduled first of all, yet runs after every update.
TEST(Scheduler, UpdatesRunByPriorityBeforeTimersAndPauseWithTheirTarget) {
    Scheduler scheduler;
    std::vector<std::string> order;
    int sys = 0, neg = 0, zero1 = 0, zero2 = 0, pos = 0, timer = 0;
    scheduler.schedule([&](float) { order.push_back("timer"); }, &timer, 0.0f, false, "t");
    scheduler.scheduleUpdate([&](float) { order.push_back("pos"); }, &pos, 5, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("zero1"); }, &zero1, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("neg"); }, &neg, -3, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("zero2"); }, &zero2, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("sys"); }, &sys, Scheduler::PRIORITY_SYSTEM, false);
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"sys", "neg", "zero1", "zero2", "pos", "timer"}));

    order.clear();
    scheduler.pauseTarget(&zero1);
    scheduler.pauseTarget(&timer);
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"sys", "neg", "zero2", "pos"}));
    // Only the timer is resumed; zero1 stays paused.
    scheduler.resumeTarget(&timer);
    order.clear();
    scheduler.update(kFrame);
    EXPECT_EQ(order.back(), "timer");

    // unscheduleAll keeps the system update.
    scheduler.unscheduleAll();
    order.clear();
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"sys"}));
}

TEST(Scheduler, TimersOfAPausedTargetDoNotAccumulateTime) {
    Scheduler scheduler;
    Recorder recorder;
    int target = 0;
    // The target starts out paused, so the 5 s update adds nothing to the 1 s delay. After
    // resuming, both updates of 0.5 s are needed to reach it.
    scheduler.schedule(recorder.callback(), &target, 0.0f, 0, 1.0f, true, "later");
    scheduler.update(5.0f);
    EXPECT_TRUE(recorder.calls.empty());
    scheduler.resumeTarget(&target);
    scheduler.update(0.5f);
    EXPECT_TRUE(recorder.calls.empty());
    scheduler.update(0.5f);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

}  // namespace
