#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include "AppRunner.h"
#include "tools/automation/DumpTree.h"

namespace {

const char* const kHandImage = "res/tutorial_cursor.webp";
const char* const kStoneImage = "res/block/20.webp";
const char* const kTileImage = "res/block/30.webp";
// The hand's loop: still at the tray until 0.25 s, then at the drop's end from 2 s to 4 s.
const char* const kProbe = "dump start.json\nwait 2.3\ndump end.json\n";

struct Point {
    float x = 0, y = 0;
};

const Json::Value* popupOf(const DumpTree& tree) { return tree.find("TutorialPopup"); }

// Calls f on every node under `node`, itself first.
template <typename F>
void visit(const Json::Value& node, F&& f)
{
    f(node);
    for (const Json::Value& child : node["children"]) visit(child, f);
}

// Where the hand's fingertip points (the image's anchor: 0.4 across, its top edge).
std::optional<Point> fingertip(const DumpTree& tree)
{
    const Json::Value* popup = popupOf(tree);
    if (!popup) return std::nullopt;
    std::optional<Point> tip;
    visit(*popup, [&](const Json::Value& n) {
        if (n["image"] != kHandImage || !n["visible"].asBool()) return;
        const Json::Value& w = n["world"];
        tip = Point{w[0].asFloat() + 0.4f * w[2].asFloat(), w[1].asFloat() + w[3].asFloat()};
    });
    return tip;
}

// The centre of the item button the lesson blinks.
std::optional<Point> blinkingItem(const DumpTree& tree)
{
    const Json::Value* popup = popupOf(tree);
    if (!popup) return std::nullopt;
    std::optional<Point> at;
    visit(*popup, [&](const Json::Value& n) {
        if (n["class"] != "Button") return;
        const Json::Value& w = n["world"];
        at = Point{w[0].asFloat() + w[2].asFloat() / 2, w[1].asFloat() + w[3].asFloat() / 2};
    });
    return at;
}

int filledSquares(const DumpTree& tree)
{
    const BoardImage board = tree.board();
    return static_cast<int>(std::count_if(board.begin(), board.end(), [](const std::string& s) { return !s.empty(); }));
}

int squaresOf(const DumpTree& tree, const std::string& image)
{
    const BoardImage board = tree.board();
    return static_cast<int>(std::count(board.begin(), board.end(), image));
}

std::string point(Point p)
{
    std::ostringstream text;
    text << p.x << ' ' << p.y;
    return text.str();
}

// Runs a stage opened directly, its clock and deal fixed, so every run repeats the last.
class TutorialLessons : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (HasFailure()) {
            app.keep();
            std::cout << "runs kept in " << app.path("") << '\n';
        }
    }
    std::optional<DumpTree> runStage(int stage, const std::string& script, const std::string& dump)
    {
        if (app.run(script, AppRunner::kDay1, {"--stage", std::to_string(stage)}).exitCode != 0) return std::nullopt;
        return DumpTree::load(app.path(dump));
    }
    // The drag the hand shows: from where it picks up to where it lets go, read from the
    // screen that shows it after `before`.
    std::string handDrag(int stage, const std::string& before)
    {
        const auto start = runStage(stage, before + kProbe, "start.json");
        const auto end = DumpTree::load(app.path("end.json"));
        if (!start || !end) return "";
        const auto from = fingertip(*start), to = fingertip(*end);
        if (!from || !to) return "";
        return "drag " + point(*from) + " " + point(*to) + " 0.6\nwait 1.5\n";
    }
    std::string itemTap(int stage)
    {
        const auto shown = runStage(stage, "dump start.json\n", "start.json");
        const auto at = shown ? blinkingItem(*shown) : std::nullopt;
        return at ? "tap " + point(*at) + "\n" : "";
    }

    AppRunner app;
};

// A copied drop lands where the lesson's squares glow and its lines clear: fewer squares are
// filled after it than before (a drop two rows too high adds its four and clears nothing).
TEST_F(TutorialLessons, FollowingThePlacementHandCompletesTheLesson)
{
    struct Case {
        int stage;
        const char* clears; // the squares the lesson is about, "" for plain lines
    };
    for (const Case c : {Case{1, ""}, Case{4, kStoneImage}, Case{7, kTileImage}}) {
        SCOPED_TRACE(c.stage);
        const std::string drag = handDrag(c.stage, "");
        ASSERT_FALSE(drag.empty()) << "no hand to follow";
        const auto before = DumpTree::load(app.path("start.json"));
        const auto after = runStage(c.stage, drag + "dump after.json\n", "after.json");
        ASSERT_TRUE(before && after);
        EXPECT_FALSE(after->has("TutorialPopup")) << "the lesson's step is over";
        const std::array<bool, 64> guide = before->guideSquares();
        ASSERT_TRUE(std::count(guide.begin(), guide.end(), true) > 0);
        EXPECT_LT(filledSquares(*after), filledSquares(*before)) << "lines cleared";
        if (*c.clears) {
            EXPECT_LT(squaresOf(*after, c.clears), squaresOf(*before, c.clears)) << c.clears;
        }
    }
}

// Tapping the blinking item does what the line says: the bomb empties the coloured squares,
// the cross (dragged as its second page's hand shows) breaks stones, the shuffle deals anew.
TEST_F(TutorialLessons, FollowingTheItemLessonsCompletesThem)
{
    {
        SCOPED_TRACE(13);
        const std::string tap = itemTap(13);
        ASSERT_FALSE(tap.empty());
        const auto before = DumpTree::load(app.path("start.json"));
        const auto after = runStage(13, tap + "wait 1.5\ndump after.json\n", "after.json");
        ASSERT_TRUE(before && after);
        EXPECT_FALSE(after->has("TutorialPopup"));
        EXPECT_EQ(filledSquares(*after), squaresOf(*before, kStoneImage)) << "only stones are left";
    }
    {
        SCOPED_TRACE(14);
        const std::string tap = itemTap(14);
        ASSERT_FALSE(tap.empty());
        const auto before = DumpTree::load(app.path("start.json"));
        const std::string drag = handDrag(14, tap);
        ASSERT_FALSE(drag.empty()) << "no hand on the cross page";
        const auto after = runStage(14, tap + drag + "dump after.json\n", "after.json");
        ASSERT_TRUE(before && after);
        EXPECT_FALSE(after->has("TutorialPopup"));
        EXPECT_LT(squaresOf(*after, kStoneImage), squaresOf(*before, kStoneImage));
    }
    {
        SCOPED_TRACE(15);
        const std::string tap = itemTap(15);
        ASSERT_FALSE(tap.empty());
        const auto before = DumpTree::load(app.path("start.json"));
        const auto after = runStage(15, tap + "wait 1.5\ndump after.json\n", "after.json");
        ASSERT_TRUE(before && after);
        EXPECT_FALSE(after->has("TutorialPopup"));
        EXPECT_NE(after->tray(), before->tray()) << "a new deal";
    }
}

} // namespace
