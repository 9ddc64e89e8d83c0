/*
 * Checks the clock, random numbers, work queue and log formatting in isolation, each with input
 * that makes its result repeatable.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"

using namespace engine;

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
    VirtualClockScope scope(5.0);
    EXPECT_DOUBLE_EQ(Clock::now(), 5.0);
    // Read twice on purpose: real time passing between the calls must not show.
    EXPECT_DOUBLE_EQ(Clock::now(), 5.0);
    Clock::advance(0.25);
    EXPECT_DOUBLE_EQ(Clock::now(), 5.25);
}

TEST(Random, StaysInUnitIntervalAndRepeatsWithSeed) {
    setRandomSeed(42);
    double first = random01();
    for (int i = 0; i < 10000; ++i) {
        double r = random01();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    // Reseeding after thousands of draws must restart the sequence, so the first number comes
    // back.
    setRandomSeed(42);
    EXPECT_DOUBLE_EQ(random01(), first);
}

TEST(EngineQueue, RunsWorkPostedFromOtherThreadsOnTheCaller) {
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) EngineQueue::post([&] { ++ran; });
    });
    // After the join all three posts are in the queue, and ran is still 0: posting does not run
    // the work on the worker.
    worker.join();
    EXPECT_EQ(ran, 0);
    // The first run performs the three increments and the outer task, which queues the inner one.
    // The inner task adds its 10 in the second run, giving 3 and then 13.
    EngineQueue::post([&] { EngineQueue::post([&] { ran += 10; }); });  // waits a turn
    EngineQueue::runPending();
    EXPECT_EQ(ran, 3);
    EngineQueue::runPending();
    EXPECT_EQ(ran, 13);
}

TEST(Log, FormatsAndCaptures) {
    // The double nearest to 1.005 lies slightly below it, hence 1.00 and not 1.01.
    EXPECT_EQ(format("%s-%03d-%.2f", "a", 7, 1.005), "a-007-1.00");
    // Long enough to show that the result is not cut to a small fixed buffer.
    std::string longText(5000, 'x');
    EXPECT_EQ(format("%s", longText.c_str()).size(), 5000u);
    LogCapture capture;
    log("\n## CVERROR::Test::run %d", 3);
    EXPECT_TRUE(capture.contains("CVERROR::Test::run 3"));
}
