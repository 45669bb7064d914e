#include "service/MatchWatch.h"
#include <gtest/gtest.h>
#include "host/desktop/net/PeerKey.h"

namespace {

using Kind = LogEntry::Kind;
using Reason = LogEntry::Reason;

struct Side {
    PeerKey key;
    Referee::Side side() const
    {
        Ticket t;
        t.key = key.publicKey();
        return {key.id(), t};
    }
};

WireRecord record(WireRecord::Kind kind, std::uint32_t seq, std::vector<std::uint8_t> payload = {})
{
    WireRecord r;
    r.kind = kind;
    r.seq = seq;
    r.payload = std::move(payload);
    return r;
}

WireRecord hit(std::uint32_t seq, std::uint8_t high, std::uint8_t low)
{
    return record(WireRecord::Data, seq, {3, 0, 0, high, low});
}

// A book with one match of a and b opened at time 0 (a moves first), as the log would make it.
struct OneMatch {
    OneMatch()
    {
        for (const Side* s : {&a, &b}) {
            LogEntry t;
            t.kind = Kind::Ticket;
            t.player = s->key.id();
            t.ticket = s->side().ticket;
            t.seq = ++seq;
            book.apply(t);
        }
        match = book.matchOf(a.key.id())->match();
    }
    const Referee& referee() const { return *book.find(match); }
    void apply(LogEntry e, double t)
    {
        e.seq = ++seq;
        e.time = t;
        book.apply(e);
    }
    Side a, b;
    VersusBook book;
    std::string match;
    std::uint64_t seq = 0;
};

} // namespace

// A heartbeat heard again (a replay of a captured one) does not keep its player present; only
// one with a higher number does.
TEST(MatchWatch, AReplayedHeartbeatDoesNotKeepAPlayerPresent)
{
    OneMatch m;
    MatchWatch watch({3, 10}, 0);
    watch.open(m.referee(), 0);
    const std::string a = m.a.key.id();
    const WireRecord first = record(WireRecord::Beat, 0, {0, 0, 0, 1});
    for (double t = 0; t <= 5; t += 0.5) watch.record(m.referee(), a, first, t);
    EXPECT_TRUE(watch.isSilent(m.referee(), a, 5));
    watch.record(m.referee(), a, record(WireRecord::Beat, 0, {0, 0, 0, 2}), 5);
    EXPECT_FALSE(watch.isSilent(m.referee(), a, 5));
}

TEST(MatchWatch, BothReadyStartTheClockAndAttacksInOrderTakeALifeToZero)
{
    OneMatch m;
    MatchWatch watch({3, 10}, 0);
    watch.open(m.referee(), 0);
    const std::string a = m.a.key.id();
    EXPECT_TRUE(watch.record(m.referee(), a, record(WireRecord::Ready, 1), 1).empty());
    const auto start = watch.record(m.referee(), m.b.key.id(), record(WireRecord::Ready, 1), 1);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].kind, Kind::Start);
    // 200, then a copy of it and one out of order (both ignored), then 100: 300 in all.
    EXPECT_TRUE(watch.record(m.referee(), a, hit(2, 0, 200), 2).empty());
    EXPECT_TRUE(watch.record(m.referee(), a, hit(2, 0, 200), 2).empty());
    EXPECT_TRUE(watch.record(m.referee(), a, hit(4, 1, 0), 2).empty());
    const auto lethal = watch.record(m.referee(), a, hit(3, 0, 100), 3);
    ASSERT_EQ(lethal.size(), 1u);
    EXPECT_EQ(lethal[0].kind, Kind::End);
    EXPECT_EQ(lethal[0].reason, Reason::Life);
    EXPECT_EQ(lethal[0].player, a);
    EXPECT_TRUE(watch.record(m.referee(), a, hit(4, 1, 0), 3).empty()) << "one end from this copy";
}

TEST(MatchWatch, SilenceHoldsTheClockThenLosesButNotBeforeTheCopyHasListened)
{
    const double startedAt = 100;
    OneMatch m;
    LogEntry start;
    start.kind = Kind::Start;
    start.match = m.match;
    m.apply(start, startedAt);
    MatchWatch watch({3, 10}, startedAt);
    watch.open(m.referee(), startedAt);
    const std::string a = m.a.key.id(), b = m.b.key.id();
    for (std::uint8_t beat = 1; beat <= 6; ++beat)
        watch.record(m.referee(), a, record(WireRecord::Beat, 0, {0, 0, 0, beat}), startedAt + beat - 1);
    const auto held = watch.tick(m.book, startedAt + 5, startedAt + 5);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].kind, Kind::Hold);
    EXPECT_TRUE(watch.isSilent(m.referee(), b, startedAt + 5));
    EXPECT_FALSE(watch.isSilent(m.referee(), a, startedAt + 5));
    // A copy behind its own inbox judges no silence; a copy up for less than the grace neither.
    EXPECT_TRUE(watch.tick(m.book, startedAt + 11, startedAt + 11, false).empty());
    MatchWatch late({3, 10}, startedAt + 6);
    late.open(m.referee(), startedAt);
    for (const LogEntry& e : late.tick(m.book, startedAt + 11, startedAt + 11)) EXPECT_NE(e.kind, Kind::End);
    // Behind its inbox by 2 s: as of what it has read, b is not silent for the grace yet.
    for (const LogEntry& e : watch.tick(m.book, startedAt + 11, startedAt + 9)) EXPECT_NE(e.kind, Kind::End);
    const auto lost = watch.tick(m.book, startedAt + 11, startedAt + 11);
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.back().reason, Reason::Silence);
    EXPECT_EQ(lost.back().player, b);
}

TEST(MatchWatch, TheClockRunDownEndsInATimeOut)
{
    OneMatch m;
    LogEntry start;
    start.kind = Kind::Start;
    start.match = m.match;
    m.apply(start, 0);
    MatchWatch watch({3, 1000}, 0);
    watch.open(m.referee(), 0);
    const double end = Referee::kLead + Referee::kMatchTime;
    for (const LogEntry& e : watch.tick(m.book, end - 0.5, end - 0.5, false)) EXPECT_NE(e.kind, Kind::End);
    const auto out = watch.tick(m.book, end + 0.1, end + 0.1, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].reason, Reason::Time);
}
