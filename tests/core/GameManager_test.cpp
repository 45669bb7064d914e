/*
 * Checks the state a match shares through GameManager: the queue of attack records, the mode mask,
 * the opponent's details, the price list and the player's language and country. Records go in
 * through pushMultiData, which filters and merges them, and come out in order through
 * getMultiData; their five-byte wire form is tested separately. Texts asked from the platform are
 * answered by the RecordingHost, which also counts the questions. The tests keep using one
 * GameManager reference after reset(), so they rely on reset() restoring that object in place.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/RecordingHost.h"

namespace {

// gm is bound when the fixture is constructed, before SetUp resets the state it refers to.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { GameManager::reset(); }
    void TearDown() override { GameManager::reset(); }

    RecordingHost host;
    GameManager& gm = *GameManager::getInstance();
};

TEST_F(GameManagerTest, MultiDataQueueIsFifoAndEmptyGivesZeroRecord)
{
    // Type 0 is how an empty queue answers, so a caller can poll without asking for the count
    // first.
    EXPECT_EQ(gm.getMultiData().type, 0);
    for (int i = 1; i <= 40; ++i) {
        // The values 993, 1993 up to 39993 all differ, so a record out of order would show.
        gm.pushMultiData(MULTI_DATA::make(3, i * 1000 - 7));
    }
    for (int i = 1; i <= 40; ++i) {
        const MULTI_DATA d = gm.getMultiData();
        ASSERT_EQ(d.type, 3);
        ASSERT_EQ(d.getValue(), i * 1000 - 7);
    }
    const MULTI_DATA empty = gm.getMultiData();
    EXPECT_EQ(empty.type, 0);
    EXPECT_EQ(empty.getValue(), 0);
    // Reading from an empty queue must leave the unsigned count at 0 and not wrap it.
    EXPECT_EQ(gm.getMultiDataCount(), 0u);

    gm.pushMultiData(MULTI_DATA::make(3, 1));
    gm.resetMultiData();
    EXPECT_EQ(gm.getMultiData().type, 0);
}

// Junk from a peer is dropped on arrival, so it never delays the attack behind it.
TEST_F(GameManagerTest, RecordsThatCanChangeNothingAreNeverQueued)
{
    // Two kinds of record are refused: type 3 with a value of zero or less, and any of the other
    // types tried here, even with a positive value.
    for (const MULTI_DATA& junk : {MULTI_DATA::make(3, 0), MULTI_DATA::make(3, -50), MULTI_DATA::make(3, INT32_MIN),
                                   MULTI_DATA::make(4, 100), MULTI_DATA::make(0, 100), MULTI_DATA::make(255, 1)}) {
        for (int i = 0; i < 5000; ++i) gm.pushMultiData(junk);
    }
    EXPECT_EQ(gm.getMultiDataCount(), 0u);
    // After 30000 refused pushes a real attack is still the first record in the queue.
    gm.pushMultiData(MULTI_DATA::make(3, 300));
    EXPECT_EQ(gm.getMultiDataCount(), 1u);
    EXPECT_EQ(gm.getMultiData().getValue(), 300);
}

// A flood of real attacks stays bounded and loses no point: the overflow joins the newest one.
TEST_F(GameManagerTest, AFullQueueKeepsEveryPointOfDamage)
{
    struct Case {
        const char* name;
        int count;
        std::int32_t points;
        // 64 bits wide, because the second case adds up to far more than an int holds.
        std::int64_t expectedTotal;
    };
    // In the second case each record has 1073741823 points. Two merged give 2147483646 and a third
    // would overflow, so the newest record stops at INT32_MAX while the kMultiDataMax - 1 older
    // ones keep their value. This needs at least two pushes beyond the limit, so 200 must stay
    // above kMultiDataMax + 1.
    for (const Case& c : {Case{"5000 one-point attacks", 5000, 1, 5000},
                          Case{"sums stop at the int range", 200, INT32_MAX / 2,
                               std::int64_t{INT32_MAX / 2} * (GameManager::kMultiDataMax - 1) + INT32_MAX}}) {
        SCOPED_TRACE(c.name);
        gm.resetMultiData();
        for (int i = 0; i < c.count; ++i) gm.pushMultiData(MULTI_DATA::make(3, c.points));
        EXPECT_EQ(gm.getMultiDataCount(), GameManager::kMultiDataMax);
        std::int64_t total = 0;
        while (gm.getMultiDataCount() > 0) total += gm.getMultiData().getValue();
        EXPECT_EQ(total, c.expectedTotal);
    }
}

TEST(MultiDataTest, WireBytesAreTypeThenBigEndianValue)
{
    // One type byte, then the value with its high byte first: 0x0000012C is 300.
    const std::uint8_t bytes[] = {0x03, 0x00, 0x00, 0x01, 0x2C};
    const auto data = MULTI_DATA::fromBytes(bytes, sizeof bytes);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->type, 3);
    EXPECT_EQ(data->getValue(), 300);

    // The type is unsigned and the value signed, so FF reads as 255 and FFFFFFFE as -2. Decoding
    // accepts type 255; it is pushMultiData that drops such records.
    const std::uint8_t negative[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
    EXPECT_EQ(MULTI_DATA::fromBytes(negative, 5)->type, 255);
    EXPECT_EQ(MULTI_DATA::fromBytes(negative, 5)->getValue(), -2);
    EXPECT_EQ(MULTI_DATA::make(3, 300).toBytes(), (std::array<std::uint8_t, 5>{0x03, 0x00, 0x00, 0x01, 0x2C}));
    EXPECT_EQ(MULTI_DATA::make(3, -2).toBytes(), (std::array<std::uint8_t, 5>{0x03, 0xFF, 0xFF, 0xFF, 0xFE}));
    // Four bytes are one too few, and a null pointer is refused even with a valid length.
    EXPECT_FALSE(MULTI_DATA::fromBytes(bytes, 4));
    EXPECT_FALSE(MULTI_DATA::fromBytes(nullptr, 5));
}

TEST_F(GameManagerTest, ModeMaskAndVersusFields)
{
    struct Case {
        int mode, mask;
        bool expected;
    };
    // A mode matches when it shares a bit with the mask: 3 & 2 is 2, so true; 1 & 4 is 0, so
    // false. Mode 0 matches no mask.
    for (const Case c : {Case{1, 4, false}, Case{2, 4, false}, Case{4, 4, true}, Case{3, 2, true}, Case{0, 7, false}}) {
        gm.setGameMode(c.mode);
        EXPECT_EQ(gm.isCorrectMode(c.mask), c.expected) << c.mode << " & " << c.mask;
    }
    // These are the values right after a reset, before any opponent is known.
    EXPECT_TRUE(gm.isEnemyLeft());
    EXPECT_EQ(gm.getEnemyName(), "Player");
    EXPECT_EQ(gm.getEnemyNational(), "none");
    gm.setWin(-1);
    EXPECT_FALSE(gm.isWin());
    gm.setWin(1);
    EXPECT_TRUE(gm.isWin());
}

TEST_F(GameManagerTest, SetPricesSplitsSkipsEmptyPiecesAndKeepsTheRest)
{
    struct Case {
        const char* list;
        std::array<const char*, 6> expected;
    };
    // An empty piece takes no slot, so in "a|b||d" the d lands in slot 2. Slots without a piece
    // stay at "BUY", and pieces after the sixth are dropped.
    const Case cases[] = {
        {"a|b||d", {"a", "b", "d", "BUY", "BUY", "BUY"}},
        {"|x|", {"x", "BUY", "BUY", "BUY", "BUY", "BUY"}},
        {"1|2|3|4|5|6|7|8", {"1", "2", "3", "4", "5", "6"}},
        {"", {"BUY", "BUY", "BUY", "BUY", "BUY", "BUY"}},
    };
    for (const Case& c : cases) {
        // setPrices leaves untouched slots as they were, so without this reset a case would see
        // the prices of the one before.
        GameManager::reset();
        gm.setPrices(c.list);
        for (int i = 0; i < GameManager::kPriceCount; ++i) {
            EXPECT_EQ(gm.getPrices(i), c.expected[static_cast<std::size_t>(i)]) << c.list << " #" << i;
        }
    }
    // The second list has one piece and replaces slot 0 only; slot 1 keeps p1.
    gm.setPrices("p0|p1");
    gm.setPrices("q0");
    EXPECT_EQ(gm.getPrices(0), "q0");
    EXPECT_EQ(gm.getPrices(1), "p1");
    EXPECT_EQ(gm.getPrices(-1), "BUY");
    EXPECT_EQ(gm.getPrices(6), "BUY");
}

TEST_F(GameManagerTest, LongHostTextsAreCutToTheirFields)
{
    // The first price and its separator take 101 bytes of the 511, which leaves 410 of the y's.
    // Each price is then cut to 63 bytes.
    gm.setPrices(std::string(100, 'x') + "|" + std::string(600, 'y'));
    EXPECT_EQ(gm.getPrices(0), std::string(63, 'x'));
    // Only the first 511 bytes of the list count.
    EXPECT_EQ(gm.getPrices(1), std::string(63, 'y'));
    GameManager::reset();
    gm.setPrices(std::string(511, 'z') + "|tail");
    // The 511 z's use up the whole list, so neither the separator nor "tail" is seen and slot 1
    // keeps its default.
    EXPECT_EQ(gm.getPrices(1), "BUY");

    gm.setEnemyName(std::string(300, 'n'));
    EXPECT_EQ(gm.getEnemyName().size(), 256u);
    // 255 ASCII bytes and a two-byte character would straddle the limit: the character goes.
    gm.setEnemyName(std::string(255, 'n') + "\xC3\xA9");
    EXPECT_EQ(gm.getEnemyName(), std::string(255, 'n'));
    gm.setEnemyNational("ABCDEFGHIJ");
    EXPECT_EQ(gm.getEnemyNational(), "ABCDEFG");
}

TEST_F(GameManagerTest, LanguageIsAskedWhileItIsStillEnglish)
{
    host.texts[HostText::Language] = "ko";
    EXPECT_EQ(gm.getMyLanguage(), "ko");
    EXPECT_EQ(gm.getMyLanguage(), "ko");
    // Once the answer is something other than "en" it is kept, so the second call doesn't reach
    // the host.
    EXPECT_EQ(host.asked[HostText::Language], 1);

    GameManager::reset();
    host.asked.clear();
    host.texts[HostText::Language] = "en";
    gm.getMyLanguage();
    gm.getMyLanguage();
    // "en" is also the starting value and can't be told from "not asked yet", so both calls ask.
    EXPECT_EQ(host.asked[HostText::Language], 2);

    GameManager::reset();
    host.texts[HostText::Language] = "";
    EXPECT_EQ(gm.getMyLanguage(), "");
    host.texts[HostText::Language] = std::string(40, 'l');
    GameManager::reset();
    // A 40-byte answer is cut to 15 bytes.
    EXPECT_EQ(gm.getMyLanguage(), std::string(15, 'l'));
}

TEST_F(GameManagerTest, NationalFallsBackToNoneAndIsCut)
{
    // The fallback is not remembered: once the host has an answer, the next call takes it. That
    // first real answer then stays, which is why JP changes nothing below.
    EXPECT_EQ(gm.getMyNational(), "none");
    host.texts[HostText::National] = "KR";
    EXPECT_EQ(gm.getMyNational(), "KR");
    host.texts[HostText::National] = "JP";
    EXPECT_EQ(gm.getMyNational(), "KR");

    GameManager::reset();
    host.texts[HostText::National] = "ABCDEFGHIJ";
    EXPECT_EQ(gm.getMyNational(), "ABCDEFG");
}

TEST_F(GameManagerTest, WithoutHostTextsStayAtTheirDefaults)
{
    // With no host at all the two texts differ: the country falls back to "none", the language to
    // an empty text.
    HostBridge::getInstance()->setHost(nullptr);
    EXPECT_EQ(gm.getMyNational(), "none");
    EXPECT_EQ(gm.getMyLanguage(), "");
}

} // namespace
