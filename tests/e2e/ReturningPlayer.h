#pragma once
#include <gtest/gtest.h>
#include "AppRunner.h"
#include "tools/automation/DumpTree.h"

// A player past the first launch whose attendance popup of the day is closed: later launches
// on the same day open straight on the stage map.
class ReturningPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(app.run(AppRunner::script("first_launch.txt")).exitCode, 0);
        ASSERT_EQ(app.run(AppRunner::script("map_attendance.txt")).exitCode, 0);
        const auto map = DumpTree::load(app.path("map.json"));
        ASSERT_TRUE(map && map->has("StageSelectUI") && !map->has("AttendancePopup"));
    }
    void TearDown() override
    {
        if (HasFailure()) {
            app.keep();
            std::cout << "runs kept in " << app.path("") << '\n';
        }
    }

    AppRunner app;
};
