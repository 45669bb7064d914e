/*
 * Checks that the texts and bytes peers use to find each other are read strictly. A match subject
 * gives back its match and sender only in the exact form the builder writes, and a lobby record
 * decodes only when version, state, ids and length all fit.
 */
#include "host/desktop/net/MatchSubjects.h"
#include <gtest/gtest.h>
#include "host/desktop/net/LobbyEntry.h"
#include "host/desktop/net/PeerId.h"

TEST(MatchSubjects, OnlyOurOwnIdsParse)
{
    const std::string match = makePeerId(), sender = makePeerId();
    ASSERT_TRUE(isPeerId(match));
    EXPECT_NE(match, sender);
    const std::string prefix = "game.versus";
    const auto parsed = parseMatchSubject(prefix, matchSubject(prefix, match, sender));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->match, match);
    EXPECT_EQ(parsed->sender, sender);
    EXPECT_EQ(matchWildcard(prefix, match), prefix + ".match." + match + ".*");

    // Each text breaks one thing: the prefix, a missing sender, an extra part, a wildcard as
    // sender, an id one character short, letters an id cannot hold, and a wildcard as match.
    const std::string bad[] = {
        "other.match." + match + "." + sender,
        prefix + ".match." + match,
        prefix + ".match." + match + "." + sender + ".more",
        prefix + ".match." + match + ".*",
        prefix + ".match." + match + "." + sender.substr(1),
        prefix + ".match." + match + "." + std::string(32, 'G'),
        prefix + ".match.>." + sender,
    };
    for (const std::string& s : bad) EXPECT_FALSE(parseMatchSubject(prefix, s)) << s;
}

TEST(LobbyEntry, RoundTripsAndReadsAnythingElseAsFree)
{
    const LobbyEntry e{LobbyEntry::State::Taken, makePeerId(), makePeerId()};
    const auto bytes = e.encode();
    EXPECT_EQ(LobbyEntry::decode(bytes.data(), bytes.size()), e);

    // Each copy starts from valid bytes and differs in one place, so a refusal comes from that
    // change.
    auto wrongVersion = bytes, wrongState = bytes, badId = bytes, shorter = bytes;
    wrongVersion[0] = 9;
    wrongState[1] = 7;
    badId[5] = '.';
    shorter.pop_back();
    for (const auto& b : {wrongVersion, wrongState, badId, shorter})
        EXPECT_FALSE(LobbyEntry::decode(b.data(), b.size()));
    EXPECT_FALSE(LobbyEntry::decode(nullptr, 0));
}
