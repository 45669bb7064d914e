/*
 * Answers questions about a scene dump: which nodes exist, what the board and tray show, and which
 * numbers are drawn. load() parses the JSON once, and the queries walk that tree afresh on each
 * call without changing it. The board queries share forEachSquare(), which turns cell positions
 * into indices; the tray is read from the scene's blocks and numbers from their digit images. Node
 * pointers handed out point into the tree, so the DumpTree must outlive them.
 */
#include "tools/automation/DumpTree.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

namespace {

// Side of a board square in the dump's position units, so cell middles lie at 41, 123, 205 and so
// on.
constexpr float kSquare = 82;
const char* const kBoardImage = "res/board/board.webp";

// Visits a node before its children, which gives the searches their depth-first order. A node
// without "children" yields a null value with nothing to iterate, and that ends the recursion.
void visit(const Json::Value& node, const std::function<void(const Json::Value&)>& f)
{
    f(node);
    for (const Json::Value& child : node["children"]) visit(child, f);
}

// Position within the parent; numbers are located by "world" instead, which can be compared across
// parents.
float x(const Json::Value& n) { return n["position"][0].asFloat(); }
float y(const Json::Value& n) { return n["position"][1].asFloat(); }
bool isClass(const Json::Value& n, const char* name) { return n["class"].asString() == name; }

// The piece image a square shows: a visible block sprite that is not the tutorial's guide.
std::string squareImage(const Json::Value& cell)
{
    // The first matching child decides, and an empty string stands for an empty square. Only the
    // child's own visible flag is read, not those of its ancestors.
    for (const Json::Value& child : cell["children"]) {
        const std::string image = child["image"].asString();
        if (child["visible"].asBool() && image.rfind("res/block/", 0) == 0 &&
            child["name"].asString() != "tutorialGuide")
            return image;
    }
    return "";
}

// Rounds to the nearest index, since a plain cast would turn 2.999 into 2.
int toIndex(float v) { return static_cast<int>(std::lround(v)); }

} // namespace

// Gives nullopt both when the file cannot be opened and when it is not valid JSON.
std::optional<DumpTree> DumpTree::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors)) return std::nullopt;
    return DumpTree(std::move(root));
}

std::vector<const Json::Value*> DumpTree::findAll(const std::string& className) const
{
    std::vector<const Json::Value*> out;
    visit(_root, [&](const Json::Value& n) {
        if (n["class"].asString() == className) out.push_back(&n);
    });
    return out;
}

const Json::Value* DumpTree::find(const std::string& className) const
{
    const auto all = findAll(className);
    return all.empty() ? nullptr : all.front();
}

const Json::Value* DumpTree::findNamed(const std::string& name) const
{
    const Json::Value* found = nullptr;
    visit(_root, [&](const Json::Value& n) {
        // The walk cannot stop early, so the check on found keeps a later node of the same name
        // from replacing the first.
        if (!found && n["name"].asString() == name) found = &n;
    });
    return found;
}

std::vector<const Json::Value*> DumpTree::withImage(const std::string& image) const
{
    std::vector<const Json::Value*> out;
    visit(_root, [&](const Json::Value& n) {
        if (n["image"].asString() == image) out.push_back(&n);
    });
    return out;
}

int DumpTree::visibleCount(const std::string& image) const
{
    int count = 0;
    for (const Json::Value* node : withImage(image)) count += (*node)["visible"].asBool();
    return count;
}

// Calls f(index, cell) for each square of the drawn board.
void DumpTree::forEachSquare(const std::function<void(size_t, const Json::Value&)>& f) const
{
    for (const Json::Value* boardSprite : withImage(kBoardImage)) {
        for (const Json::Value& cell : (*boardSprite)["children"]) {
            if (!isClass(cell, "Cell")) continue;
            // A cell at (205, 123) gives col (205 - 41) / 82 = 2 and row (123 - 41) / 82 = 1,
            // hence index 2 * 8 + 1 = 17.
            const int col = toIndex((x(cell) - kSquare / 2) / kSquare);
            const int row = toIndex((y(cell) - kSquare / 2) / kSquare);
            // Callers use the index on 64-element arrays unchecked, so cells off the board must be
            // dropped here.
            if (col < 0 || col > 7 || row < 0 || row > 7) continue;
            f(static_cast<size_t>(col * 8 + row), cell);
        }
    }
}

BoardImage DumpTree::board() const
{
    // Squares for which the dump has no cell stay empty strings.
    BoardImage squares{};
    forEachSquare([&](size_t i, const Json::Value& cell) { squares[i] = squareImage(cell); });
    return squares;
}

std::array<bool, 64> DumpTree::guideSquares() const
{
    std::array<bool, 64> guides{};
    // The guide sits on the square, or on the square's own image (tiles).
    forEachSquare([&](size_t i, const Json::Value& cell) {
        // Searches all levels below the cell, whereas squareImage() looks at direct children and
        // passes over the guide.
        visit(cell, [&](const Json::Value& n) {
            if (n["visible"].asBool() && n["name"].asString() == "tutorialGuide") guides[i] = true;
        });
    });
    return guides;
}

std::array<std::optional<TrayPiece>, 3> DumpTree::tray() const
{
    std::array<std::optional<TrayPiece>, 3> pieces;
    const Json::Value* scene = find("GameScene");
    if (!scene) return pieces;
    int slot = 0;
    for (const Json::Value& block : (*scene)["children"]) {
        // Slots are numbered by the order of the Block children in the scene; blocks after the
        // third are ignored.
        if (!isClass(block, "Block") || slot > 2) continue;
        TrayPiece piece;
        piece.slot = slot;
        // Home positions are worked out, not read from the dump: x is 140, 360 and 580 for slots
        // 0, 1 and 2.
        piece.homeX = 140.0f + 220.0f * static_cast<float>(slot);
        piece.homeY = 130;
        bool first = true;
        for (const Json::Value& cell : block["children"]) {
            if (!isClass(cell, "Cell") || squareImage(cell).empty()) continue;
            // The first filled cell becomes the anchor, so the first offset is {0, 0}. With the
            // anchor at x 41, a cell at x 123 in the same row gives {1, 0}.
            if (first) {
                piece.anchorX = x(cell);
                piece.anchorY = y(cell);
                first = false;
            }
            piece.offsets.push_back(
                {toIndex((x(cell) - piece.anchorX) / kSquare), toIndex((y(cell) - piece.anchorY) / kSquare)});
        }
        if (!piece.offsets.empty()) pieces[static_cast<size_t>(slot)] = piece;
        // Counts a block with no filled cells too, so a used piece leaves its slot empty and the
        // pieces after it keep their numbers.
        ++slot;
    }
    return pieces;
}

int DumpTree::digits(const Json::Value& numberNode)
{
    std::vector<std::pair<float, int>> found;
    for (const Json::Value& child : numberNode["children"]) {
        const std::string image = child["image"].asString();
        const size_t dot = image.rfind(".webp");
        // A dot at position 0 has no character before it to read.
        if (dot == std::string::npos || dot == 0) continue;
        const char c = image[dot - 1];
        if (c < '0' || c > '9') continue;
        found.emplace_back(child["world"][0].asFloat(), c - '0');
    }
    if (found.empty()) return -1;
    // Sorting by world x gives reading order whatever the order of the children. A 2 at x 30 and a
    // 1 at x 10 become 1, then 1 * 10 + 2 = 12.
    std::sort(found.begin(), found.end());
    int value = 0;
    for (const auto& [left, digit] : found) value = value * 10 + digit;
    return value;
}

int DumpTree::numberAt(float px, float py) const
{
    int best = -1;
    // Starting at the limit makes it exclusive: a node 30 and 40 units off is 50 away and counts,
    // one exactly 60 away does not. At equal distances the earlier node wins.
    float bestDistance = 60;
    for (const Json::Value* n : findAll("SpriteNumber")) {
        const float d = std::hypot((*n)["world"][0].asFloat() - px, (*n)["world"][1].asFloat() - py);
        if (d < bestDistance) {
            bestDistance = d;
            best = digits(*n);
        }
    }
    return best;
}
