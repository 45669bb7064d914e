#pragma once
#include <json/json.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Questions the soak asks of a scene dump: what is on screen and where its buttons are.
// Only nodes visible down from the root count. Plain functions over the dump's JSON.
namespace screen {

struct Point {
    float x = 0, y = 0;
};

struct ButtonSpot {
    int tag = -1;
    std::string image; // the first image it draws
    Point at;
};

// Class names of visible nodes.
std::set<std::string> visibleClasses(const Json::Value& root);
// The first visible node of a class, or null.
const Json::Value* findVisible(const Json::Value& root, const std::string& className);
// Visible buttons (any class named "...Button") under `scope`, with where a tap hits them.
std::vector<ButtonSpot> buttons(const Json::Value& scope);
std::optional<Point> buttonWithImage(const Json::Value& scope, const std::string& image);
std::optional<Point> buttonWithTag(const Json::Value& scope, int tag);
// Visible sprites drawing this image, as their centres.
std::vector<Point> spritesWithImage(const Json::Value& scope, const std::string& image);

} // namespace screen
