#include "service/identity/RequestLimiter.h"
#include <gtest/gtest.h>

using identity::RequestLimiter;

TEST(RequestLimiter, AnIdentityGetsItsBurstThenItsRate)
{
    RequestLimiter limiter(2.0, 3.0, 10);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", 100.0)) << i;
    EXPECT_FALSE(limiter.allow("a", 100.0));
    EXPECT_TRUE(limiter.allow("b", 100.0)) << "one identity's flood costs another nothing";
    EXPECT_FALSE(limiter.allow("a", 100.4));
    EXPECT_TRUE(limiter.allow("a", 100.5));
    EXPECT_FALSE(limiter.allow("a", 100.5));
    // Refilling stops at the burst, and a clock that steps back gives nothing.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", 1000.0)) << i;
    EXPECT_FALSE(limiter.allow("a", 1000.0));
    EXPECT_FALSE(limiter.allow("a", 10.0));
}

TEST(RequestLimiter, AFloodOfNewNamesCannotGrowItOrPushOutTheBusy)
{
    RequestLimiter limiter(1.0, 2.0, 3);
    EXPECT_TRUE(limiter.allow("busy", 0.0));
    for (int i = 0; i < 100; ++i) limiter.allow("new" + std::to_string(i), 0.0);
    EXPECT_EQ(limiter.tracked(), 3U);
    EXPECT_FALSE(limiter.allow("another", 0.5));
    EXPECT_TRUE(limiter.allow("busy", 0.5)) << "the busy identity kept its bucket";
    EXPECT_FALSE(limiter.allow("busy", 0.5));
    // Once the newcomers' buckets refill they are forgotten and room is made.
    EXPECT_TRUE(limiter.allow("another", 10.0));
    EXPECT_LE(limiter.tracked(), 3U);
}
