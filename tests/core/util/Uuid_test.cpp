/*
 * Checks UUID creation through its text: the shape, the timestamp digits under a fixed clock, and
 * which digits change between calls. The fixed clock outlives a test, so the fixture releases it
 * after each one.
 */
#include "core/util/Uuid.h"
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include "core/util/SystemTime.h"

namespace {

class UuidTest : public ::testing::Test {
protected:
    void TearDown() override { setFixedSystemTime(std::nullopt); }

    static std::string make()
    {
        char out[38] = {};
        EXPECT_EQ(M_Create_UUID(out), 1);
        EXPECT_EQ(out[36], '\0');
        return out;
    }
    // Clock-sequence and node digits: everything after the third group.
    static std::string randomPart(const std::string& uuid) { return uuid.substr(19); }
    // Characters 0 to 17 hold the first three groups, 8 + 4 + 4 digits with two hyphens; index 18
    // is the hyphen before randomPart's range.
    static std::string timePart(const std::string& uuid) { return uuid.substr(0, 18); }
};

TEST_F(UuidTest, HasTheVersionOneShape)
{
    const std::regex shape("[0-9A-F]{8}-[0-9A-F]{4}-1[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    const std::string uuid = make();
    EXPECT_TRUE(std::regex_match(uuid, shape)) << uuid;
    EXPECT_EQ(std::stoi(uuid.substr(24, 2), nullptr, 16) & 1, 1) << "the node's multicast bit is set";
}

TEST_F(UuidTest, TimeFieldsCountFromTheGregorianReform)
{
    setFixedSystemTime(SystemTime{0, 0});
    // At 1970-01-01 the timestamp is the epoch offset itself; state 0 gives 38, 7719, 21238 ...
    EXPECT_EQ(make(), "13814000-1DD2-11B2-8026-2700271EF652");
    uint64_t t = 0;
    setFixedSystemTime(SystemTime{1, 2});
    get_system_time(t);
    // The count runs in 100 ns units, so one second adds 10000000 and two microseconds add 20.
    EXPECT_EQ(t, 0x01B21DD213814000ull + 10000000 + 20);
}

TEST_F(UuidTest, SameSecondSharesTheRandomPartOnly)
{
    // The first two calls differ only in microseconds; the third keeps 100 microseconds and moves
    // to the next second.
    setFixedSystemTime(SystemTime{1700000000, 100});
    const std::string first = make();
    setFixedSystemTime(SystemTime{1700000000, 200});
    const std::string sameSecond = make();
    setFixedSystemTime(SystemTime{1700000001, 100});
    const std::string nextSecond = make();

    EXPECT_EQ(randomPart(first), randomPart(sameSecond));
    EXPECT_NE(timePart(first), timePart(sameSecond));
    EXPECT_NE(randomPart(first), randomPart(nextSecond));
}

TEST_F(UuidTest, NullOutputIsRefused) { EXPECT_EQ(M_Create_UUID(nullptr), 0); }

} // namespace
