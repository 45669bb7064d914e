/*
 * Launches the program repeatedly on one data directory, moving the clock that is passed as the
 * seed, and checks both the popup on the map and the count sent to the host. The order of runs
 * matters, since each continues from the profile the last one saved.
 */
#include <gtest/gtest.h>
#include "AppRunner.h"
#include "tools/automation/DumpTree.h"

namespace {

bool showsAttendance(const AppRunner& app, const char* dump)
{
    const auto tree = DumpTree::load(app.path(dump));
    // Recorded here because a missing dump also returns false, which would satisfy a caller that
    // expects no popup.
    EXPECT_TRUE(tree && tree->has("StageSelectUI"));
    return tree && tree->has("AttendancePopup");
}

// The profile the game stores with the host carries the attendance count.
bool savedCount(const AppRun& run, int count)
{
    // The logged JSON has its quotes escaped, hence the backslashes. The closing comma keeps 1
    // from matching 10.
    const std::string field = "\\\"attendance_count\\\" : " + std::to_string(count) + ",";
    for (const std::string& line : run.logLines("MSG_CLOUD_SAVE"))
        if (line.find(field) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(Attendance, OncePerDayOnTheMap)
{
    AppRunner app;
    ASSERT_EQ(app.run(AppRunner::script("first_launch.txt")).exitCode, 0);

    const AppRun day1 = app.run(AppRunner::script("map_attendance.txt"));
    ASSERT_EQ(day1.exitCode, 0);
    EXPECT_TRUE(showsAttendance(app, "map_attendance.json"));
    EXPECT_TRUE(savedCount(day1, 1));
    EXPECT_FALSE(showsAttendance(app, "map.json")) << "OK closes it";

    // In UTC kDay1 is 22:13:20, so an hour more is still the same day.
    const AppRun sameDay = app.run(AppRunner::script("map_look.txt"), AppRunner::kDay1 + 3600);
    ASSERT_EQ(sameDay.exitCode, 0);
    EXPECT_FALSE(showsAttendance(app, "map_look.json"));

    const AppRun day2 = app.run(AppRunner::script("map_attendance.txt"), AppRunner::kDay1 + AppRunner::kSecondsPerDay);
    ASSERT_EQ(day2.exitCode, 0);
    EXPECT_TRUE(showsAttendance(app, "map_attendance.json"));
    EXPECT_TRUE(savedCount(day2, 2));
}
