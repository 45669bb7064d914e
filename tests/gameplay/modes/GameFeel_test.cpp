/*
 * Checks the feedback around the rules: words that cheer a clear, the fill of the mission bar and
 * the pulsing frame on a crowded board. The plain tests call the static functions with tables of
 * cases; the fixture tests write a stage, start it, drop a chosen piece and let time pass to see
 * nodes appear, animate and go. None of this may alter the score, which one test checks by
 * replaying the drop on a bare rules board.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/StringUtil.h"
#include "engine/nodes/Label.h"
#include "gameplay/feel/ClearCheer.h"
#include "gameplay/feel/DangerCue.h"
#include "gameplay/modes/ModesFixture.h"
#include "gameplay/modes/StageMode.h"
#include "gameplay/rules/ShapeTable.h"

namespace {

TEST(ClearCheerWords, GrowWithTheLinesAndTheStreak)
{
    struct Case {
        int lines, streak;
        const char* key; // null: no word
        int combo;
    };
    // The number of lines goes first: two or more choose the word and leave combo at 0, whatever
    // the streak. Only a single line with a streak of at least 2 gets the combo word, with the
    // streak as its number.
    const Case cases[] = {
        {0, 0, nullptr, 0},       {1, 1, nullptr, 0},       {1, 2, "CHEER_COMBO", 2},     {1, 5, "CHEER_COMBO", 5},
        {2, 1, "CHEER_GREAT", 0}, {2, 3, "CHEER_GREAT", 0}, {3, 1, "CHEER_EXCELLENT", 0}, {6, 1, "CHEER_EXCELLENT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, streak " << c.streak);
        const ClearCheer::Cheer cheer = ClearCheer::cheerFor(c.lines, c.streak);
        // Without a key there is no word to show, so the other fields are not compared.
        if (!c.key) {
            EXPECT_EQ(cheer.key, nullptr);
            continue;
        }
        ASSERT_NE(cheer.key, nullptr);
        EXPECT_STREQ(cheer.key, c.key);
        EXPECT_EQ(cheer.combo, c.combo);
    }
    // Bigger clears and longer streaks get bigger words, up to a cap that still fits the board.
    EXPECT_LT(ClearCheer::cheerFor(2, 1).size, ClearCheer::cheerFor(3, 1).size);
    EXPECT_LT(ClearCheer::cheerFor(3, 1).size, ClearCheer::cheerFor(4, 1).size);
    EXPECT_LT(ClearCheer::cheerFor(2, 1).size, ClearCheer::cheerFor(2, 3).size);
    // Both are beyond the cap, so six lines at streak 9 and eight at streak 20 must come out
    // equally large.
    EXPECT_EQ(ClearCheer::cheerFor(6, 9).size, ClearCheer::cheerFor(8, 20).size);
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
    // Takes the last child of the cheer's node as its label. Null means that the node is gone, is
    // empty or ends in something other than a label.
    const eng::Label* cheerLabel() const
    {
        const eng::Node* word = game->getChildByName(ClearCheer::kName);
        if (!word || word->getChildren().empty()) return nullptr;
        return dynamic_cast<const eng::Label*>(word->getChildren().back().get());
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
    // Reads the German table from the source tree, so the test also notices when the real table
    // lacks the word.
    std::ifstream table(TESS_SOURCE_DIR "/resources/res/txt/de.txt", std::ios::binary);
    std::ostringstream text;
    text << table.rdbuf();
    StringUtil::getInstance()->loadFromText(text.str());
    writeStage(kStage, rowsBut({0, 1}));
    ASSERT_NE(startStage(kStage), nullptr);
    advance(0.5f);
    // Swaps the dealt piece for one that fills both gaps at once; a single drop has to complete
    // rows 0 and 1.
    game->getCandidate(0)->createBlock(641); // the 2 x 2 square
    const int before = game->getScore();
    dragTo(0, 0, 1); // the square's anchor is its top-left cell
    ASSERT_GT(game->getScore(), before) << "dropped";
    ASSERT_NE(game->getChildByName(ClearCheer::kName), nullptr);
    const eng::Label* label = cheerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), StringUtil::getInstance()->getText("CHEER_GREAT"));
    // Without this check, the comparison above would also pass if both sides were the text for a
    // missing key.
    EXPECT_NE(label->getString(), StringUtil::kMissingText);
    const auto* cheer = part<ClearCheer>();
    ASSERT_NE(cheer, nullptr);
    EXPECT_EQ(cheer->getStreak(), 1);
    // Plays the same drop on a board without a screen. Its gain is what the rules alone give, so
    // any points from the cheer would show as a difference.
    tess::rules::Board plain;
    tess::rules::DropResult drop;
    for (const Placed& s : rowsBut({0, 1})) plain.at(s.x, s.y).setBlock(s.value, s.life);
    tess::rules::Piece square(641);
    plain.setDropBlock(square, 0, 1, drop);
    EXPECT_EQ(game->getScore() - before, drop.gain) << "the cheer adds nothing";
    // The score mission's bar fills toward the share done.
    const eng::ProgressTimer* fill = requirePart<StageMode>().getMissionFill();
    ASSERT_NE(fill, nullptr);
    // The bar moves to its new value over time, so it is read only after a wait.
    advance(0.4f);
    EXPECT_NEAR(fill->getPercentage(), 100 * StageMode::missionDone(game->mission()), 0.1);
    EXPECT_GT(fill->getPercentage(), 0);
    advance(2.0f);
    EXPECT_EQ(game->getChildByName(ClearCheer::kName), nullptr) << "the word goes by itself";
    // Drops the German table, which would otherwise stay in the singleton for later tests.
    StringUtil::reset();
}

TEST_F(GameFeelTest, TheDangerFramePulsesWhileFewSquaresAreFreeAndGoesWithRoom)
{
    // Full but for the diagonal: 8 free squares, no line complete.
    std::vector<Placed> squares;
    // Each row and each column lacks exactly its diagonal square, so 56 squares are set and
    // nothing can clear yet.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (x != y) squares.push_back({x, y, 100, 1});
    writeStage(kStage, squares);
    ASSERT_NE(startStage(kStage), nullptr);
    advance(0.5f);
    const auto* cue = part<DangerCue>();
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(DangerCue::freeSquares(game->board()), 8);
    EXPECT_TRUE(cue->isShown());
    const eng::Node* frame = game->getChildByName(DangerCue::kName);
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->getChildren().empty());
    // Remembered to compare with the opacity 0.3 seconds later; a steady frame would give the same
    // value twice.
    const uint8_t first = frame->getChildren().front()->getOpacity();
    advance(0.3f);
    EXPECT_NE(frame->getChildren().front()->getOpacity(), first) << "it pulses";

    // A single square on (0, 0) completes row 0 and column 0: room again.
    game->getCandidate(0)->createBlock(tess::rules::ShapeTable::kSingleCell);
    dragTo(0, 0, 0);
    EXPECT_GT(DangerCue::freeSquares(game->board()), DangerCue::kFewSquares);
    EXPECT_FALSE(cue->isShown());
    EXPECT_EQ(game->getChildByName(DangerCue::kName), nullptr);
}

// A lesson's board is full on purpose: no alarm until its guided step is done.
TEST_F(GameFeelTest, NoDangerFrameDuringALesson)
{
    std::vector<Placed> squares;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (x != y) squares.push_back({x, y, 100, 1});
    // The same crowded board as in the test above, but on a stage that opens with a lesson.
    writeStage(13, squares);
    ASSERT_NE(startStage(13), nullptr);
    advance(0.5f);
    const auto* cue = part<DangerCue>();
    ASSERT_NE(cue, nullptr);
    // Makes sure the board is crowded enough to raise the alarm, so that a hidden frame can only
    // be due to the lesson.
    ASSERT_LE(DangerCue::freeSquares(game->board()), DangerCue::kFewSquares);
    EXPECT_FALSE(cue->isShown());
}

} // namespace
