/*
 * Tests the daily attendance reward on a pinned game clock. AttendancePopup::create() is the act
 * under test: when a reward is due it pays the player, stores the day and the raised count, and
 * returns the popup, otherwise it returns null. The tests move the clock, create popups and
 * compare the player's stock before and after. The count picks the day of the 7-day cycle, while
 * the stored day decides whether a reward is due.
 */
#include "popups/AttendancePopup.h"
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include "core/GameClock.h"
#include "engine/nodes/ProgressTimer.h"
#include "popups/DailyPopupFixture.h"

namespace {

// Noon local time of a calendar date, so no time-zone shift moves it to another day.
std::time_t localNoon(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // -1 lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// A fixed 24 hours: from noon, a daylight saving change of an hour still lands on the intended
// date.
constexpr std::time_t kDay = 24 * 60 * 60;

class AttendancePopupTest : public DailyPopupFixture {
protected:
    void SetUp() override
    {
        DailyPopupFixture::SetUp();
        // Each test starts on 10 March 2025, whose stamp is 1250068.
        GameClock::setFixed(localNoon(2025, 3, 10));
    }
    void TearDown() override
    {
        DailyPopupFixture::TearDown();
        // Releases the pin, which would otherwise outlast this suite.
        GameClock::setFixed(std::nullopt);
    }

    static PlayerInfo* player() { return PlayerInfo::getInstance(); }
    static void advanceDays(int days) { GameClock::setFixed(GameClock::now() + days * kDay); }
    // The four things a reward can add to; the defaulted comparison lets one EXPECT_EQ check them
    // together.
    struct Stock {
        int gold, shuffle, del, clear;
        bool operator==(const Stock&) const = default;
    };
    static Stock stock()
    {
        return {player()->getGold(), player()->getItemShuffle(), player()->getItemDelete(), player()->getItemClear()};
    }
};

// A stamp is (year - 1900) * 10000 plus the day of the year counted from 0. 10 March 2025 gives
// 125 * 10000 + 31 + 28 + 9 = 1250068. A year has at most 366 days, so stamps keep calendar order
// across New Year.
TEST_F(AttendancePopupTest, DayStampsCountYearsAndDaysOfTheYear)
{
    EXPECT_EQ(AttendancePopup::dayStamp(localNoon(2025, 1, 1)), 1250000);
    EXPECT_EQ(AttendancePopup::dayStamp(localNoon(2024, 12, 31)), 1240365) << "day 366 of a leap year";
    EXPECT_LT(AttendancePopup::dayStamp(localNoon(2024, 12, 31)), AttendancePopup::dayStamp(localNoon(2025, 1, 1)));
    EXPECT_EQ(AttendancePopup::dayStamp(localNoon(2025, 3, 10)), 1250068);
    EXPECT_EQ(AttendancePopup::todayStamp(), 1250068) << "today comes from the game clock";
}

TEST_F(AttendancePopupTest, EachDayOfTheCyclePaysItsRewardAndMarksTheDaysCollected)
{
    struct Case {
        int count;
        Stock gain;
        int index;
    };
    // Counts 7 and 13 check the wrap: 7 % 7 is index 0 again, and 13 % 7 is index 6, the 300 gold
    // day.
    const Case cases[] = {
        {0, {100, 0, 0, 0}, 0}, {1, {0, 1, 0, 0}, 1},   {2, {100, 0, 0, 0}, 2},
        {3, {0, 0, 1, 0}, 3},   {4, {0, 0, 0, 1}, 4},   {5, {100, 0, 0, 0}, 5},
        {6, {300, 0, 0, 0}, 6}, {7, {100, 0, 0, 0}, 0}, {13, {300, 0, 0, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The clock does not move between cases, so without a fresh player the day stored by the
        // previous case would make create() return null.
        PlayerInfo::reset();
        player()->setAttendanceCount(c.count);
        const Stock before = stock();
        eng::RefPtr<AttendancePopup> popup = AttendancePopup::create();
        ASSERT_TRUE(popup);
        const Stock after = stock();
        EXPECT_EQ((Stock{after.gold - before.gold, after.shuffle - before.shuffle, after.del - before.del,
                         after.clear - before.clear}),
                  c.gain);
        EXPECT_EQ(popup->getDayIndex(), c.index);
        EXPECT_EQ(player()->getAttendanceCount(), c.count + 1);
        EXPECT_EQ(player()->getAttendanceDay(), AttendancePopup::todayStamp());

        // Today's tile is marked as collected too. For index 6 that makes 7 markers, 6 small and 1
        // big, since only the seventh tile is wide. Plain checks number one less than the markers,
        // because today's check is the animated one from getTodayCheck().
        const size_t collected = static_cast<size_t>(c.index) + 1;
        const size_t bigMarkers = c.index == 6 ? 1 : 0;
        EXPECT_EQ(spritesOf(popup, "res/daily/itemgetbg1.webp").size(), collected - bigMarkers);
        EXPECT_EQ(spritesOf(popup, "res/daily/itemgetbg2.webp").size(), bigMarkers);
        EXPECT_EQ(spritesOf(popup, "res/daily/check.webp").size(), collected - 1) << "earlier days: plain checks";
        ASSERT_NE(popup->getTodayCheck(), nullptr);
        const eng::Vec2 today = popup->getTodayCheck()->getPosition();
        // Four tiles to a row, 170 apart: index 5 gives 105 + 170 * 1 = 275 in the lower row. The
        // wide seventh tile breaks the grid, with its centre at 535 instead of 445.
        const eng::Vec2 expected =
            c.index == 6 ? eng::Vec2(535, 560) : eng::Vec2(105 + 170 * (c.index % 4), c.index < 4 ? 760 : 560);
        EXPECT_EQ(today, expected);
    }
}

TEST_F(AttendancePopupTest, LaysOutTheSevenDaysTitleAndOk)
{
    eng::RefPtr<AttendancePopup> popup = AttendancePopup::create();
    ASSERT_TRUE(popup);
    const eng::Vec2 days[] = {{105, 760}, {275, 760}, {445, 760}, {615, 760}, {105, 560}, {275, 560}, {535, 560}};
    for (int d = 0; d < 7; ++d) {
        const auto found = spritesOf(popup, "res/daily/day" + std::to_string(d + 1) + ".webp");
        ASSERT_EQ(found.size(), 1u) << d;
        EXPECT_EQ(found[0]->getPosition(), days[d]);
        EXPECT_EQ(found[0]->getLocalZOrder(), 10);
    }
    ASSERT_EQ(spritesOf(popup, "res/daily/everyday.webp").size(), 1u);
    EXPECT_EQ(spritesOf(popup, "res/daily/everyday.webp")[0]->getPosition(), eng::Vec2(360, 920));
    Button* ok = findButton(popup, AttendancePopup::kTagOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(centreOf(ok), eng::Vec2(360, 385));
    // The order from back to front is tile 10, collected marker 14, today's check 15, so the check
    // is drawn over the marker.
    EXPECT_EQ(popup->getTodayCheck()->getLocalZOrder(), 15);
    EXPECT_EQ(spritesOf(popup, "res/daily/itemgetbg1.webp")[0]->getLocalZOrder(), 14);
}

TEST_F(AttendancePopupTest, TodaysCheckWipesInFromTheLeftAfterAPause)
{
    AttendancePopup* popup = open(AttendancePopup::create());
    ASSERT_NE(popup, nullptr);
    eng::ProgressTimer* wipe = popup->getTodayCheck();
    EXPECT_EQ(wipe->getType(), eng::ProgressTimer::Type::Bar);
    // Change only along x with the midpoint at the left edge makes the bar grow from left to
    // right.
    EXPECT_EQ(wipe->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_EQ(wipe->getMidpoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(wipe->getPercentage(), 0);
    step(23); // just under 0.4 s
    EXPECT_EQ(wipe->getPercentage(), 0);
    step(31); // 0.9 s: half way through the 1 s fill
    // The pause is 0.4 s, so 0.9 s is 0.5 s into the fill. The tolerance of 2 leaves room for one
    // frame, about 1.7 percent of the fill.
    EXPECT_NEAR(wipe->getPercentage(), 50, 2);
    step(40);
    EXPECT_EQ(wipe->getPercentage(), 100);
}

TEST_F(AttendancePopupTest, PaysOncePerCalendarDayAndSavesAtOnce)
{
    ASSERT_TRUE(AttendancePopup::isDue());
    // The popup is neither opened nor closed here: creating it is enough to be paid.
    ASSERT_TRUE(AttendancePopup::create());
    const Stock paid = stock();
    EXPECT_FALSE(AttendancePopup::isDue());
    EXPECT_FALSE(AttendancePopup::create()) << "the same day again pays nothing";
    GameClock::setFixed(GameClock::now() + 11 * 60 * 60); // late evening, same day
    EXPECT_FALSE(AttendancePopup::create());
    EXPECT_EQ(stock(), paid);
    EXPECT_EQ(player()->getAttendanceCount(), 1);

    // Drops the player in memory and reads the saved one back, which shows that create() itself
    // had saved the payment.
    PlayerInfo::reset();
    ASSERT_TRUE(player()->load());
    EXPECT_EQ(stock(), paid);
    EXPECT_EQ(player()->getAttendanceCount(), 1);
    EXPECT_EQ(player()->getAttendanceDay(), AttendancePopup::todayStamp());
}

TEST_F(AttendancePopupTest, NextDayOrAGapOfDaysContinuesTheCycle)
{
    ASSERT_TRUE(AttendancePopup::create());
    advanceDays(1);
    eng::RefPtr<AttendancePopup> second = AttendancePopup::create();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getDayIndex(), 1);
    // Six days after the first reward the index is 2, not 6: the count of rewards taken drives the
    // cycle, not the dates.
    advanceDays(5);
    eng::RefPtr<AttendancePopup> third = AttendancePopup::create();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->getDayIndex(), 2) << "a gap does not restart the cycle";
    EXPECT_EQ(player()->getAttendanceCount(), 3);
}

TEST_F(AttendancePopupTest, AClockSetBackOpensNothingUntilTheStoredDayIsPassed)
{
    ASSERT_TRUE(AttendancePopup::create());
    const int stored = player()->getAttendanceDay();
    const Stock paid = stock();
    // Back to 7 March, stamp 1250065, below the stored 1250068. Neither that day nor the stored
    // day itself pays; the first later one does.
    advanceDays(-3);
    EXPECT_FALSE(AttendancePopup::create());
    advanceDays(3);
    EXPECT_FALSE(AttendancePopup::create());
    EXPECT_EQ(player()->getAttendanceDay(), stored);
    EXPECT_EQ(stock(), paid);
    advanceDays(1);
    EXPECT_TRUE(AttendancePopup::create());
}

// One launch with a clock far ahead must not lock the reward out once the clock is right again;
// a clock past what a stamp can hold stores nothing.
TEST_F(AttendancePopupTest, AWrongClockFarAheadDoesNotLockTheRewardOut)
{
    const std::time_t realToday = GameClock::now();
    GameClock::setFixed(localNoon(2100, 6, 1));
    ASSERT_TRUE(AttendancePopup::create());
    // 1 June 2100 is day 151 counted from 0, so the stamp is 200 * 10000 + 151.
    EXPECT_EQ(player()->getAttendanceDay(), 2000151);
    GameClock::setFixed(realToday);
    eng::RefPtr<AttendancePopup> back = AttendancePopup::create();
    ASSERT_TRUE(back) << "the reward comes at the real date";
    // The reward taken in 2100 still counts, so this one is the second day of the cycle.
    EXPECT_EQ(back->getDayIndex(), 1);
    EXPECT_EQ(player()->getAttendanceDay(), AttendancePopup::todayStamp());
    EXPECT_FALSE(AttendancePopup::create()) << "once a day, as before";
    advanceDays(1);
    EXPECT_TRUE(AttendancePopup::create());

    const Stock paid = stock();
    const int stored = player()->getAttendanceDay();
    // The year 318,000 (a stamp past INT_MAX) and the largest time there is.
    for (const std::time_t far : {std::time_t{10'000'000'000'000}, std::numeric_limits<std::time_t>::max()}) {
        // Both times yield kNoDay, and create() then refuses before it touches the stored day or
        // the stock.
        GameClock::setFixed(far);
        EXPECT_EQ(AttendancePopup::todayStamp(), AttendancePopup::kNoDay);
        EXPECT_FALSE(AttendancePopup::create());
        EXPECT_EQ(player()->getAttendanceDay(), stored);
        EXPECT_EQ(stock(), paid);
    }
}

TEST_F(AttendancePopupTest, ADamagedNegativeCountStillPaysADayOfTheCycle)
{
    std::string text = player()->toJson();
    // Must match the spacing that toJson() writes and a new player's count of 0; the assertion
    // below prints the text if it does not.
    const std::string field = "\"attendance_count\" : 0";
    const size_t at = text.find(field);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, field.size(), "\"attendance_count\" : -9");
    ASSERT_TRUE(player()->load(text));
    ASSERT_EQ(player()->getAttendanceCount(), -9);
    eng::RefPtr<AttendancePopup> popup = AttendancePopup::create();
    ASSERT_TRUE(popup);
    // In C++ -9 % 7 is -2, which would be no valid day; adding 7 gives 5.
    EXPECT_EQ(popup->getDayIndex(), 5) << "-9 is 5 in a 7-day cycle";
}

TEST_F(AttendancePopupTest, OkOrBackClosesSilentlyAndChangesNothing)
{
    for (const bool back : {false, true}) {
        // This reference keeps the popup alive after it closes, so isOpen() can still be asked
        // about it.
        const eng::RefPtr<AttendancePopup> popup = AttendancePopup::create();
        ASSERT_TRUE(popup);
        open(popup);
        const Stock paid = stock();
        if (back) {
            pressBack();
        } else {
            tap(popup, AttendancePopup::kTagOk);
        }
        EXPECT_FALSE(isOpen(popup));
        EXPECT_TRUE(sounds.empty());
        EXPECT_EQ(stock(), paid);
        // Makes a reward due again, or create() would return null in the second pass.
        advanceDays(1);
    }
}

} // namespace
