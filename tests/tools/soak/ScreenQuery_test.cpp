/*
 * Parses one hand-written scene dump and runs the screen query functions over it. The tree holds
 * one button that can be pressed, one inside a hidden popup and one below the 1280 high screen, so
 * a query that ignores visibility or bounds gives a wrong result. Sprite lookup follows a looser
 * rule than button lookup.
 */
#include "tools/soak/ScreenQuery.h"
#include <gtest/gtest.h>

namespace {

// A scene with a shown popup (OK button), a hidden panel whose button must not count, and a
// button scrolled off the screen.
const char* const kScreen = R"({
  "class": "Scene", "tag": -1, "visible": true, "world": [0, 0, 720, 1280], "children": [
    {"class": "ShopPopup", "tag": -1, "visible": true, "world": [0, 0, 720, 1280], "children": [
      {"class": "Button", "tag": 33, "visible": true, "world": [360, 385, 0, 0], "children": [
        {"class": "Sprite", "tag": -1, "visible": true, "image": "res/popup/ok.webp", "world": [300, 355, 120, 60]}]}]},
    {"class": "SettingPopup", "tag": -1, "visible": false, "world": [0, 0, 720, 1280], "children": [
      {"class": "Button", "tag": 4, "visible": true, "world": [100, 100, 0, 0], "children": [
        {"class": "Sprite", "tag": -1, "visible": true, "image": "res/popup/no.webp", "world": [80, 80, 40, 40]}]}]},
    {"class": "StageButton", "tag": 7, "visible": true, "world": [83, 1571, 0, 0], "children": [
      {"class": "Sprite", "tag": -1, "visible": true, "image": "res/main_menu/stage_unlock.webp", "world": [40, 1530, 86, 82]}]}
  ]})";

Json::Value parse(const char* text)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // EXPECT does not stop on a parse error: the parser's message is printed and the later checks
    // run on whatever root holds.
    EXPECT_TRUE(reader->parse(text, text + std::strlen(text), &root, &errors)) << errors;
    return root;
}

} // namespace

TEST(ScreenQuery, OnlyShownNodesCountAndButtonsAreHitOnTheirImage)
{
    const Json::Value root = parse(kScreen);
    const std::set<std::string> classes = screen::visibleClasses(root);
    EXPECT_TRUE(classes.count("ShopPopup"));
    EXPECT_FALSE(classes.count("SettingPopup"));
    EXPECT_NE(screen::findVisible(root, "ShopPopup"), nullptr);
    EXPECT_EQ(screen::findVisible(root, "SettingPopup"), nullptr);

    const std::vector<screen::ButtonSpot> spots = screen::buttons(root);
    // ASSERT stops the test here, since spots[0] below must exist. The stage button drops out
    // because its image starts at y 1530, past the height of 1280.
    ASSERT_EQ(spots.size(), 1u) << "the hidden panel's and the off-screen buttons do not count";
    EXPECT_EQ(spots[0].tag, 33);
    EXPECT_EQ(spots[0].image, "res/popup/ok.webp");
    // The image covers x 300 to 420 and y 355 to 415, so its centre is (360, 385).
    EXPECT_FLOAT_EQ(spots[0].at.x, 360);
    EXPECT_FLOAT_EQ(spots[0].at.y, 385);

    EXPECT_TRUE(screen::buttonWithImage(root, "res/popup/ok.webp"));
    EXPECT_FALSE(screen::buttonWithImage(root, "res/popup/no.webp"));
    // Button 4 is visible itself; its hidden parent is what rules it out.
    EXPECT_FALSE(screen::buttonWithTag(root, 4));
    // Sprites are found wherever they are, on the screen or not.
    EXPECT_EQ(screen::spritesWithImage(root, "res/main_menu/stage_unlock.webp").size(), 1u);
}
