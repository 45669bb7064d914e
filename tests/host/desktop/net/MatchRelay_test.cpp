/*
 * Plays two relays against each other with the clock passed in as numbers, so the tests neither
 * sleep nor open a connection. What one side's send or beat returns is handed over to the other's
 * receive, and a record left out of that hand-over counts as lost. Acknowledgements travel back
 * inside beats and replies, which lets the tests watch the pending records shrink.
 */
#include "host/desktop/net/MatchRelay.h"
#include <gtest/gtest.h>

namespace {

constexpr double kResend = 1.5, kPresence = 3.0;

std::vector<std::uint32_t> seqs(const std::vector<WireRecord>& records)
{
    std::vector<std::uint32_t> out;
    for (const WireRecord& r : records) out.push_back(r.seq);
    return out;
}

} // namespace

TEST(MatchRelay, DeliversInOrderOnceEachAndResendsWhatWasNotAcknowledged)
{
    MatchRelay a(0, kResend, kPresence), b(0, kResend, kPresence);
    const WireRecord r1 = a.send(WireRecord::Ready, {}, 0);
    const WireRecord r2 = a.send(WireRecord::Data, {3, 0, 0, 0, 9}, 0);
    const WireRecord r3 = a.send(WireRecord::Data, {3, 0, 0, 0, 4}, 0);
    EXPECT_EQ(b.receive(r1, 0.1), MatchRelay::Arrival::Deliver);
    EXPECT_EQ(b.receive(r1, 0.1), MatchRelay::Arrival::Duplicate);
    // r2 is lost: r3 cannot be handed on before it.
    EXPECT_EQ(b.receive(r3, 0.1), MatchRelay::Arrival::Gap);
    // Sent at 0, the records are only 1.0 old here and kResend is 1.5, so none is due yet.
    EXPECT_TRUE(a.takeResends(1.0).empty());

    // b's heartbeat acknowledges r1 only.
    EXPECT_EQ(a.receive(b.beat(), 1.0), MatchRelay::Arrival::Beat);
    EXPECT_EQ(a.pending(), 2u);
    // At 1.6 both are overdue. r3 goes out again although it reached b, because a record met with
    // Gap is not acknowledged and has to come again behind r2.
    const auto resent = a.takeResends(1.6);
    ASSERT_EQ(seqs(resent), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(b.receive(resent[0], 1.7), MatchRelay::Arrival::Deliver);
    EXPECT_EQ(resent[0].payload, r2.payload);
    EXPECT_EQ(b.receive(resent[1], 1.7), MatchRelay::Arrival::Deliver);
    EXPECT_EQ(b.received(), 3u);
    // A reply carries the acknowledgement: nothing left to resend, even after a reconnect.
    EXPECT_EQ(a.receive(b.send(WireRecord::Ready, {}, 1.8), 1.8), MatchRelay::Arrival::Deliver);
    EXPECT_EQ(a.pending(), 0u);
    EXPECT_TRUE(a.takeResends(10, true).empty());
    EXPECT_EQ(b.counts().duplicates, 1u);
    EXPECT_EQ(b.counts().gaps, 1u);
    EXPECT_EQ(a.counts().resent, 2u);
}

// Each heartbeat carries the next number, which survives the wire.
TEST(MatchRelay, HeartbeatsCountUp)
{
    MatchRelay a(0, kResend, kPresence);
    EXPECT_EQ(a.beat().beatNumber(), 1u);
    const std::vector<std::uint8_t> wire = a.beat().encode();
    std::string why;
    const auto decoded = WireRecord::decode(wire.data(), wire.size(), why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(decoded->beatNumber(), 2u);
}

TEST(MatchRelay, ASilentOpponentLeavesAndComesBack)
{
    MatchRelay a(0, kResend, kPresence);
    MatchRelay b(0, kResend, kPresence);
    EXPECT_EQ(a.checkPresence(2.9), MatchRelay::Presence::Unchanged);
    EXPECT_EQ(a.checkPresence(3.0), MatchRelay::Presence::Left);
    // Left is told once, when the silence counted from the start time 0 reaches 3.0; this later
    // check says Unchanged while isPresent stays false.
    EXPECT_EQ(a.checkPresence(5.0), MatchRelay::Presence::Unchanged);
    EXPECT_FALSE(a.isPresent());
    a.receive(b.beat(), 5.5);
    EXPECT_EQ(a.checkPresence(5.5), MatchRelay::Presence::Back);
    EXPECT_EQ(a.checkPresence(6.0), MatchRelay::Presence::Unchanged);
    EXPECT_TRUE(a.isPresent());
}
