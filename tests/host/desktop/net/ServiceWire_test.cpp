/*
 * Checks the byte and subject formats used with the match service. Good values are encoded and
 * read back, then their bytes are changed in one place, cut or lengthened, and decode must refuse
 * them. No connection is involved; everything works on byte vectors and strings.
 */
#include "host/desktop/net/ServiceWire.h"
#include <gtest/gtest.h>
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/ServiceSubjects.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Notice = ServiceNotice;

Notice notice(Notice::Type type)
{
    Notice n;
    n.type = type;
    n.match = makePeerId();
    return n;
}

// The bytes with one of them changed.
Bytes changed(Bytes bytes, std::size_t at, std::uint8_t value)
{
    // An offset past the end leaves the bytes as they were, so a wrong offset shows up as a failed
    // test instead of a write out of bounds.
    if (at < bytes.size()) bytes[at] = value;
    return bytes;
}

} // namespace

TEST(ServiceWire, TicketsCarryTheKeyACappedInfoAndACleanName)
{
    const PeerKey key;
    Ticket t;
    t.search = 0x01020304;
    t.key = key.publicKey();
    t.info = Bytes(20, 7);
    // The two control characters are dropped first, leaving Kim, 30 x and a two-byte letter, 35
    // bytes; the cap of 32 then keeps Kim and 29 x.
    t.name = "K\x01im\n" + std::string(30, 'x') + "\xC3\xA9";
    const Bytes bytes = t.encode();
    EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 5}), (Bytes{1, 1, 2, 3, 4}));
    const auto back = Ticket::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->search, t.search);
    EXPECT_EQ(back->key, t.key);
    EXPECT_EQ(back->info, Bytes(16, 7));
    EXPECT_EQ(back->name, "Kim" + std::string(29, 'x'));

    Bytes longer = bytes;
    longer.push_back(0);
    // Dropping the first byte leaves the top byte of search in front, which is also 1, so the
    // version still looks right and the rest has to give it away.
    const Bytes shortKey(bytes.begin() + 1, bytes.end());
    for (const Bytes& bad : {shortKey, longer, changed(bytes, bytes.size() - 1, '\n'), changed(bytes, 0, 2), Bytes{}})
        EXPECT_FALSE(Ticket::decode(bad));
    EXPECT_EQ(decodeCancel(encodeCancel(77)), 77u);
    EXPECT_FALSE(decodeCancel({1, 0, 0, 77}));
}

TEST(ServiceWire, NoticesRoundTripAndAnythingMalformedIsDropped)
{
    Notice matched = notice(Notice::Type::Matched);
    matched.search = 9;
    matched.first = true;
    matched.opponentKey = PeerKey().publicKey();
    matched.opponentInfo = {75, 82};
    matched.opponentName = "Bo";
    Notice record = notice(Notice::Type::Record);
    record.record = {3, 3, 0, 0, 0, 1};
    Notice clock = notice(Notice::Type::Clock);
    clock.clock = Notice::ClockState::Held;
    clock.tenthsLeft = 412;
    clock.opponentSilent = true;
    Notice result = notice(Notice::Type::Result);
    result.outcome = Notice::Outcome::Lost;
    result.reason = Notice::Reason::Silence;
    for (const Notice& n : {matched, record, clock, result}) {
        const auto back = Notice::decode(n.encode());
        ASSERT_TRUE(back);
        // Comparing the encoded bytes covers whatever fields the type writes, without a check per
        // field.
        EXPECT_EQ(back->encode(), n.encode());
    }
    EXPECT_EQ(Notice::decode(matched.encode())->opponentInfo,
              (Bytes{75, 82, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Each malformed variant of a good notice: the byte that breaks it, and the value put there.
    const struct {
        // The offsets below follow from the layout: version at 0, type at 1, a match id of 32
        // characters from 2 to 33, then the fields of the type. In matched, four bytes of search
        // fill 34 to 37, which puts first at 38.
        Notice n;
        std::size_t at;
        std::uint8_t value;
    } cases[] = {
        {clock, 0, 2},    // version
        {clock, 1, 5},    // type
        {clock, 2, 'G'},  // match id
        {clock, 34, 3},   // clock state
        {clock, 39, 2},   // silent flag
        {result, 34, 3},  // outcome
        {result, 35, 6},  // reason
        {matched, 38, 2}, // first
    };
    for (const auto& c : cases) EXPECT_FALSE(Notice::decode(changed(c.n.encode(), c.at, c.value))) << c.at;
    Bytes trailing = clock.encode();
    trailing.push_back(0);
    // A record notice without any record bytes is refused, unlike the one carrying six above.
    Bytes emptyRecord = notice(Notice::Type::Record).encode();
    for (const Bytes& bad : {trailing, emptyRecord, Bytes{1}}) EXPECT_FALSE(Notice::decode(bad));
}

TEST(ServiceSubjects, EveryPlayerSubjectCarriesItsIdAndOnlyOurShapesParse)
{
    const std::string p = "tess.v", me = makePeerId(), match = makePeerId();
    EXPECT_EQ(ticketSubject(p, me), "tess.v.svc." + me + ".ticket");
    EXPECT_EQ(playerInbox(p, me), "tess.v.to." + me);
    const auto rec = parseServiceSubject(p, recordSubject(p, me, match));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->verb, ServiceSubject::Verb::Record);
    EXPECT_EQ(rec->player, me);
    EXPECT_EQ(rec->match, match);
    EXPECT_EQ(parseServiceSubject(p, cancelSubject(p, me))->verb, ServiceSubject::Verb::Cancel);
    EXPECT_EQ(parseServiceSubject(p, ticketSubject(p, me))->verb, ServiceSubject::Verb::Ticket);
    // Each of these departs from a good subject in one respect: a part too few or too many, an id
    // that is not one, an unknown verb, or another prefix.
    for (const std::string& bad :
         {"tess.v.svc." + me, "tess.v.svc." + me + ".ticket.x", std::string("tess.v.svc.x.ticket"),
          "tess.v.svc." + me + ".rec." + match + ".x", "tess.v.svc." + me + ".rec.x", "tess.v.svc." + me + ".other",
          "tess.w.svc." + me + ".ticket", "tess.v.svc." + me + ".rec"})
        EXPECT_FALSE(parseServiceSubject(p, bad)) << bad;
}
