#include "host/desktop/net/DropTally.h"
#include <gtest/gtest.h>

TEST(DropTally, AFloodGivesOneLineAnIntervalWithItsCounts)
{
    DropTally tally(10.0);
    EXPECT_EQ(tally.note("bad signature", 100.0), "dropped 1 in 0.0 s: bad signature 1");
    std::vector<std::string> lines;
    for (int i = 0; i < 200000; ++i) {
        const double t = 100.0 + i / 10000.0; // 20 s of junk
        if (auto line = tally.note(i % 4 == 0 ? "stale" : "bad signature", t)) lines.push_back(*line);
    }
    // The first stale one is a reason not seen before: told at once.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "dropped 1 in 0.0 s: stale 1");
    EXPECT_EQ(lines[1], "dropped 100000 in 10.0 s: bad signature 75000, stale 25000");
    EXPECT_EQ(tally.flush(120.0), "dropped 99999 in 10.0 s: bad signature 75000, stale 24999");
    EXPECT_EQ(tally.total(), 200001);
    EXPECT_FALSE(tally.flush(130.0)) << "nothing new, nothing said";
}

TEST(DropTally, ADropAfterAQuietIntervalIsReportedAtOnce)
{
    DropTally tally(5.0);
    ASSERT_TRUE(tally.note("odd", 0.0));
    EXPECT_FALSE(tally.note("odd", 1.0));
    EXPECT_EQ(tally.note("odd", 60.0), "dropped 2 in 59.0 s: odd 2");
}

// Reasons carry details of the input: past the first few, new ones wait for the summary too;
// what is left is said once the interval is over.
TEST(DropTally, OnlyTheFirstFewReasonsAreToldAtOnce)
{
    DropTally tally(10.0);
    int atOnce = 0;
    for (int i = 0; i < 100; ++i) atOnce += tally.note("record of " + std::to_string(i) + " bytes", 1.0).has_value();
    EXPECT_EQ(atOnce, 16);
    EXPECT_FALSE(tally.due(5.0));
    const auto rest = tally.due(11.0);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->rfind("dropped 84 in ", 0), 0u) << *rest;
}
