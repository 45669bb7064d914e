#include <gtest/gtest.h>
#include <cmath>
#include "ReturningPlayer.h"
#include "SavedProfile.h"

namespace {

constexpr float kRowPitch = 188;
constexpr int kLastBaseRow = 192; // 200 map rows, 8 button rows
constexpr float kTopEnd = -764;   // button rows less the window's height, plus the margin
constexpr float kMapEnd = kTopEnd - kLastBaseRow * kRowPitch;

// The stage number a button shows.
int stageOf(const Json::Value& button)
{
    for (const Json::Value& holder : button["children"])
        for (const Json::Value& label : holder["children"])
            if (label["class"].asString() == "LabelAtlas") return std::stoi(label["text"].asString());
    return -1;
}

// The map's scroll as one number: the container's offset less the rows renumbered away.
// Button row 0, column 0 shows stage 5 * base + 1 on even map rows, 5 * base + 5 on odd ones.
float scroll(const std::optional<DumpTree>& map)
{
    const Json::Value* window = map ? map->find("ClippingRectangleNode") : nullptr;
    if (!window || (*window)["children"].empty()) return NAN;
    const Json::Value& container = (*window)["children"][0];
    for (const Json::Value& button : container["children"]) {
        const Json::Value& at = button["position"];
        if (button["class"].asString() != "StageButton" || at[0].asFloat() != 83 || at[1].asFloat() != 115) continue;
        const int baseRow = (stageOf(button) - 1) / 5;
        return container["position"][1].asFloat() - static_cast<float>(baseRow) * kRowPitch;
    }
    return NAN;
}

float scrollIn(const AppRunner& app, const char* dump) { return scroll(DumpTree::load(app.path(dump))); }

} // namespace

using MapScroll = ReturningPlayer;

// Pulled past the first stage, the map springs back at a steady pace and stops at the start.
TEST_F(MapScroll, PastTheStartSpringsBack)
{
    ASSERT_EQ(app.run("wait 4\ndrag 360 500 360 900 0.5\nwait 0.1\ndump mid.json\nwait 1\ndump end.json").exitCode, 0);
    const float mid = scrollIn(app, "mid.json");
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 400 - 1280 * 0.1f + 1) << "moving back at the spring's speed";
    EXPECT_EQ(scrollIn(app, "end.json"), 0);
}

// A quick flick coasts well past the finger's travel, then stops inside the map.
TEST_F(MapScroll, FlingCoastsThenStops)
{
    ASSERT_EQ(app.run("wait 4\ndrag 360 940 360 340 0.05\nwait 0.2\ndump coasting.json\nwait 3\n"
                      "dump stopped.json\nwait 0.5\ndump still.json")
                  .exitCode,
              0);
    const float coasting = scrollIn(app, "coasting.json");
    const float stopped = scrollIn(app, "stopped.json");
    EXPECT_LT(stopped, coasting);
    EXPECT_LT(stopped, -2 * 600.0f);
    EXPECT_GT(stopped, kMapEnd);
    EXPECT_EQ(scrollIn(app, "still.json"), stopped);
}

// At the last stage the map opens at its top end; pulled beyond it, it springs back there.
TEST_F(MapScroll, PastTheTopEndSpringsBack)
{
    auto profile = SavedProfile::read(app.dataFile("player"));
    ASSERT_TRUE(profile);
    (*profile)["clear_level"] = 1000;
    ASSERT_TRUE(SavedProfile::write(app.dataFile("player"), *profile));

    ASSERT_EQ(
        app.run("wait 4\ndump open.json\ndrag 360 900 360 500 0.5\nwait 0.1\ndump mid.json\nwait 1\ndump end.json")
            .exitCode,
        0);
    EXPECT_EQ(scrollIn(app, "open.json"), kMapEnd);
    const float mid = scrollIn(app, "mid.json");
    EXPECT_LT(mid, kMapEnd);
    EXPECT_GT(mid, kMapEnd - 400 + 1280 * 0.1f - 1) << "moving back at the spring's speed";
    EXPECT_EQ(scrollIn(app, "end.json"), kMapEnd);
}
