#include "tools/automation/DumpTree.h"
#include <gtest/gtest.h>
#include "engine/io/TempDir.h"

namespace {

// Three squares of a board: one with the guide on it, one with the guide on its tile image
// (as on tile stages), one with a hidden guide.
const char* const kBoard = R"({"class": "Scene", "visible": true, "children": [
  {"class": "Sprite", "image": "res/board/board.webp", "visible": true, "children": [
    {"class": "Cell", "position": [41, 41], "visible": true, "children": [
      {"class": "Sprite", "name": "tutorialGuide", "visible": true, "image": "res/block/06.webp"}]},
    {"class": "Cell", "position": [123, 287], "visible": true, "children": [
      {"class": "Sprite", "visible": true, "image": "res/block/08.webp", "children": [
        {"class": "Sprite", "name": "tutorialGuide", "visible": true, "image": "res/block/06.webp"}]}]},
    {"class": "Cell", "position": [615, 615], "visible": true, "children": [
      {"class": "Sprite", "name": "tutorialGuide", "visible": false, "image": "res/block/06.webp"}]}]}]})";

} // namespace

TEST(DumpTree, GuideSquaresOnTheSquareOrOnItsImage)
{
    const TempDir dir;
    const auto tree = DumpTree::load(dir.write("guides.json", kBoard));
    ASSERT_TRUE(tree);
    const std::array<bool, 64> guides = tree->guideSquares();
    std::array<bool, 64> expected{};
    expected[0 * 8 + 0] = true; // (41, 41): column 0, row 0
    expected[1 * 8 + 3] = true; // (123, 287): column 1, row 3
    EXPECT_EQ(guides, expected);
    // The guide is not the piece: the guided square still reads as empty, the tile as filled.
    EXPECT_EQ(tree->board()[0], "");
    EXPECT_EQ(tree->board()[1 * 8 + 3], "res/block/08.webp");
}
