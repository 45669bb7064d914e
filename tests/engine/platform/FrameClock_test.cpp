#include "engine/platform/FrameClock.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A manual clock; sleeping moves it on.
struct ManualTime {
    double now = 10;
    std::vector<double> sleeps;
    eng::FrameClock clock()
    {
        return eng::FrameClock([this] { return now; },
                               [this](double s) {
                                   sleeps.push_back(s);
                                   now += s;
                               });
    }
};

} // namespace

TEST(FrameClockTest, RealTimeWaitsOutTheIntervalAndReportsWhatPassed)
{
    ManualTime t;
    eng::FrameClock clock = t.clock();
    EXPECT_FLOAT_EQ(clock.tick(0.02), 0.02f); // the first frame has no previous one

    t.now += 0.005; // a quick frame: sleep the rest
    EXPECT_FLOAT_EQ(clock.tick(0.02), 0.02f);
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(t.sleeps[0], 0.015, 1e-9);

    t.now += 0.03; // a slow frame: no sleep, the real time is reported
    EXPECT_NEAR(clock.tick(0.02), 0.03, 1e-6);
    EXPECT_EQ(t.sleeps.size(), 1u);

    t.now += 5; // a stall is capped
    EXPECT_FLOAT_EQ(clock.tick(0.02), static_cast<float>(eng::FrameClock::kMaxDt));
}

TEST(FrameClockTest, FixedReturnsTheIntervalAtOnce)
{
    eng::FrameClock clock = eng::FrameClock::fixed();
    for (double interval : {1.0 / 60, 1.0 / 30}) EXPECT_FLOAT_EQ(clock.tick(interval), static_cast<float>(interval));
}
