/*
 * Turns a stage number into a board in two steps. plan fixes what comes from the seed: mission
 * kind, motif, symmetry, colours and salt. build adds what the tightness decides, so one plan can
 * be rebuilt at many settings and keep its picture. Inside build the picture is turned, split into
 * orbits, thinned and written to the board, and only then are colour targets set, because they
 * count the blocks that survived. Tutorial stages leave build at its first test and are drawn by
 * hand.
 */
#include "tools/levelgen/LevelDesigner.h"

#include "gameplay/data/BlockLevelData.h"
#include "tools/levelgen/DataTables.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/Motifs.h"
#include "tools/levelgen/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tess::levelgen {
namespace {

using rules::LevelFile;
using rules::LevelRecord;

// Folds b into a and finishes with the splitmix64 steps; unsigned wraparound is intended and the
// argument order matters. The seeded choices below all rest on it, so changing a constant changes
// the generated levels.
uint64_t mix(uint64_t a, uint64_t b) noexcept
{
    uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Colour 3 becomes 300; build gets the colour back with value / 100.
constexpr int32_t colourBlock(int32_t colour) noexcept { return colour * 100; }

// Overwrites whatever the square held. Several tutorial boards rely on this and lay special
// squares over a filled area, so the order of their calls matters.
void put(LevelFile& level, int x, int y, int32_t value, int32_t life)
{
    level.board[static_cast<std::size_t>(rules::Board::index(x, y))] = LevelRecord{value, life};
}

// Rings around the centre: 0 for the middle 2 x 2 .. 3 for the border.
int ring(int x, int y) noexcept { return std::max(std::abs(2 * x - 7), std::abs(2 * y - 7)) / 2; }

// The symmetries that leave the picture as it is, and the orbits they make of the squares.
std::vector<std::vector<int>> orbitsOf(const Picture& picture)
{
    // Symmetry 0 leaves the picture alone, so the group is never empty and an orbit starts with
    // its own lowest square. A picture without symmetry falls into 64 orbits of one square.
    std::vector<int> group;
    for (int s = 0; s < 8; ++s)
        if (transformPicture(picture, s) == picture) group.push_back(s);
    std::vector<std::vector<int>> orbits;
    std::array<bool, 64> seen{};
    for (int i = 0; i < 64; ++i) {
        if (seen[static_cast<std::size_t>(i)]) continue;
        std::vector<int> orbit;
        for (int s : group) {
            const auto [x, y] = transformSquare(i / 8, i % 8, s);
            const int j = x * 8 + y;
            // Two symmetries can send a square to the same place, so the test keeps each square in
            // exactly one orbit.
            if (!seen[static_cast<std::size_t>(j)]) {
                seen[static_cast<std::size_t>(j)] = true;
                orbit.push_back(j);
            }
        }
        orbits.push_back(std::move(orbit));
    }
    return orbits;
}

// All three schemes keep the symmetry: rings and a single colour by nature, the third by giving a
// whole orbit one colour. Ring 3 wraps round, so the border shares the colour of the centre.
int32_t blockColour(const LevelPlan& plan, int x, int y, int orbitIndex) noexcept
{
    switch (plan.colourScheme) {
    case 0: return plan.palette[static_cast<std::size_t>(ring(x, y) % 3)];
    case 1: return plan.palette[0];
    default: return plan.palette[static_cast<std::size_t>(mix(plan.salt, static_cast<uint64_t>(orbitIndex)) % 3)];
    }
}

int32_t missionKind(uint64_t seed, int stage) noexcept
{
    // Each run of four stages holds the four kinds in a seeded order; early stages keep to the
    // kinds their tutorials have taught.
    constexpr std::array<int32_t, 4> kKinds{rules::MISSION_SCORE, rules::MISSION_STONE, rules::MISSION_TILE,
                                            rules::MISSION_COLOR};
    std::array<int32_t, 4> order = kKinds;
    uint64_t h = mix(seed, static_cast<uint64_t>((stage - 1) / 4) + 0x51A6E);
    // A Fisher-Yates shuffle that divides h after each swap to get a fresh remainder. Stage 10
    // falls in run 2 at position 1.
    for (std::size_t i = 3; i > 0; --i) std::swap(order[i], order[static_cast<std::size_t>(h % (i + 1))]), h /= 7;
    int32_t kind = order[static_cast<std::size_t>((stage - 1) % 4)];
    // The replacement comes after the shuffle, so an early run can hold one kind twice and lack
    // another.
    if (stage < 7 && kind == rules::MISSION_TILE) kind = rules::MISSION_STONE;
    if (stage < 16 && kind == rules::MISSION_COLOR) kind = rules::MISSION_SCORE;
    return kind;
}

// Gives a at t = 0 and b at t = 1; halves round away from zero.
int lerpInt(double a, double b, double t) noexcept { return static_cast<int>(std::lround(a + (b - a) * t)); }

} // namespace

uint32_t dealableColours(int32_t pieceLevel)
{
    rules::Dealer dealer;
    rules::loadBlockLevelInfo(blockLevelTableText(), pieceLevel, dealer);
    uint32_t mask = 0;
    // A shape id such as 300 sets bit 3, which is what the tests with 1u << colour expect.
    for (int32_t id : dealer.dealList()) mask |= 1u << (id / 100);
    return mask;
}

LevelPlan LevelDesigner::plan(int stage, int alternative) const
{
    LevelPlan p;
    p.stage = stage;
    // Taken from seed and stage alone, so a retry with another alternative keeps the mission kind.
    p.missionType = missionKind(_seed, stage);
    const uint64_t h = mix(mix(_seed, static_cast<uint64_t>(stage)), static_cast<uint64_t>(alternative));
    const int motifs = static_cast<int>(motifLibrary().size());
    // The motif library must not be empty, or this remainder divides by zero.
    p.motif = static_cast<int>(h % static_cast<uint64_t>(motifs));
    p.symmetry = static_cast<int>((h >> 8) % 8);
    p.colourScheme = static_cast<int>((h >> 12) % 3);
    // Three distinct colours, then an accent different from them.
    std::array<int32_t, 8> colours{1, 2, 3, 4, 5, 6, 7, 8};
    uint64_t r = h >> 16;
    for (std::size_t i = 7; i > 0; --i) std::swap(colours[i], colours[static_cast<std::size_t>(r % (i + 1))]), r /= 5;
    p.palette = {colours[0], colours[1], colours[2]};
    // A colour mission's accent is one the deal can also place, so its target can grow past the
    // board's own squares.
    const uint32_t dealable = dealableColours(pieceLevelFor(stage));
    p.accent = colours[3];
    // Searching from index 3 keeps the accent out of the palette. If the deal can place none of
    // these colours, colours[3] stays, and build then asks for no more than the board holds.
    for (std::size_t i = 3; i < 8; ++i)
        if (dealable & (1u << colours[i])) {
            p.accent = colours[i];
            break;
        }
    p.salt = mix(h, 0xC0105);
    return p;
}

LevelFile LevelDesigner::build(const LevelPlan& plan, double t) const
{
    if (findTutorial(plan.stage)) return buildTutorial(plan.stage);
    t = std::clamp(t, 0.0, 1.0);
    const double d = difficulty(plan.stage);
    Picture picture = transformPicture(toPicture(motifLibrary()[static_cast<std::size_t>(plan.motif)]), plan.symmetry);
    // Replaced before the orbits are made, so they follow the symmetry of the picture actually
    // used.
    if (plan.stage < 120) std::replace(picture.begin(), picture.end(), 'F', '#');

    const std::vector<std::vector<int>> orbits = orbitsOf(picture);
    std::vector<int> featureOrbits;
    // The symmetries leave the picture unchanged, so all squares of an orbit show the same cell
    // and the first can speak for them.
    for (std::size_t k = 0; k < orbits.size(); ++k)
        if (picture[static_cast<std::size_t>(orbits[k][0])] == '*') featureOrbits.push_back(static_cast<int>(k));
    // Thin the features orbit by orbit, in a seeded order, so the picture keeps its symmetry.
    std::sort(featureOrbits.begin(), featureOrbits.end(), [&](int a, int b) {
        // For a fixed salt, mix is one-to-one in its second argument, so two orbits never tie and
        // the order does not depend on the sort.
        return mix(plan.salt, static_cast<uint64_t>(a)) < mix(plan.salt, static_cast<uint64_t>(b));
    });
    // The order does not depend on t, so a higher t adds features to those already kept. Five
    // orbits at t = 0.5 keep 1 + 4 * 0.5 = 3. With no feature orbits the loop below does nothing.
    const int keep = std::max(1, lerpInt(1.0, static_cast<double>(featureOrbits.size()), t));
    for (std::size_t k = static_cast<std::size_t>(keep); k < featureOrbits.size(); ++k)
        for (int i : orbits[static_cast<std::size_t>(featureOrbits[k])]) picture[static_cast<std::size_t>(i)] = '.';
    // The loosest levels also lose some of their blocks, again orbit by orbit.
    std::vector<int> blockOrbits;
    for (std::size_t k = 0; k < orbits.size(); ++k)
        if (picture[static_cast<std::size_t>(orbits[k][0])] == '#') blockOrbits.push_back(static_cast<int>(k));
    std::sort(blockOrbits.begin(), blockOrbits.end(), [&](int a, int b) {
        return mix(~plan.salt, static_cast<uint64_t>(a)) < mix(~plan.salt, static_cast<uint64_t>(b));
    });
    // Half the block orbits stay at t = 0, seven of ten at t = 0.2, and all from t = 0.5 upwards.
    const double blockShare = t >= 0.5 ? 1.0 : 0.5 + t;
    const auto keepBlocks = static_cast<std::size_t>(std::lround(blockShare * static_cast<double>(blockOrbits.size())));
    for (std::size_t k = keepBlocks; k < blockOrbits.size(); ++k)
        for (int i : orbits[static_cast<std::size_t>(blockOrbits[k])]) picture[static_cast<std::size_t>(i)] = '.';

    LevelFile level;
    level.missionType = plan.missionType;
    // The reverse of orbits, needed because the third colour scheme picks a colour by orbit
    // number.
    std::array<int, 64> orbitOf{};
    for (std::size_t k = 0; k < orbits.size(); ++k)
        for (int i : orbits[k]) orbitOf[static_cast<std::size_t>(i)] = static_cast<int>(k);
    for (int i = 0; i < 64; ++i) {
        const int x = i / 8, y = i % 8;
        switch (picture[static_cast<std::size_t>(i)]) {
        case '#':
            put(level, x, y, colourBlock(blockColour(plan, x, y, orbitOf[static_cast<std::size_t>(i)])), 1);
            break;
        case 'F': put(level, x, y, rules::kFixedBlock, 1); break;
        case '*':
            if (plan.missionType == rules::MISSION_STONE) put(level, x, y, rules::kStone, 0);
            else if (plan.missionType == rules::MISSION_TILE) put(level, x, y, rules::kTile, 0);
            else put(level, x, y, colourBlock(plan.accent), 1);
            break;
        default: break;
        }
    }

    if (plan.missionType == rules::MISSION_SCORE) {
        // The hard end rises by a tenth for each piece level below the top. At stage 100 with
        // piece level 5, t = 1 gives 720 * 1.2 = 864 and t = 0 gives 55.
        const int target =
            lerpInt(40 + 0.15 * plan.stage,
                    (400 + 3.2 * plan.stage) * (1.0 + 0.1 * (kPieceLevelCount - pieceLevelFor(plan.stage))), t);
        // Integer division drops the last digit, so 864 becomes 860; 50 is the floor.
        level.scoreTarget = std::max(50, target / 10 * 10);
    } else if (plan.missionType == rules::MISSION_COLOR) {
        // Indexed by colour 1..8, so entry 0 stays unused. The range test below keeps other values
        // from indexing past the end.
        std::array<int, 9> onBoard{};
        for (const LevelRecord& r : level.board)
            if (r.value >= 100 && r.value < 900) ++onBoard[static_cast<std::size_t>(r.value / 100)];
        const uint32_t dealable = dealableColours(pieceLevelFor(plan.stage));
        // The comparisons add as 0 or 1: d = 0.6 gives three colours. The fourth also needs the
        // two low bits of the salt clear, which holds for about one plan in four.
        const int colours = 1 + (d > 0.15) + (d > 0.5) + (d > 0.8 && (plan.salt & 3) == 0);
        std::vector<int32_t> chosen{plan.accent};
        // The accent always comes first, then palette colours the deal can place. They differ from
        // the accent, so only the fill-up loop below must look for duplicates. If the deal offers
        // too few colours, fewer are asked for.
        for (int32_t c : plan.palette)
            if (static_cast<int>(chosen.size()) < colours && (dealable & (1u << c))) chosen.push_back(c);
        for (int32_t c = 1; c <= 8 && static_cast<int>(chosen.size()) < colours; ++c)
            if ((dealable & (1u << c)) && std::find(chosen.begin(), chosen.end(), c) == chosen.end())
                chosen.push_back(c);
        for (int32_t c : chosen) {
            const int board = onBoard[static_cast<std::size_t>(c)];
            // A colour the deal cannot place can only be asked for as often as the board has it.
            const int extra = (dealable & (1u << c)) ? lerpInt(1, 8 + 26 * d, t) : 0;
            // At d = 0.5 the extra runs from 1 at t = 0 to 21 at t = 1, so six blocks on the board
            // give a target between 7 and 27.
            level.colorTargets[static_cast<std::size_t>(c - 1)] = board + extra;
        }
    }
    return level;
}

// A stage without a case here comes back as a default LevelFile.
LevelFile LevelDesigner::buildTutorial(int stage)
{
    LevelFile level;
    // Fills rows y0 and y1, leaving columns gapFrom..gapTo open, both ends included. A gap two
    // wide in neighbouring rows takes exactly a 2 x 2.
    const auto fillRowsExcept = [&level](int y0, int y1, int gapFrom, int gapTo, int32_t c0, int32_t c1) {
        for (int x = 0; x < 8; ++x) {
            if (x >= gapFrom && x <= gapTo) continue;
            put(level, x, y0, colourBlock(c0), 1);
            put(level, x, y1, colourBlock(c1), 1);
        }
    };
    switch (stage) {
    case 1: // placing: the guided 2 x 2 completes the two rows it lands in
        level.missionType = rules::MISSION_SCORE;
        level.scoreTarget = 150;
        fillRowsExcept(3, 4, 0, 1, 5, 4);
        break;
    case 4: // stones: the guided drop completes rows 3 and 4 and breaks the four stones in them
        level.missionType = rules::MISSION_STONE;
        fillRowsExcept(3, 4, 3, 4, 1, 2);
        // Replaces the end blocks just laid by fillRowsExcept, so it must follow that call.
        for (int x : {0, 7})
            for (int y : {3, 4}) put(level, x, y, rules::kStone, 1);
        // These two stones lie outside rows 3 and 4, so completing those rows does not reach them.
        put(level, 3, 7, rules::kStone, 1);
        put(level, 4, 0, rules::kStone, 1);
        break;
    case 7: // tiles: the guided drop covers four tiles and clears them with rows 4 and 5
        level.missionType = rules::MISSION_TILE;
        fillRowsExcept(4, 5, 3, 4, 3, 6);
        // The tiles follow the guide squares, but the gap above is fixed at columns 3..4 of rows 4
        // and 5; move the two together.
        for (const rules::BoardIndex& g : findTutorial(7)->guide) put(level, g.x, g.y, rules::kTile, 1);
        put(level, 1, 1, rules::kTile, 1);
        put(level, 6, 1, rules::kTile, 1);
        break;
    case 13: // clear item: coloured blocks leave no room for a 2 x 2 until the item removes them
        level.missionType = rules::MISSION_STONE;
        // The squares left open have x and y in {1, 4, 7}: nine single holes, no two adjacent.
        // Colours run 1, 3, 5, 7 from the centre outwards.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (!(x % 3 == 1 && y % 3 == 1)) put(level, x, y, colourBlock(1 + ring(x, y) * 2), 1);
        // Laid over coloured blocks, these stones stay when the clear item empties the squares
        // around them.
        for (int x : {2, 5})
            for (int y : {2, 5}) put(level, x, y, rules::kStone, 2);
        break;
    case 14: // delete item: a cross of stones through (4, 4) falls to one delete there
        level.missionType = rules::MISSION_STONE;
        for (int k = 1; k <= 6; ++k) {
            put(level, kDeleteTarget.x, k, rules::kStone, 1);
            put(level, k, kDeleteTarget.y, rules::kStone, 1);
        }
        // The loop has already put a stone of life 1 here twice; this must come after it to leave
        // life 2.
        put(level, kDeleteTarget.x, kDeleteTarget.y, rules::kStone, 2);
        // Coloured ends complete the cross, so its row and column are filled from edge to edge.
        for (int k : {0, 7}) {
            put(level, kDeleteTarget.x, k, colourBlock(7), 1);
            put(level, k, kDeleteTarget.y, colourBlock(7), 1);
        }
        // Four more stones, off both arms of the cross.
        for (int x : {1, 6})
            for (int y : {1, 6}) put(level, x, y, rules::kStone, 1);
        break;
    case 15: // shuffle item: four stones leave no 3 x 3 room, so the dealt 3 x 3s must go
        level.missionType = rules::MISSION_STONE;
        // Any three neighbouring columns or rows out of eight include 2 or 5, so every 3 x 3
        // placement would cover one of these stones.
        for (int x : {2, 5})
            for (int y : {2, 5}) put(level, x, y, rules::kStone, 1);
        for (int x : {0, 7})
            for (int y : {0, 7}) put(level, x, y, colourBlock(8), 1);
        break;
    default: break;
    }
    return level;
}

} // namespace tess::levelgen
