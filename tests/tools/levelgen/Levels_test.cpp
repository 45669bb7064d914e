// The committed stage content (resources/res/data/*.csv and res/map/*.dat) read through the
// game's own readers, and replayed by the level validator's bot: every level well formed,
// the tutorials laid out for their lessons, none impossible.

#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/ClassicData.h"
#include "gameplay/data/StageData.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/Drand48Stream.h"
#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelRun.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/ParallelFor.h"
#include "tools/levelgen/Tutorial.h"
#include "tools/levelgen/Validation.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tess::levelgen {
namespace {

using rules::Board;

// The committed set is loaded once for the whole suite and only read after that. Each test gets
// its own board, mission and dealer from load(), so it may drop pieces and clear lines without
// affecting the others.
class CommittedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        auto loaded = LevelSet::load(std::string(TESS_SOURCE_DIR) + "/resources/res", kStageCount, error);
        ASSERT_TRUE(loaded) << error;
        _set = new LevelSet(std::move(*loaded));
    }
    static void TearDownTestSuite()
    {
        delete _set;
        _set = nullptr;
    }

    struct Loaded {
        Board board;
        rules::Mission mission;
        rules::Dealer dealer;
    };
    // Sets up a stage through the game's own loadMap. The seed fixes the random draws, so the same
    // stage and seed give the same board on every run. A failed load is recorded, but the caller
    // still receives the partly filled result.
    static Loaded load(int stage, long seed = 1)
    {
        Loaded l;
        rules::Random random = makeRandom(seed);
        EXPECT_TRUE(rules::loadMap(_set->data(stage), stage, l.board, l.mission, l.dealer, random)) << stage;
        return l;
    }

    static LevelSet* _set;
};
LevelSet* CommittedLevels::_set = nullptr;

TEST_F(CommittedLevels, TablesCoverEveryStageWithAGrowingCurve)
{
    // Each stage is compared with the one before it. Equal values pass and a drop fails; starting
    // at 1 also makes 1 the lowest value allowed for stage 1.
    int32_t lastMin = 1, lastMax = 1, lastLevel = 1;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const auto row = rules::findStageRow(_set->stageTable, stage);
        ASSERT_TRUE(row) << stage;
        EXPECT_TRUE(rules::findBlockLevelRow(_set->blockLevelTable, row->pieceLevel)) << stage;
        EXPECT_GE(row->lifeMin, lastMin) << stage;
        EXPECT_GE(row->lifeMax, lastMax) << stage;
        EXPECT_GE(row->pieceLevel, lastLevel) << stage;
        lastMin = row->lifeMin, lastMax = row->lifeMax, lastLevel = row->pieceLevel;
    }
    EXPECT_GT(lastMax, 1) << "late stages draw lives above 1";

    // The first piece level leaves out the 3 x 3 and the lines of five; the last deals all 18.
    rules::Dealer dealer;
    rules::loadStageInfo(_set->stageTable, _set->blockLevelTable, 1, nullptr, nullptr, dealer);
    // The hundreds digit of a piece id is its colour, so these four are of colours 3, 8, 8 and 7.
    for (int32_t hard : {391, 851, 852, 753}) EXPECT_FALSE(dealer.dealList().contains(hard)) << hard;
    rules::loadStageInfo(_set->stageTable, _set->blockLevelTable, kStageCount, nullptr, nullptr, dealer);
    EXPECT_EQ(dealer.dealList().size(), 18u);

    rules::ClassicTable classic;
    rules::readClassicTable(_set->classicTable, 0, classic);
    ASSERT_FALSE(classic.classicThresholds.empty());
    // Starting at 0 means that a score of zero already has a threshold to fall under. The sort
    // check lets equal neighbours pass.
    EXPECT_EQ(classic.classicThresholds.front(), 0);
    EXPECT_TRUE(std::is_sorted(classic.classicThresholds.begin(), classic.classicThresholds.end()));
}

TEST_F(CommittedLevels, EveryLevelParsesWithAReachableMission)
{
    for (int stage = 1; stage <= kStageCount; ++stage) {
        SCOPED_TRACE(stage);
        // Stages count from 1 and the vector from 0.
        const std::string& bytes = _set->levels[static_cast<std::size_t>(stage - 1)];
        ASSERT_EQ(bytes.size(), rules::kLevelFileSize);
        const auto file = rules::parseLevelFile(bytes);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->missionType == 1 || file->missionType == 2 || file->missionType == 4 ||
                    file->missionType == 8);

        // The stage number doubles as the seed, so stages do not all share one random sequence.
        const Loaded l = load(stage, stage);
        // Lives are summed, not squares: one stone with life 3 adds 3, just as it must add 3 to
        // the mission target below.
        int32_t stoneLives = 0, tileLives = 0;
        // Nine slots let colours 1 to 8 index the array directly.
        std::array<int, 9> colourSquares{};
        for (const rules::Square& s : l.board.squares()) {
            if (s.value == rules::kStone) stoneLives += s.life;
            if (s.value == rules::kTile) tileLives += s.life;
            if (s.value >= 100 && s.value < 900) ++colourSquares[static_cast<std::size_t>(s.colour())];
        }
        switch (l.mission.missionType) {
        case rules::MISSION_SCORE: EXPECT_GT(l.mission.missionTarget, 0); break;
        case rules::MISSION_STONE:
            EXPECT_GT(stoneLives, 0);
            // Equality matters both ways: a larger target could not be met from the board, and a
            // smaller one would end the stage with stones left.
            EXPECT_EQ(l.mission.missionTarget, stoneLives);
            break;
        case rules::MISSION_TILE:
            EXPECT_GT(tileLives, 0);
            EXPECT_EQ(l.mission.missionTarget, tileLives);
            break;
        case rules::MISSION_COLOR: {
            // One bit for each colour the dealer can hand out: piece 391 gives 391 / 100 = 3 and
            // sets bit 3.
            uint32_t dealt = 0;
            for (int32_t id : l.dealer.dealList()) dealt |= 1u << (id / 100);
            EXPECT_GT(l.mission.getColorMissionCount(), 0);
            for (int c = 1; c <= 8; ++c) {
                const int32_t target = l.mission.colorTargets[static_cast<std::size_t>(c - 1)];
                // A colour that is never dealt can only come from squares already on the board, so
                // a target of 5 needs at least 5 such squares. Dealt colours have no limit, since
                // new pieces keep supplying them.
                if (target > 0 && !(dealt & (1u << c))) {
                    EXPECT_LE(target, colourSquares[static_cast<std::size_t>(c)])
                        << "colour " << c << " cannot be dealt";
                }
            }
            break;
        }
        }
    }
}

// What the guided first step does on each tutorial board.
TEST_F(CommittedLevels, TutorialBoardsServeTheirLessons)
{
    // These three lessons share the guided shape and the same kind of first drop. Each stage must
    // have a tutorial entry, because the lookup result is dereferenced at once.
    for (int stage : {1, 4, 7}) {
        SCOPED_TRACE(stage);
        Loaded l = load(stage);
        const TutorialLevel& t = *findTutorial(stage);
        for (const rules::BoardIndex& g : t.guide) {
            const rules::Square& s = l.board.at(g.x, g.y);
            // On stage 7 the guide squares hold tiles, and the drop below must still be allowed
            // there: a tile does not block a piece.
            EXPECT_EQ(s.value, stage == 7 ? rules::kTile : rules::kEmpty);
        }
        rules::Piece piece(kGuidedShape);
        // The fit is asserted before the drop, so the results below always come from a legal
        // placement.
        ASSERT_TRUE(l.board.isDropAble(piece, t.anchor.x, t.anchor.y));
        const rules::DropResult drop = l.board.setDropBlock(piece, t.anchor.x, t.anchor.y);
        EXPECT_GE(drop.lines, 2) << "the guided drop completes lines";
        if (stage == 4) {
            EXPECT_GT(drop.clear.stoneHits, 0);
        }
        if (stage == 7) {
            EXPECT_GT(drop.clear.tileHits, 0);
        }
    }
    {
        // Both fit checks use the same board, so the clear item alone must make the room.
        Loaded l = load(13);
        EXPECT_FALSE(l.board.isPlayAble(kGuidedShape)) << "no room before the clear item";
        useClearItem(l.board);
        EXPECT_TRUE(l.board.isPlayAble(kGuidedShape));
        EXPECT_EQ(l.mission.missionType, rules::MISSION_STONE);
    }
    {
        Loaded l = load(14);
        // Marking only selects what the delete item will remove; clearBoardLine() then carries it
        // out and counts the hits.
        ASSERT_TRUE(l.board.markDeleteItem(kDeleteTarget.x, kDeleteTarget.y));
        const rules::ClearResult hits = l.board.clearBoardLine();
        EXPECT_GT(hits.stoneHits, 0);
        // If one use of the item met the whole target, the stage would be over before the player
        // had played it.
        EXPECT_LT(hits.stoneHits, l.mission.missionTarget) << "stones are left to play for";
    }
    {
        Loaded l = load(15);
        // The shuffle lesson needs both halves: the dealt shape must be stuck while another shape
        // still has room, or swapping pieces would not help.
        EXPECT_FALSE(l.board.isPlayAble(kShuffleShape)) << "the dealt 3 x 3s do not fit";
        EXPECT_TRUE(l.board.isPlayAble(kGuidedShape));
    }
}

TEST_F(CommittedLevels, BotWinsEveryLevelWithinTheProofRuns)
{
    const GreedyBot bot;
    // Starting at -1 means that a stage without a result counts as lost.
    std::vector<int> first(kStageCount, -1);
    // Each call writes only its own slot and shares the level set and bot for reading, so no lock
    // is needed. Failures are reported after the loop, in stage order, and that relies on
    // parallelFor returning only when every index is done.
    parallelFor(kStageCount, 2, [&](int i) {
        first[static_cast<std::size_t>(i)] = firstWin(_set->data(i + 1), i + 1, kProofRuns, bot);
    });
    for (int stage = 1; stage <= kStageCount; ++stage)
        EXPECT_GE(first[static_cast<std::size_t>(stage - 1)], 0) << "stage " << stage << " was lost in every proof run";
}

} // namespace
} // namespace tess::levelgen
