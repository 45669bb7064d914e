#pragma once
#include <array>
#include <functional>
#include <json/json.h>
#include <optional>
#include <string>
#include <vector>

// One square of the board as drawn: empty, or the image of the piece that fills it.
using BoardImage = std::array<std::string, 64>; // index col * 8 + row, "" when empty

// A tray piece read from the drawing: its squares relative to its first cell (board units) and
// where that first cell sits inside the piece at full size, which is what a drop aims with.
struct TrayPiece {
    int slot = 0;
    float homeX = 0, homeY = 0;
    float anchorX = 0, anchorY = 0;
    std::vector<std::array<int, 2>> offsets;
    bool operator==(const TrayPiece&) const = default;
};

// DumpTree: a scene dump written by the program's "dump" command, with the queries the runs
// need. Owns the parsed document.
class DumpTree {
public:
    static std::optional<DumpTree> load(const std::string& path);

    std::vector<const Json::Value*> findAll(const std::string& className) const;
    const Json::Value* find(const std::string& className) const;
    bool has(const std::string& className) const { return find(className) != nullptr; }
    // The first node of this name, depth first; null when none.
    const Json::Value* findNamed(const std::string& name) const;
    // Nodes drawing this image, visible or not.
    std::vector<const Json::Value*> withImage(const std::string& image) const;
    // How many of those are visible themselves.
    int visibleCount(const std::string& image) const;

    BoardImage board() const;
    // Squares showing the tutorial's guide (where its first piece must go); col * 8 + row.
    std::array<bool, 64> guideSquares() const;
    const Json::Value& root() const { return _root; }
    // The three tray slots; empty for a slot whose piece was used.
    std::array<std::optional<TrayPiece>, 3> tray() const;

    // A number drawn with digit images ("..._top7.webp"), read left to right; -1 when none.
    static int digits(const Json::Value& numberNode);
    // The digit number drawn nearest to the design point (x, y), within 60 units.
    int numberAt(float x, float y) const;

private:
    explicit DumpTree(Json::Value root) : _root(std::move(root)) {}
    void forEachSquare(const std::function<void(size_t, const Json::Value&)>& f) const;
    Json::Value _root;
};
