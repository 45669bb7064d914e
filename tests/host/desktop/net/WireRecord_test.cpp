/*
 * Pins down the record format byte for byte and the rules decode enforces on it. Good records go
 * through encode and back; malformed ones are put together by hand, mostly with wire, and each is
 * matched with the exact reason text. The helpers that fit a player's info and name to their
 * limits are checked last.
 */
#include "host/desktop/net/WireRecord.h"
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes wire(std::uint8_t kind, std::uint32_t seq, Bytes payload)
{
    // Only the low byte of seq is written, so numbers up to 255 are possible; the acknowledgement
    // is fixed at 4.
    Bytes out{WireRecord::kVersion, kind, 0, 0, 0, static_cast<std::uint8_t>(seq), 0, 0, 0, 4};
    for (std::uint8_t b : payload) out.push_back(b);
    return out;
}

} // namespace

TEST(WireRecord, RelayedRecordsCrossUnchanged)
{
    WireRecord attack;
    attack.kind = WireRecord::Data;
    attack.seq = 0x01020304;
    attack.ack = 7;
    attack.payload = {3, 0, 0, 1, 44};
    const Bytes bytes = attack.encode();
    // Version, kind, then sequence and acknowledgement as four bytes each with the highest first:
    // ten bytes in all before the payload.
    EXPECT_EQ(bytes, (Bytes{3, 3, 1, 2, 3, 4, 0, 0, 0, 7, 3, 0, 0, 1, 44}));
    std::string error;
    const auto back = WireRecord::decode(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->kind, WireRecord::Data);
    EXPECT_EQ(back->seq, attack.seq);
    EXPECT_EQ(back->ack, 7u);
    EXPECT_EQ(back->payload, attack.payload);

    for (int code : {2, 3, 5, 6, 7, 31, 37}) EXPECT_EQ(WireRecord::fromBridgeCode(code), code);
    for (int code : {0, 4, 11, 12, 39, 100, 102}) EXPECT_FALSE(WireRecord::fromBridgeCode(code)) << code;
}

TEST(WireRecord, MalformedRecordsAreRejectedWithAReason)
{
    // The order of the checks shows here: the first case also has version 1, yet its length is
    // what gets reported.
    const struct {
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {{1, 3, 0, 0}, "record of 4 bytes"},
        {{2, 2, 0, 0, 0, 1, 0, 0, 0, 0}, "record version 2"},
        {wire(4, 1, {}), "unknown code 4"},
        {wire(99, 1, {}), "unknown code 99"},
        {wire(100, 1, Bytes(16, 0)), "unknown code 100"},
        {wire(2, 0, {}), "sequence number 0 for code 2"},
        {wire(102, 1, {0, 0, 0, 1}), "sequence number 1 for code 102"},
        {wire(102, 0, {}), "heartbeat without its number"},
        {wire(2, 1, {1}), "unexpected payload"},
        {wire(3, 1, {3, 0, 0, 1}), "attack record of 4 bytes"},
        {wire(3, 1, {3, 0, 0, 0, 1, 2}), "attack record of 6 bytes"},
        {wire(3, 1, {4, 0, 0, 0, 1}), "attack record of type 4"},
        {wire(31, 1, Bytes(17, 0)), "player info of wrong size"},
        {wire(5, 1, Bytes(15, 0)), "player info of wrong size"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WireRecord::decode(c.bytes.data(), c.bytes.size(), error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

TEST(WireRecord, PlayerInfoAndNamesAreFitToSend)
{
    EXPECT_EQ(fitPlayerInfo(Bytes(20, 7)), Bytes(16, 7));
    // Control characters go; the cap never cuts a character in half.
    EXPECT_EQ(fitPlayerName("K\x01im\n" + std::string(30, 'x') + "\xC3\xA9"), "Kim" + std::string(29, 'x'));
    EXPECT_EQ(fitPlayerInfo({75, 82}), (Bytes{75, 82, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fitPlayerName("Ana \xC3\xA9"), "Ana \xC3\xA9");
    // 31 letters plus a two-byte one make 33 bytes, over the cap of 32, so the last goes whole and
    // 31 remain.
    EXPECT_EQ(fitPlayerName(std::string(31, 'a') + "\xC3\xA9"), std::string(31, 'a'));
}
