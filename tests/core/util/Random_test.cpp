/*
 * Pins the exact numbers a seeded generator yields and the bytes a buffer fill takes from it. The
 * generator state and the fixed clock both outlive a test, so the fixture resets them after each
 * one.
 */
#include "core/util/Random.h"
#include <gtest/gtest.h>
#include <array>
#include <vector>
#include "core/util/SystemTime.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setFixedSystemTime(std::nullopt);
        setRandState(0);
    }
};

TEST_F(RandomTest, FollowsTheKnownSequence)
{
    setRandState(0);
    EXPECT_EQ(_rand(), 38);
    setRandState(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i) values.push_back(_rand());
    EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    setRandState(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int v = _rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST_F(RandomTest, GetRandomSeedsFromTheSecondAndWritesLowBytesFirst)
{
    // This state must not show in the result: the expected bytes start at 41, the sequence of
    // state 1, which is the clock's second.
    setRandState(12345);
    setFixedSystemTime(SystemTime{1, 999999});
    std::array<unsigned char, 14> bytes{};
    get_random(bytes);
    // 41, 18467 = 0x4823, 6334 = 0x18BE, 26500 = 0x6784, 19169 = 0x4AE1, 15724 = 0x3D6C, 11478 = 0x2CD6
    const std::array<unsigned char, 14> expected = {41,   0,    0x23, 0x48, 0xBE, 0x18, 0x84,
                                                    0x67, 0xE1, 0x4A, 0x6C, 0x3D, 0xD6, 0x2C};
    EXPECT_EQ(bytes, expected);
}

} // namespace
