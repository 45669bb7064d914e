#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/StringUtil.h"
#include "engine/nodes/Label.h"
#include "gameplay/feel/ClearCheer.h"
#include "gameplay/feel/DangerCue.h"
#include "gameplay/modes/ModesFixture.h"
#include "gameplay/modes/StageMode.h"
#include "gameplay/rules/LostDeals.h"
#include "gameplay/rules/ShapeTable.h"

namespace {

// Two lines "Great", more "Excellent"; one line gets no word, however many clears came before
// it, since the rules pay nothing more for a streak.
TEST(ClearCheerWords, GrowWithTheLines)
{
    const struct {
        int lines;
        const char* key; // null: no word
    } cases[] = {{0, nullptr}, {1, nullptr}, {2, "CHEER_GREAT"}, {3, "CHEER_EXCELLENT"}, {6, "CHEER_EXCELLENT"}};
    for (const auto& c : cases) {
        const ClearCheer::Cheer cheer = ClearCheer::cheerFor(c.lines);
        if (!c.key) {
            EXPECT_EQ(cheer.key, nullptr) << c.lines;
            continue;
        }
        ASSERT_NE(cheer.key, nullptr) << c.lines;
        EXPECT_STREQ(cheer.key, c.key);
    }
    // Bigger clears get bigger words, up to a cap that still fits the board.
    EXPECT_LT(ClearCheer::cheerFor(2).size, ClearCheer::cheerFor(3).size);
    EXPECT_LT(ClearCheer::cheerFor(3).size, ClearCheer::cheerFor(4).size);
    EXPECT_EQ(ClearCheer::cheerFor(6).size, ClearCheer::cheerFor(8).size);
}

TEST(MissionFill, IsTheShareOfTheMissionDone)
{
    using tess::rules::Mission;
    const auto mission = [](int type, int target, int progress) {
        Mission m;
        m.missionType = type;
        m.missionTarget = target;
        m.missionProgress = progress;
        return m;
    };
    // Two colours ask for 10 + 30 = 40 squares. The first counts as 10 although 15 were taken, the
    // other as 10, so the share is 20 / 40 = 0.5; without the limit it would be 25 / 40.
    Mission colours = mission(tess::rules::MISSION_COLOR, 0, 0);
    colours.colorTargets[0] = 10;
    colours.colorTargets[3] = 30;
    colours.colorProgress[0] = 15; // past its target: counts as its 10
    colours.colorProgress[3] = 10;
    const struct {
        Mission m;
        // The share stays within 0 to 1: 900 of 150 gives 1, and a target of 0 gives 0 instead of
        // a division by zero.
        float done;
    } cases[] = {
        {mission(tess::rules::MISSION_SCORE, 150, 0), 0},   {mission(tess::rules::MISSION_SCORE, 150, 75), 0.5f},
        {mission(tess::rules::MISSION_SCORE, 150, 900), 1}, {mission(tess::rules::MISSION_STONE, 8, 2), 0.25f},
        {mission(tess::rules::MISSION_TILE, 0, 3), 0},      {colours, 0.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(StageMode::missionDone(c.m), c.done) << c.m.missionType;
}

class GameFeelTest : public ModesFixture {
protected:
    const eng::Label* cheerLabel() const
    {
        const eng::Node* word = game->getChildByName(ClearCheer::kName);
        if (!word || word->getChildren().empty()) return nullptr;
        return dynamic_cast<const eng::Label*>(word->getChildren().back().get());
    }
    static std::vector<Placed> placedOf(const tess::rules::Board& board)
    {
        std::vector<Placed> squares;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (const tess::rules::Square& s = board.at(x, y); s.value != 0)
                    squares.push_back({x, y, s.value, s.life});
        return squares;
    }
    // Full but for the diagonal: 8 free squares, no two side by side, no line complete.
    static std::vector<Placed> diagonalFree()
    {
        return placedOf(
            tess::rules::test::fullBoardExcept({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
    }
    void setTray(std::array<int32_t, 3> ids) const
    {
        for (int slot = 0; slot < 3; ++slot) {
            Block* piece = game->getCandidate(slot);
            piece->clearBlock();
            if (ids[static_cast<size_t>(slot)]) piece->createBlock(ids[static_cast<size_t>(slot)]);
        }
    }
    // A touch on the background: the end-of-move checks run.
    static void tapOutside()
    {
        down({20, 600});
        up({20, 600});
    }
    // Row y full but for squares (0, y) and (1, y), for the 2-wide pieces of the fixture's deal.
    static std::vector<Placed> rowsBut(std::initializer_list<int> rows)
    {
        std::vector<Placed> squares;
        for (int y : rows)
            for (int x = 2; x < 8; ++x) squares.push_back({x, y, 100, 1});
        return squares;
    }
};

// A two-line drop says "Great" from the player's table; the score is the rules' alone.
TEST_F(GameFeelTest, AMultiLineDropIsCheeredInThePlayersLanguageWithoutChangingTheScore)
{
    std::ifstream table(TESS_SOURCE_DIR "/resources/res/txt/de.txt", std::ios::binary);
    std::ostringstream text;
    text << table.rdbuf();
    StringUtil::getInstance()->loadFromText(text.str());
    writeStage(kStage, rowsBut({0, 1}));
    ASSERT_NE(startStage(kStage), nullptr);
    advance(0.5f);
    game->getCandidate(0)->createBlock(641); // the 2 x 2 square
    const int before = game->getScore();
    dragTo(0, 0, 1); // the square's anchor is its top-left cell
    ASSERT_GT(game->getScore(), before) << "dropped";
    ASSERT_NE(game->getChildByName(ClearCheer::kName), nullptr);
    const eng::Label* label = cheerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), StringUtil::getInstance()->getText("CHEER_GREAT"));
    EXPECT_NE(label->getString(), StringUtil::kMissingText);
    tess::rules::Board plain;
    tess::rules::DropResult drop;
    for (const Placed& s : rowsBut({0, 1})) plain.at(s.x, s.y).setBlock(s.value, s.life);
    tess::rules::Piece square(641);
    plain.setDropBlock(square, 0, 1, drop);
    EXPECT_EQ(game->getScore() - before, drop.gain) << "the cheer adds nothing";
    // The score mission's bar fills toward the share done.
    const eng::ProgressTimer* fill = requirePart<StageMode>().getMissionFill();
    ASSERT_NE(fill, nullptr);
    advance(0.4f);
    EXPECT_NEAR(fill->getPercentage(), 100 * StageMode::missionDone(game->mission()), 0.1);
    EXPECT_GT(fill->getPercentage(), 0);
    advance(2.0f);
    EXPECT_EQ(game->getChildByName(ClearCheer::kName), nullptr) << "the word goes by itself";
    StringUtil::reset();
}

// The warning follows the tray, not the free squares: sixteen free squares where two pieces fit
// nowhere warn; eight free squares that each take a single cell do not.
TEST_F(GameFeelTest, TheDangerFrameWarnsWhenAPieceHasFewPlacesLeft)
{
    const std::vector<Placed> sixteenFree = placedOf(tess::rules::test::sixteenFreeFewFits());
    const struct {
        const char* name;
        std::vector<Placed> board;
        std::array<int32_t, 3> tray;
        int fewest;
    } cases[] = {
        {"sixteen free, the long pieces fit nowhere", sixteenFree, {641, 644, 645}, 0},
        {"sixteen free, the square fits once", sixteenFree, {641, 311, 0}, 1},
        {"eight free, single cells", diagonalFree(), {311, 311, 311}, 8},
        {"empty board, the big square", {}, {391, 0, 0}, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeStage(kStage, c.board);
        ASSERT_NE(startStage(kStage), nullptr);
        advance(0.5f);
        setTray(c.tray);
        tapOutside();
        EXPECT_EQ(DangerCue::fewestPlacements(*game), c.fewest);
        EXPECT_EQ(requirePart<DangerCue>().isShown(), c.fewest <= DangerCue::kFewPlacements);
        closeGame();
    }
}

TEST_F(GameFeelTest, TheDangerFramePulsesAndGoesWhenAMoveMakesRoom)
{
    // The flat pair fits on none of the free diagonal squares.
    writeStage(kStage, diagonalFree());
    ASSERT_NE(startStage(kStage), nullptr);
    advance(0.5f);
    setTray({tess::rules::ShapeTable::kSingleCell, 422, 0});
    tapOutside();
    const auto* cue = part<DangerCue>();
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->isShown());
    const eng::Node* frame = game->getChildByName(DangerCue::kName);
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->getChildren().empty());
    const uint8_t first = frame->getChildren().front()->getOpacity();
    advance(0.3f);
    EXPECT_NE(frame->getChildren().front()->getOpacity(), first) << "it pulses";

    // The single square on (0, 0) completes row 0 and column 0: the pair fits along them.
    dragTo(0, 0, 0);
    EXPECT_GT(DangerCue::fewestPlacements(*game), DangerCue::kFewPlacements);
    EXPECT_FALSE(cue->isShown());
    EXPECT_EQ(game->getChildByName(DangerCue::kName), nullptr);
}

// A lesson's board is full on purpose: no alarm until its guided step is done.
TEST_F(GameFeelTest, NoDangerFrameDuringALesson)
{
    writeStage(13, diagonalFree());
    ASSERT_NE(startStage(13), nullptr);
    advance(0.5f);
    const auto* cue = part<DangerCue>();
    ASSERT_NE(cue, nullptr);
    ASSERT_LE(DangerCue::fewestPlacements(*game), DangerCue::kFewPlacements);
    EXPECT_FALSE(cue->isShown());
}

} // namespace
