/*
 * Searches a JSON tree of screen nodes for classes, buttons and images, and gives the points where
 * they lie. The queries share one depth-first walk that skips hidden subtrees, so results come in
 * tree order and parents come before children. Positions are read from each node's world rectangle
 * as they stand, without adding the parent's.
 */
#include "tools/soak/ScreenQuery.h"
#include <functional>

namespace screen {
namespace {

// Visits visible nodes only: a hidden node hides its subtree.
void visitVisible(const Json::Value& node, const std::function<void(const Json::Value&)>& f)
{
    // JsonCpp reads a missing key as null and null as false, so a node without the flag counts as
    // hidden.
    if (!node.isObject() || !node["visible"].asBool()) return;
    f(node);
    for (const Json::Value& child : node["children"]) visitVisible(child, f);
}

// The rectangle is x, y, width, height: 100, 200, 80, 40 gives the point 140, 220.
Point centre(const Json::Value& node)
{
    const Json::Value& w = node["world"];
    return {w[0].asFloat() + w[2].asFloat() / 2, w[1].asFloat() + w[3].asFloat() / 2};
}

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first, because the subtraction would wrap for a longer tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool onScreen(Point p) { return p.x >= 0 && p.x <= 720 && p.y >= 0 && p.y <= 1280; }

} // namespace

std::set<std::string> visibleClasses(const Json::Value& root)
{
    std::set<std::string> out;
    visitVisible(root, [&](const Json::Value& n) { out.insert(n["class"].asString()); });
    return out;
}

// The result points into root, so it lasts only while that tree is alive and unchanged; null means
// no match.
const Json::Value* findVisible(const Json::Value& root, const std::string& className)
{
    const Json::Value* found = nullptr;
    visitVisible(root, [&](const Json::Value& n) {
        if (!found && n["class"].asString() == className) found = &n;
    });
    return found;
}

std::vector<ButtonSpot> buttons(const Json::Value& scope)
{
    std::vector<ButtonSpot> out;
    visitVisible(scope, [&](const Json::Value& n) {
        if (!endsWith(n["class"].asString(), "Button")) return;
        ButtonSpot spot{n["tag"].asInt(), "", centre(n)};
        // A button's own size is often zero: it is hit where the image it draws lies.
        for (const Json::Value& child : n["children"]) {
            if (child["visible"].asBool() && !child["image"].asString().empty()) {
                spot.image = child["image"].asString();
                spot.at = centre(child);
                break;
            }
        }
        // Tested after the image's centre may have replaced the button's own, so the point
        // actually returned is what counts.
        if (onScreen(spot.at)) out.push_back(spot);
    });
    return out;
}

std::optional<Point> buttonWithImage(const Json::Value& scope, const std::string& image)
{
    for (const ButtonSpot& b : buttons(scope))
        if (b.image == image) return b.at;
    return std::nullopt;
}

std::optional<Point> buttonWithTag(const Json::Value& scope, int tag)
{
    for (const ButtonSpot& b : buttons(scope))
        if (b.tag == tag) return b.at;
    return std::nullopt;
}

// Unlike buttons, this takes nodes of any class and keeps points outside the screen.
std::vector<Point> spritesWithImage(const Json::Value& scope, const std::string& image)
{
    std::vector<Point> out;
    visitVisible(scope, [&](const Json::Value& n) {
        if (n["image"].asString() == image) out.push_back(centre(n));
    });
    return out;
}

} // namespace screen
