/*
 * Checks how a versus log is folded into matches and what each player is told. The helpers build
 * entries for made-up players, the hand-written log stamps them with a position and a time, and a
 * book or referee takes them in that order. What comes back, notices by recipient and pairing
 * entries, is compared with the expected result. Time comes from the numbers in the entries and
 * calls, so no test waits. The last test feeds one log to two books and expects them to agree.
 */
#include <gtest/gtest.h>
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/PeerKey.h"
#include "service/LogEntry.h"
#include "service/VersusBook.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = LogEntry::Kind;
using Reason = ServiceNotice::Reason;
using Notice = ServiceNotice;

// The id and the key in the ticket come from the same PeerKey, so the two belong together.
struct Player {
    std::string id;
    Ticket ticket;
};

// The key pair lives just for this call; the tests keep its id and public key. The search number
// is fixed at 1, so a player's repeated tickets count as the same search.
Player player(const std::string& name)
{
    const PeerKey key;
    Player p;
    p.id = key.id();
    p.ticket.key = key.publicKey();
    p.ticket.info = {75, 82};
    p.ticket.name = name;
    p.ticket.search = 1;
    return p;
}

// Position and time are left unset here; Log::add fills them in, and entries that are only encoded
// do without.
LogEntry entry(Kind kind, const std::string& match = {}, const std::string& who = {})
{
    LogEntry e;
    e.kind = kind;
    e.match = match;
    e.player = who;
    return e;
}

LogEntry ticketOf(const Player& p)
{
    LogEntry e = entry(Kind::Ticket, {}, p.id);
    e.ticket = p.ticket;
    return e;
}

// Carries the search number of the player's ticket, so the cancel refers to that same search.
LogEntry cancelOf(const Player& p)
{
    LogEntry e = entry(Kind::Cancel, {}, p.id);
    e.search = p.ticket.search;
    return e;
}

// What who means depends on the reason: the winner for Life, the loser for Leave, Silence and
// Conceded, and empty for Time.
LogEntry endOf(const std::string& match, Reason reason, const std::string& who)
{
    LogEntry e = entry(Kind::End, match, who);
    e.reason = reason;
    return e;
}

// A log written by hand: each entry added gets the next position and the time given.
struct Log {
    // The reference points into the vector and may dangle after the next add, so callers pass it
    // straight to apply.
    const LogEntry& add(LogEntry e, double t)
    {
        e.time = t;
        // Taken before the push, so the first entry gets position 1.
        e.seq = entries.size() + 1;
        entries.push_back(e);
        return entries.back();
    }
    std::vector<LogEntry> entries;
};

// Keeps the order of the notices. The result is empty for a player told nothing, so taking [0]
// needs a notice to be there.
std::vector<Notice> toldTo(const VersusBook::Applied& a, const std::string& who)
{
    std::vector<Notice> out;
    for (const auto& n : a.notices)
        if (n.to == who) out.push_back(n.notice);
    return out;
}

} // namespace

TEST(LogEntry, EveryKindRoundTripsAndDamageIsRefused)
{
    const Player a = player("Ana"), b = player("Bo");
    const std::string match = makePeerId();
    LogEntry pair = entry(Kind::Pair, match, a.id);
    pair.ticket = a.ticket;
    pair.other = b.id;
    pair.otherTicket = b.ticket;
    // Too large for 32 bits, so the position needs a wider field.
    pair.ticketSeq = 1234567890123;
    LogEntry hold = entry(Kind::Hold, match, b.id);
    hold.search = 3;
    hold.seen = 1700000000.25;
    const std::vector<LogEntry> entries = {ticketOf(a),
                                           cancelOf(a),
                                           pair,
                                           entry(Kind::Start, match),
                                           endOf(match, Reason::Silence, b.id),
                                           entry(Kind::Rematch, match),
                                           hold,
                                           entry(Kind::Resume, match, b.id)};
    for (const LogEntry& e : entries) {
        const auto back = LogEntry::decode(e.encode());
        ASSERT_TRUE(back) << e.subjectPart();
        // Comparing encodings covers whatever fields a kind writes, without a comparison per
        // field.
        EXPECT_EQ(back->encode(), e.encode());
        Bytes cut = e.encode();
        // One missing byte at the end must be enough for decode to refuse, whatever the kind.
        cut.pop_back();
        EXPECT_FALSE(LogEntry::decode(cut)) << e.subjectPart();
    }
    EXPECT_EQ(LogEntry::decode(pair.encode())->otherTicket.name, "Bo");
    // One end per match whoever writes it; tickets by player and search.
    EXPECT_EQ(endOf(match, Reason::Time, "").dedupId(), entries[4].dedupId());
    // Both tickets carry search 1, so the search number alone cannot tell them apart.
    EXPECT_NE(ticketOf(a).dedupId(), ticketOf(b).dedupId());
}

TEST(Referee, TheFirstEndDecidesWhoWins)
{
    const Player a = player("Ana"), b = player("Bo");
    const struct {
        Reason reason;
        std::string who;
        std::string winner;
    } cases[] = {
        {Reason::Life, a.id, a.id},    {Reason::Life, b.id, b.id},     {Reason::Leave, a.id, b.id},
        {Reason::Silence, b.id, a.id}, {Reason::Conceded, a.id, b.id}, {Reason::Time, "", ""},
    };
    for (const auto& c : cases) {
        Referee r(makePeerId(), {a.id, a.ticket}, {b.id, b.ticket}, 0);
        r.start(1);
        // A time out counts only once the clock has run down, so that case ends after the start at
        // 1, the lead and the whole match time.
        const double at = c.reason == Reason::Time ? 1 + Referee::kLead + Referee::kMatchTime : 10;
        EXPECT_FALSE(r.end(Reason::Leave, makePeerId(), at)) << "a stranger ends nothing";
        ASSERT_TRUE(r.end(c.reason, c.who, at));
        EXPECT_EQ(r.result()->winner, c.winner);
        // For the draw this is a claimed win by a, which would turn the result if a later end
        // could replace the first.
        EXPECT_FALSE(r.end(Reason::Life, c.winner.empty() ? a.id : c.winner, at + 1)) << "the first end stays";
        const Notice toA = r.resultFor(a.id), toB = r.resultFor(b.id);
        EXPECT_EQ(toA.outcome, c.winner.empty()   ? Notice::Outcome::Draw
                               : c.winner == a.id ? Notice::Outcome::Won
                                                  : Notice::Outcome::Lost);
        // Two draws add up to 0, a win and a loss to 3. Two equal outcomes add up to an even
        // number, so 3 also proves that the sides differ.
        EXPECT_EQ(static_cast<int>(toA.outcome) + static_cast<int>(toB.outcome), c.winner.empty() ? 0 : 3);
    }
}

TEST(Referee, TheClockRunsFromBothReadyAndStandsWhileHeld)
{
    const Player a = player("Ana"), b = player("Bo");
    Referee r(makePeerId(), {a.id, a.ticket}, {b.id, b.ticket}, 0);
    // Before the start the full time is left, whatever moment is asked about.
    EXPECT_EQ(r.secondsLeft(30), Referee::kMatchTime);
    r.start(10);
    const double go = 10 + Referee::kLead;
    EXPECT_EQ(r.clockState(go - 0.1), Notice::ClockState::Before);
    EXPECT_DOUBLE_EQ(r.secondsLeft(go + 20), 40);
    r.hold(go + 20);
    EXPECT_EQ(r.clockState(go + 25), Notice::ClockState::Held);
    EXPECT_DOUBLE_EQ(r.secondsLeft(go + 25), 40);
    r.resume(go + 27);
    // Of the 30 s since go, 7 were held, so 23 were played and 60 - 23 = 37 are left.
    EXPECT_DOUBLE_EQ(r.secondsLeft(go + 30), 37);
    // A time out before the clock has run down (60 s and 7 held) is no end; after it, a draw.
    EXPECT_FALSE(r.end(Reason::Time, "", go + 66.9));
    ASSERT_TRUE(r.end(Reason::Time, "", go + 67));
    // Long past the end the remaining time stays at zero instead of going negative.
    EXPECT_EQ(r.secondsLeft(go + 100), 0);
}

TEST(VersusBook, TicketsPairFirstComeFirstServedAndTheWaiterMovesFirst)
{
    const Player a = player("Ana"), b = player("Bo"), c = player("Cy"), d = player("Di"), e = player("Ed");
    Log log;
    VersusBook book;
    EXPECT_TRUE(book.apply(log.add(ticketOf(a), 0)).notices.empty());
    EXPECT_TRUE(book.apply(log.add(ticketOf(a), 5)).notices.empty()) << "a waiting ticket sent again";
    // At 12 the first ticket of a is 12 s old, its renewal 7 s.
    const VersusBook::Applied ab = book.apply(log.add(ticketOf(b), 12));
    ASSERT_EQ(toldTo(ab, a.id).size(), 1u);
    ASSERT_TRUE(ab.pairing);
    const Notice toA = toldTo(ab, a.id)[0], toB = toldTo(ab, b.id)[0];
    EXPECT_EQ(toA.match, toB.match);
    EXPECT_TRUE(toA.first);
    EXPECT_FALSE(toB.first);
    EXPECT_EQ(toA.opponentName, "Bo");
    EXPECT_EQ(toB.opponentKey, a.ticket.key);
    // A late copy of a's ticket while it plays only repeats its match.
    const VersusBook::Applied again = book.apply(log.add(ticketOf(a), 13));
    ASSERT_EQ(toldTo(again, a.id).size(), 1u);
    EXPECT_EQ(toldTo(again, a.id)[0].match, toA.match);
    // The notice is repeated, but no second pairing may come out of it.
    EXPECT_FALSE(again.pairing);

    // c's ticket expires unrenewed; d waits and cancels; e then waits alone.
    book.apply(log.add(ticketOf(c), 20));
    // One second past the lifetime of c's ticket: were c still waiting, d would be paired with it.
    book.apply(log.add(ticketOf(d), 20 + Matchmaker::kLifetime + 1));
    EXPECT_TRUE(book.isWaiting(d.id));
    book.apply(log.add(cancelOf(d), 31));
    // No notice means no match, so neither c nor d was left for e to meet.
    EXPECT_TRUE(book.apply(log.add(ticketOf(e), 32)).notices.empty());
    EXPECT_TRUE(book.isWaiting(e.id));
}

TEST(VersusBook, ResultsAreToldOnceAndARematchSwapsWhoStarts)
{
    const Player a = player("Ana"), b = player("Bo");
    Log log;
    VersusBook book;
    book.apply(log.add(ticketOf(a), 0));
    const std::string match = toldTo(book.apply(log.add(ticketOf(b), 1)), a.id)[0].match;
    book.apply(log.add(entry(Kind::Start, match), 2));
    const VersusBook::Applied won = book.apply(log.add(endOf(match, Reason::Life, b.id), 30));
    ASSERT_EQ(toldTo(won, a.id).size(), 1u);
    EXPECT_EQ(toldTo(won, a.id)[0].outcome, Notice::Outcome::Lost);
    EXPECT_EQ(toldTo(won, b.id)[0].outcome, Notice::Outcome::Won);
    EXPECT_TRUE(book.apply(log.add(endOf(match, Reason::Life, a.id), 30.1)).notices.empty());

    const VersusBook::Applied again = book.apply(log.add(entry(Kind::Rematch, match), 40));
    ASSERT_EQ(toldTo(again, b.id).size(), 1u);
    EXPECT_NE(toldTo(again, b.id)[0].match, match);
    // In the first match a had waited and so moved first; now it is b's turn.
    EXPECT_TRUE(toldTo(again, b.id)[0].first);
    EXPECT_TRUE(book.apply(log.add(entry(Kind::Rematch, match), 41)).notices.empty()) << "one rematch per match";
}

// A copy that starts later folds the tickets from the newest pairing written and opens the
// older matches from their pairing entries: it ends up with the same book as a copy that
// folded everything.
TEST(VersusBook, ACopyStartingAfterThePairingAgreesWithOneThatSawItAll)
{
    // Seven players give three pairs in order of arrival and leave P6 waiting.
    std::vector<Player> players;
    for (const char* name : {"P0", "P1", "P2", "P3", "P4", "P5", "P6"}) players.push_back(player(name));
    Log log;
    VersusBook early;
    std::uint64_t lastPairing = 0;
    double t = 0;
    for (const Player& p : players) {
        const VersusBook::Applied applied = early.apply(log.add(ticketOf(p), t += 1));
        if (applied.pairing) {
            // Overwritten at each pairing, so it ends up with the value from the match of P4 and
            // P5.
            lastPairing = applied.pairing->ticketSeq;
            // The early book made this match from the tickets itself; the entry is logged for the
            // later book to read.
            log.add(*applied.pairing, t);
        }
    }
    const std::string firstMatch = early.matchOf(players[0].id)->match();
    // Ends a match older than the later book's starting point, so that book must know the match
    // from its pairing entry to take in the end.
    early.apply(log.add(endOf(firstMatch, Reason::Leave, players[1].id), t += 1));
    const Player late = player("Late");
    // Pairs with the waiting P6, but this pairing is not logged, so the later book has to work it
    // out from the two tickets.
    early.apply(log.add(ticketOf(late), t += 1));

    VersusBook later(lastPairing);
    for (const LogEntry& e : log.entries) later.apply(e);
    for (const Player& p : players) {
        ASSERT_TRUE(later.matchOf(p.id) || early.isWaiting(p.id)) << p.ticket.name;
        // A player still waiting has no match to compare.
        if (!later.matchOf(p.id)) continue;
        EXPECT_EQ(later.matchOf(p.id)->match(), early.matchOf(p.id)->match());
        EXPECT_EQ(later.matchOf(p.id)->side(0).player, early.matchOf(p.id)->side(0).player);
        EXPECT_EQ(later.matchOf(p.id)->result().has_value(), early.matchOf(p.id)->result().has_value());
    }
    // The match id was not in the log, so equal ids show that both books derive the same one from
    // the same tickets.
    EXPECT_EQ(later.matchOf(late.id)->match(), early.matchOf(late.id)->match());
}
