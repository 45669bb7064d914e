#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "ReturningPlayer.h"
#include "SavedProfile.h"

namespace {

struct Box {
    std::string what;
    float x = 0, y = 0, w = 0, h = 0;

    // Sharing more than an edge.
    bool overlaps(const Box& o) const
    {
        constexpr float kEdge = 0.5f;
        return x + kEdge < o.x + o.w && o.x + kEdge < x + w && y + kEdge < o.y + o.h && o.y + kEdge < y + h;
    }
    bool coversGameArea() const { return x <= 0 && y <= 0 && x + w >= 720 && y + h >= 1280; }
};

Box worldBox(const Json::Value& node, const std::string& what)
{
    const Json::Value& w = node["world"];
    return {what, w[0].asFloat(), w[1].asFloat(), w[2].asFloat(), w[3].asFloat()};
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Calls f on every node drawn (visible with all its ancestors), parents before children.
void visitShown(const Json::Value& node, const std::function<void(const Json::Value&)>& f)
{
    if (!node["visible"].asBool()) return;
    f(node);
    for (const Json::Value& child : node["children"]) visitShown(child, f);
}

// The ad areas the host shows over the game.
std::vector<Box> adAreas(const DumpTree& tree)
{
    std::vector<Box> out;
    for (const Json::Value& area : tree.root()["overlay"]["children"]) {
        const std::string name = area["name"].asString();
        if (area["visible"].asBool() && name.rfind("host_ad_", 0) == 0) out.push_back(worldBox(area, name));
    }
    return out;
}

// What takes touches: the front popup's buttons, or with no popup the screen's buttons, tray
// pieces and tray touch areas. Full-screen catchers (tap anywhere) are left out.
std::vector<Box> touchTargets(const DumpTree& tree)
{
    // The tutorial's demonstration lets touches through to the screen.
    const Json::Value* front = &tree.root();
    visitShown(tree.root(), [&](const Json::Value& n) {
        const std::string cls = n["class"].asString();
        if (endsWith(cls, "Popup") && cls != "TutorialPopup") front = &n;
    });
    std::vector<Box> out;
    visitShown(*front, [&](const Json::Value& n) {
        const std::string cls = n["class"].asString();
        if (cls == "Button") {
            for (const Json::Value& image : n["children"])
                if (image["visible"].asBool()) out.push_back(worldBox(image, "button tag " + n["tag"].asString()));
        } else if (cls == "GameScene") {
            for (const Json::Value& child : n["children"]) {
                const bool touchArea = child["class"] == "ColorRect" && child["size"][0].asFloat() == 210;
                if (touchArea) out.push_back(worldBox(child, "tray touch area"));
                if (child["class"] != "Block") continue;
                visitShown(child, [&](const Json::Value& image) {
                    if (image["class"] == "Sprite") out.push_back(worldBox(image, "tray piece square"));
                });
            }
        }
    });
    std::erase_if(out, [](const Box& b) { return b.coversGameArea() || b.w <= 0 || b.h <= 0; });
    return out;
}

struct Screen {
    const char* dump;
    std::vector<std::string> ads; // areas that must show
};

// Loads each dump, checks its ads are up and cover nothing the player touches.
void expectNothingCovered(const AppRunner& app, const std::vector<Screen>& screens)
{
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.dump);
        const auto tree = DumpTree::load(app.path(screen.dump));
        ASSERT_TRUE(tree);
        const std::vector<Box> ads = adAreas(*tree);
        std::vector<std::string> shown;
        for (const Box& ad : ads) shown.push_back(ad.what);
        EXPECT_EQ(shown, screen.ads);
        const std::vector<Box> targets = touchTargets(*tree);
        if (!screen.ads.empty()) {
            EXPECT_FALSE(targets.empty()) << "nothing to touch was found";
        }
        for (const Box& ad : ads)
            for (const Box& target : targets)
                EXPECT_FALSE(ad.overlaps(target)) << ad.what << " covers " << target.what << " at " << target.x << ","
                                                  << target.y << " " << target.w << "x" << target.h;
    }
}

const char* const kBanner = "host_ad_banner";
const char* const kRectangle = "host_ad_popup";
const char* const kQuitAd = "host_ad_quit";

} // namespace

using AdCoverage = ReturningPlayer;

// The map's quit popup, a stage and a classic game with their pause popup and its question.
TEST_F(AdCoverage, MenusStageAndClassicWithTheirPopups)
{
    // Past the first lessons, so stage 2 plays without a guided step.
    auto profile = SavedProfile::read(app.dataFile("player"));
    ASSERT_TRUE(profile);
    (*profile)["clear_level"] = 3;
    ASSERT_TRUE(SavedProfile::write(app.dataFile("player"), *profile));
    const std::string script = "wait 4\n"
                               "key back\nwait 1\ndump quit.json\n"
                               "key back\nwait 1\ndump quit_closed.json\n"
                               "tap 223 255\nwait 2\ndump stage.json\n"
                               "tap 660 1085\nwait 1\ndump stage_pause.json\n"
                               "tap 360 410\nwait 1\ndump stage_question.json\n"
                               "key back\nwait 1\nkey back\nwait 1\ndump stage_resumed.json\n"
                               "tap 660 1085\nwait 1\ntap 360 410\nwait 1\ntap 520 250\nwait 2\n"
                               "tap 290 60\nwait 1.5\ndump classic.json\n"
                               "tap 660 1085\nwait 1\ndump classic_pause.json\n";
    ASSERT_EQ(app.run(script).exitCode, 0);
    expectNothingCovered(app, {
                                  {"quit.json", {kQuitAd}},
                                  {"quit_closed.json", {}},
                                  {"stage.json", {kBanner}},
                                  {"stage_pause.json", {kRectangle}},
                                  {"stage_question.json", {kRectangle}},
                                  {"stage_resumed.json", {kBanner}},
                                  {"classic.json", {kBanner}},
                                  {"classic_pause.json", {kRectangle}},
                              });
}

// A versus match and its results, whose board-view button sits at the bottom edge.
TEST_F(AdCoverage, VersusAndItsResults)
{
    const std::string script =
        AppRunner::script("open_versus.txt") + "dump versus.json\nwait 62\ndump versus_results.json\n";
    ASSERT_EQ(app.run(script).exitCode, 0);
    expectNothingCovered(app, {
                                  {"versus.json", {kBanner}},
                                  {"versus_results.json", {kBanner}},
                              });
}
