/*
 * Checks that a suspended game survives the trip through its file in both modes. The restore tests
 * encode a record by hand, write it before the screen starts and compare the running game with it;
 * then a drag makes the game save, and the decoded file is checked for what that move left. Files
 * are reached through the fixture's helpers, which flush the background writer first. The other
 * tests cover when no file may appear, which files are refused, and how files are found and
 * removed.
 */
#include "gameplay/save/SuspendStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "gameplay/modes/ClassicMode.h"
#include "gameplay/modes/ModesFixture.h"
#include "gameplay/modes/StageMode.h"
#include "gameplay/suspend/SuspendRecords.h"

namespace {

using namespace tess::suspend;

class SuspendStoreTest : public ModesFixture {
protected:
    // The player has cleared up to here: stages up to one past it resume.
    static constexpr int kClearLevel = 40;

    // The base set-up records progress only up to stage 19, so the higher value has to be set
    // after it; otherwise the record for stage 33 would be refused.
    void SetUp() override
    {
        ModesFixture::SetUp();
        PlayerInfo::getInstance()->setClearLevel(kClearLevel);
    }

    // Squares are numbered column by column, as in the fixture's level files: (2, 3) is 2 * 8 + 3
    // = 19.
    static constexpr int kIndex(int x, int y) { return x * 8 + y; }

    // A valid game that can be told from a fresh stage 20: the level is 33, one tray slot is
    // empty, the squares have different lives, and progress 2 of 5 makes the mission counter show
    // 3. Tests that need something else change their own copy.
    StageRecord stageRecord() const
    {
        StageRecord r;
        r.level = 33;
        r.continueCount = 1;
        r.trayIds = {641, 0, 311};
        r.blockLevel = 1;
        r.missionType = 2;
        r.missionTarget = 5;
        r.missionProgress = 2;
        r.squares[static_cast<size_t>(kIndex(2, 3))] = {2000, 3, false, false};
        r.squares[static_cast<size_t>(kIndex(5, 5))] = {311, 2, true, false}; // a covered tile
        r.squares[static_cast<size_t>(kIndex(6, 1))] = {3000, 1, true, false};
        return r;
    }
};

TEST_F(SuspendStoreTest, StageGameRestoresBoardTrayMissionLevelAndContinues)
{
    writeWritable(kStageFileName, encodeStage(stageRecord()));
    ASSERT_NE(startStage(kStage), nullptr);
    EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), 33);
    EXPECT_EQ(GameManager::getInstance()->getContinueCount(), 1);
    EXPECT_EQ(game->getCandidate(0)->getShapeId(), 641);
    EXPECT_FALSE(game->getCandidate(1)->isEnabledBlock()) << "the empty slot stays empty";
    EXPECT_EQ(game->getCandidate(2)->getShapeId(), 311);
    EXPECT_EQ(game->mission().missionProgress, 2);
    EXPECT_EQ(requirePart<StageMode>().getMissionNumber()->getText(), "3");
    EXPECT_EQ(requirePart<StageMode>().getLevelNumber()->getText(), "33");
    EXPECT_EQ(game->board().at(2, 3).life, 3);
    const Cell* covered = game->getCell(kIndex(5, 5));
    EXPECT_EQ(game->board().at(5, 5).life, 2);
    EXPECT_TRUE(game->board().at(5, 5).tile);
    ASSERT_NE(covered->getTileCoverSprite(), nullptr);
    EXPECT_TRUE(covered->getTileCoverSprite()->isVisible());
    EXPECT_EQ(covered->getLife(), 2);
    EXPECT_EQ(game->getCell(kIndex(6, 1))->getLifeNumber()->getText(), "1");

    // Placing one of the two pieces left deals nothing yet: the empty slot counts as used.
    dragTo(2, 0, 0);
    // Slot 0 still holds 641, so the tray is not used up although slots 1 and 2 are now empty.
    EXPECT_FALSE(game->isNeedMoreDPBlock());
    EXPECT_FALSE(game->getCandidate(1)->isEnabledBlock());

    // What the move wrote restores to the same game.
    const auto saved = decodeStage(readWritable(kStageFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->level, 33);
    EXPECT_EQ(saved->continueCount, 1);
    EXPECT_EQ(saved->trayIds, (std::array<int32_t, 3>{641, 0, 0}));
    EXPECT_EQ(saved->squares[static_cast<size_t>(kIndex(5, 5))], (SavedSquare{311, 2, true, false}));
    EXPECT_EQ(saved->missionTarget, 5);
}

TEST_F(SuspendStoreTest, ScoreMissionResumesAtItsProgress)
{
    // In a score mission the saved progress comes back as the score, and the counter shows that
    // score rather than what is left to reach.
    StageRecord r;
    r.level = kStage;
    r.trayIds = {311, 311, 311};
    r.blockLevel = 1;
    r.missionType = 1;
    r.missionTarget = 300;
    r.missionProgress = 250;
    for (int x = 1; x < 8; ++x) r.squares[static_cast<size_t>(kIndex(x, 0))] = {100, 1, false, false};
    writeWritable(kStageFileName, encodeStage(r));
    ASSERT_NE(startStage(kStage), nullptr);
    EXPECT_EQ(game->getScore(), 250);
    EXPECT_EQ(requirePart<StageMode>().getMissionNumber()->getText(), "250");
    // Row 0 lacks only (0, 0), which the second drag fills. The points run 250 + 1 = 251, then 251
    // + 1 + 10 = 262, still short of the target of 300.
    dragTo(0, 3, 3); // 1 point
    dragTo(1, 0, 0); // 1 + a line of 10
    EXPECT_EQ(requirePart<StageMode>().getMissionNumber()->getText(), "262");
}

TEST_F(SuspendStoreTest, ClassicGameKeepsItsCoinsOnTrayAndSquares)
{
    ClassicRecord r;
    r.score = 420;
    r.coinScore = 400;
    r.earnedCoins = 7;
    r.tray = {SavedPiece{311, false}, SavedPiece{0, false}, SavedPiece{641, true}};
    r.blockLevel = 1;
    r.squares[static_cast<size_t>(kIndex(1, 1))] = {100, 1, false, true};
    r.squares[static_cast<size_t>(kIndex(6, 6))] = {500, 1, false, true};
    writeWritable(kClassicFileName, encodeClassic(r));
    ASSERT_NE(startClassic(), nullptr);
    EXPECT_EQ(game->getScore(), 420);
    EXPECT_EQ(game->getCoinScore(), 400);
    EXPECT_EQ(game->getEarnedCoins(), 7);
    EXPECT_EQ(requirePart<ClassicMode>().getScoreNumber()->getText(), "420");
    EXPECT_EQ(requirePart<ClassicMode>().getCoinNumber()->getText(), "7");
    EXPECT_TRUE(game->getCandidate(2)->isGold());
    EXPECT_FALSE(game->getCandidate(0)->isGold());
    for (const int i : {kIndex(1, 1), kIndex(6, 6)}) {
        EXPECT_TRUE(game->board()[i].gold) << i;
        ASSERT_NE(game->getCell(i)->getCoinSprite(), nullptr);
        EXPECT_TRUE(game->getCell(i)->getCoinSprite()->isVisible());
    }

    // A single cell on (4, 4) completes no line, so the score goes from 420 to 421 and the coins
    // stay as they were. The square it fills is saved with the shape id 311 as its value.
    dragTo(0, 4, 4);
    const auto saved = decodeClassic(readWritable(kClassicFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->score, 421);
    EXPECT_EQ(saved->coinScore, 400);
    EXPECT_EQ(saved->earnedCoins, 7);
    EXPECT_EQ(saved->tray[2], (SavedPiece{641, true}));
    EXPECT_TRUE(saved->squares[static_cast<size_t>(kIndex(6, 6))].gold);
    EXPECT_EQ(saved->squares[static_cast<size_t>(kIndex(4, 4))], (SavedSquare{311, 1, false, false}));
}

// The coins a move clears belong to the game that move saves, though they are still flying to the
// counter: a player whose game is ended right after the move keeps them.
TEST_F(SuspendStoreTest, CoinsOfTheLastMoveAreSavedWithIt)
{
    ClassicRecord r;
    r.score = 420;
    r.coinScore = 400;
    r.earnedCoins = 7;
    r.tray = {SavedPiece{311, false}, SavedPiece{311, false}, SavedPiece{311, false}};
    r.blockLevel = 1;
    // Row 0 is full but for (0, 0), with coins at x = 2 and x = 5, so clearing it raises the
    // earned coins from 7 to 9.
    for (int x = 1; x < 8; ++x) r.squares[static_cast<size_t>(kIndex(x, 0))] = {100, 1, false, x == 2 || x == 5};
    writeWritable(kClassicFileName, encodeClassic(r));
    ASSERT_NE(startClassic(), nullptr);
    const ClassicMode* classic = part<ClassicMode>();
    ASSERT_NE(classic, nullptr);

    dragTo(0, 0, 0);
    // This read must come before advance(1.0f): once the coins have landed, the test could no
    // longer tell whether they were added at the move or on arrival.
    const auto saved = decodeClassic(readWritable(kClassicFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->earnedCoins, 9);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(saved->squares[static_cast<size_t>(kIndex(x, 0))], SavedSquare{}) << x;
    EXPECT_EQ(classic->getCoinNumber()->getText(), "7") << "the counter waits for the coins";
    advance(1.0f);
    EXPECT_EQ(classic->getCoinNumber()->getText(), "9");
    // Counting the two coins again on landing would give 11 here.
    EXPECT_EQ(game->getEarnedCoins(), 9) << "each coin counted once";
}

// What else a move's clear changes is in that move's save as well: a stone's life, the mission.
TEST_F(SuspendStoreTest, StoneLivesAndMissionProgressOfTheLastMoveAreSavedWithIt)
{
    StageRecord r = stageRecord();
    r.level = kStage;
    r.trayIds = {311, 311, 311};
    r.missionProgress = 2;
    r.squares = {};
    for (int x = 1; x < 8; ++x) r.squares[static_cast<size_t>(kIndex(x, 0))] = {100, 1, false, false};
    // The stones replace two blocks of the full row, so the clear takes one life from each: 2
    // becomes 1 and the stone stays, 1 becomes 0 and the square empties. Each hit counts for the
    // mission, 2 + 2 = 4, just below the target of 5.
    r.squares[static_cast<size_t>(kIndex(4, 0))] = {tess::rules::kStone, 2, false, false};
    r.squares[static_cast<size_t>(kIndex(6, 0))] = {tess::rules::kStone, 1, false, false};
    writeWritable(kStageFileName, encodeStage(r));
    ASSERT_NE(startStage(kStage), nullptr);

    dragTo(0, 0, 0);
    const auto saved = decodeStage(readWritable(kStageFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->squares[static_cast<size_t>(kIndex(4, 0))], (SavedSquare{tess::rules::kStone, 1, false, false}));
    EXPECT_EQ(saved->squares[static_cast<size_t>(kIndex(6, 0))], SavedSquare{}) << "the stone broke";
    EXPECT_EQ(saved->missionProgress, 4);
}

// The same drag is made at stage 1 and at stage 20. The second run shows that such a move does
// write a file, so the missing file of the first is due to the level.
TEST_F(SuspendStoreTest, TutorialLevelsAreNeverWritten)
{
    ASSERT_NE(startStage(1), nullptr);
    dragTo(0, 5, 5);
    EXPECT_FALSE(writableExists(kStageFileName));
    closeGame();
    ASSERT_NE(startStage(kStage), nullptr);
    dragTo(0, 5, 5);
    EXPECT_EQ(readWritable(kStageFileName).size(), kStageFileSize);
}

TEST_F(SuspendStoreTest, DamagedFileStartsANewGameThatReplacesIt)
{
    const std::string good = encodeStage(stageRecord());
    std::string badSquare = good;
    badSquare[kVersionHeaderSize + 100] = 99; // square 0 holds value 99: no content code
    std::string badTray = good;
    badTray[kVersionHeaderSize + 8] = 7;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first five are damaged bytes; the last three are properly encoded records whose contents
    // rule them out.
    const Case cases[] = {
        {"short", good.substr(0, kStageFileSize - 1)},
        {"long", good + "x"},
        {"bad square", badSquare},
        {"bad tray", badTray},
        {"empty", ""},
        {"stage past the last", encodeStage([this] {
             auto r = stageRecord();
             r.level = 1082;
             return r;
         }())},
        {"a stage past the player's progress", encodeStage([this] {
             auto r = stageRecord();
             // With a clear level of 40, stage 41 may still resume, so 42 is the first one
             // refused.
             r.level = kClearLevel + 2;
             return r;
         }())},
        {"unknown mission", encodeStage([this] {
             auto r = stageRecord();
             r.missionType = 5;
             return r;
         }())},
    };
    // The square at (7, 7) marks the level's own board. The record has nothing there but fills (2,
    // 3), so checking both squares tells a fresh start from a restored or half-restored game.
    writeStage(kStage, {{7, 7, 400, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWritable(kStageFileName, c.bytes);
        ASSERT_NE(startStage(kStage), nullptr);
        EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), kStage);
        EXPECT_EQ(game->board().at(7, 7).value, 400) << "the level's own board";
        EXPECT_EQ(game->board().at(2, 3).value, 0);
        dragTo(0, 0, 0);
        const auto saved = decodeStage(readWritable(kStageFileName));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->level, kStage);
        // Drops the screen, so that the next startStage builds a new one, but keeps the files; the
        // next case overwrites this good file with its own bytes.
        closeGame(false);
    }
}

// Only a file that would be restored counts: an unusable one never leads to the resume question.
TEST_F(SuspendStoreTest, FilesOfBothModesCanBeFoundAndRemoved)
{
    ClassicRecord coins;
    coins.score = 10;
    coins.earnedCoins = INT32_MAX;
    for (const int mode : {GameScene::kModeStage, GameScene::kModeClassic}) {
        SCOPED_TRACE(mode);
        const bool stage = mode == GameScene::kModeStage;
        const char* name = stage ? kStageFileName : kClassicFileName;
        EXPECT_FALSE(SuspendStore::hasTempData(mode));
        // One file is no record at all, the other is encoded properly but holds unusable values: a
        // default stage record, or a classic one with the largest possible coin count. A default
        // classic record is usable, as the check further down shows.
        for (const std::string& unusable :
             {std::string("x"), stage ? encodeStage(StageRecord{}) : encodeClassic(coins)}) {
            writeWritable(name, unusable);
            EXPECT_FALSE(SuspendStore::hasTempData(mode));
        }
        // A huge file is refused by its size, not read.
        std::filesystem::resize_file(SuspendStore::tempDataPath(mode), 100u << 20);
        EXPECT_FALSE(SuspendStore::hasTempData(mode));
        writeWritable(name, stage ? encodeStage(stageRecord()) : encodeClassic(ClassicRecord{}));
        EXPECT_TRUE(SuspendStore::hasTempData(mode));
        SuspendStore::removeTempData(mode);
        EXPECT_FALSE(SuspendStore::hasTempData(mode));
    }
    EXPECT_EQ(SuspendStore::tempDataPath(GameScene::kModeMulti), "");
}

} // namespace
