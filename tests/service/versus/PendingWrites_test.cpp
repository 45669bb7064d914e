#include "service/PendingWrites.h"
#include <gtest/gtest.h>

namespace {

LogEntry end(const std::string& match, LogEntry::Reason reason)
{
    LogEntry e;
    e.kind = LogEntry::Kind::End;
    e.match = match;
    e.reason = reason;
    return e;
}

} // namespace

// An entry the log never showed is written again each second; reading it back (or another
// copy's entry with the same duplicate id) ends that; past the give-up time it is dropped.
TEST(PendingWrites, AnEntryIsWrittenAgainUntilTheLogShowsIt)
{
    PendingWrites p;
    p.wrote(end("m1", LogEntry::Reason::Life), 100);
    p.wrote(end("m2", LogEntry::Reason::Leave), 100);
    EXPECT_TRUE(p.due(100.5).empty());
    const std::vector<LogEntry> again = p.due(101);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(p.due(101.5).empty()) << "once a second";

    p.read(end("m1", LogEntry::Reason::Silence)); // another copy's end of m1 got in first
    const std::vector<LogEntry> left = p.due(102);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].match, "m2");
    EXPECT_EQ(left[0].reason, LogEntry::Reason::Leave);

    EXPECT_EQ(p.due(100 + PendingWrites::kGiveUpAfter + 1).size(), 0u);
    EXPECT_EQ(p.size(), 0u);
}
