/*
 * Drives schedulers with fixed frame times and counts or orders the callbacks, so no expectation
 * depends on the wall clock. Most tests use a bare Scheduler whose targets are just the addresses
 * of local ints; the last one goes through a node in a running scene.
 */
#include "engine/director/Scheduler.h"
#include <gtest/gtest.h>
#include <vector>
#include "support/EngineFixture.h"

using eng::Scheduler;

TEST(Scheduler, OnceFiresOnTheFrameItsDelayIsReached)
{
    Scheduler s;
    int target = 0;
    std::vector<int> firedAt;
    int frame = 0;
    // `frame` is captured by reference, so the callback records the loop's current value. Sixty
    // steps of 1/60 s must count as the full second despite float rounding.
    s.schedule([&](float) { firedAt.push_back(frame); }, &target, 0, 0, 1.0f, false, "once");
    for (frame = 1; frame <= 90; ++frame) s.update(1.0f / 60);
    EXPECT_EQ(firedAt, std::vector<int>{60});
}

TEST(Scheduler, IntervalKeepsItsRemainderSoItDoesNotDrift)
{
    Scheduler s;
    int target = 0, fires = 0;
    // 0.25 s interval driven by 0.1 s frames: fires at 0.3, 0.5, 0.8, 1.0, ... not every third frame.
    s.schedule([&](float) { ++fires; }, &target, 0.25f, Scheduler::kRepeatForever, 0.25f, false, "tick");
    // 100 frames of 0.1 s make 10 s, and 10 / 0.25 gives 40 calls; dropping the remainder would
    // fire every third frame, 33 times.
    for (int i = 0; i < 100; ++i) s.update(0.1f);
    EXPECT_EQ(fires, 40);
}

TEST(Scheduler, CallbackMayUnscheduleItselfAndScheduleOthers)
{
    Scheduler s;
    int target = 0, a = 0, b = 0;
    s.schedule(
        [&](float) {
            ++a;
            // The lambda goes on using its captures after this call, so the scheduler has to keep
            // it alive until it returns.
            s.unschedule("a", &target);
            s.schedule([&](float) { ++b; }, &target, 0, Scheduler::kRepeatForever, 0, false, "b");
        },
        &target, 0, Scheduler::kRepeatForever, 0, false, "a");
    s.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0); // added during the pass: runs from the next one
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(s.isScheduled("a", &target));
}

TEST(Scheduler, UpdatesRunByPriorityAndPauseWithTheirTarget)
{
    Scheduler s;
    int t1 = 0, t2 = 0;
    std::vector<int> order;
    s.scheduleUpdate(&t1, 5, [&](float) { order.push_back(1); });
    s.scheduleUpdate(&t2, -5, [&](float) { order.push_back(2); });
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    s.pauseTarget(&t2);
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 1}));
}

using NodeTimers = EngineFixture;

TEST_F(NodeTimers, ScheduleOnceAndIntervalOnANode)
{
    eng::RefPtr<eng::Node> n = eng::Node::create();
    scene->addChild(n);
    int once = 0, every = 0;
    n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    n->schedule([&](float) { ++every; }, 0.2f, "every");
    step(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 5);
}
