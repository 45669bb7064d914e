/*
 * Plays a stage screen the way a finger would, then checks the board, the cells, the sounds, the
 * score and the popups. A test writes its level before start(), because the scene reads that file
 * while it is being created. Afterwards dragTo() or down(), move() and up() act at once, while
 * animations and delayed steps move on only when advance() runs frames. Board state therefore
 * changes with the touch itself and the pictures follow later, and many checks look at the gap
 * between the two. Tests that loop over cases release the scene and destroy the Director before
 * the next start().
 */
#include "gameplay/GameScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/EffectArt.h"
#include "gameplay/modes/HudNodes.h"
#include "gameplay/scene/GameSceneFixture.h"

namespace {

using tess::rules::Board;

// Records what the scene tells its parts.
struct RecordingPart : GamePart {
    explicit RecordingPart(std::vector<bool>& seen) : coins(seen) {}
    // Writes into a vector owned by the test, because the part itself is handed over as a
    // unique_ptr and the test keeps no pointer to it.
    void onEarnedGold(GameScene&, bool withEffect) override { coins.push_back(withEffect); }
    std::vector<bool>& coins;
};

// The sprites still showing a given image among a node's children.
int imagesShown(const eng::Node* node, const std::string& image)
{
    // Looks at direct children only and ignores visibility and opacity, so a count falls when a
    // sprite is removed, not when it is hidden or faded.
    int n = 0;
    for (const auto& child : node->getChildren()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite && sprite->getImagePath() == image) ++n;
    }
    return n;
}

// Turns a square into scene coordinates by adding (31, 230), the same offset fingerFor() uses and
// the point where the board rests after a shake.
eng::Vec2 screenOf(int x, int y)
{
    return GameScene::index2pos(eng::Vec2(static_cast<float>(x), static_cast<float>(y))) + eng::Vec2(31, 230);
}

class GameSceneTest : public GameSceneFixture {};

TEST_F(GameSceneTest, CreationBuildsBoardAndSlidesTheTrayIn)
{
    // Built by hand instead of through start(), which would run 0.4 s of frames and hide the
    // tray's starting position.
    sceneRoot = GameScene::createScene();
    ASSERT_TRUE(sceneRoot);
    director()->runWithScene(sceneRoot);
    game = dynamic_cast<GameScene*>(sceneRoot->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLocalZOrder(), 10);

    EXPECT_EQ(game->getBoardSprite()->getPosition(), eng::Vec2(31, 229));
    EXPECT_EQ(game->getBoardSprite()->getLocalZOrder(), 15);
    for (int i = 0; i < Board::kSquareCount; ++i) {
        EXPECT_EQ(game->getCell(i)->getParent(), game->getBoardSprite());
        // Cells are stored column by column: x is i / 8 and y is i % 8. Index 19 is square (2, 3),
        // at (205, 287) inside the board sprite.
        EXPECT_EQ(game->getCell(i)->getPosition(), eng::Vec2(i / 8 * 82 + 41, i % 8 * 82 + 41));
    }
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(game->getCandidate(slot)->getPosition().y, -300);
        EXPECT_TRUE(game->getCandidate(slot)->isEnabledBlock());
    }
    // Picking stays locked while the tray slides in, even though the pieces are already enabled.
    EXPECT_FALSE(game->isSelectAble());

    // advance() runs whole frames until 0.32 s is covered, which takes 20 frames of 1/60 s.
    advance(0.32f);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(game->getCandidate(slot)->getPosition(), eng::Vec2(140 + 220 * slot, 130));
    EXPECT_TRUE(game->isSelectAble());
}

TEST_F(GameSceneTest, LoadMapTakesAFullLevelFileAndRejectsAShortOne)
{
    struct Case {
        size_t bytes;
        bool loaded;
    };
    // The second case lacks just the last byte. The scene still starts, but with an empty square,
    // mission type 1 and target 0, so nothing of a short file is taken over.
    for (const Case c : {Case{552, true}, Case{551, false}}) {
        SCOPED_TRACE(c.bytes);
        tess::rules::LevelFile level;
        level.missionType = 2;
        // The square holds value 2000 with life 3. The test sets no target of its own, and for
        // mission type 2 the expected target of 3 equals that life.
        level.board[2 * 8 + 3] = {2000, 3};
        writeFile(tess::rules::levelFilePath(1), tess::rules::serializeLevelFile(level).substr(0, c.bytes));
        ASSERT_NE(start(), nullptr);
        const Cell* cell = game->getCell(2 * 8 + 3);
        EXPECT_EQ(game->board().at(2, 3).value, c.loaded ? 2000 : 0);
        EXPECT_EQ(game->mission().missionType, c.loaded ? 2 : 1);
        EXPECT_EQ(game->mission().missionTarget, c.loaded ? 3 : 0);
        EXPECT_EQ(cell->getMainSprite() != nullptr, c.loaded);
        if (c.loaded) {
            EXPECT_EQ(cell->getLifeNumber()->getText(), "3");
        }
        // The scene is released before the Director goes, the same order as in TearDown(), so the
        // next case starts on a fresh Director and reads the rewritten file.
        sceneRoot = nullptr;
        eng::Director::destroyInstance();
    }
}

TEST_F(GameSceneTest, RowAndColumnDropPlaysLineShakesAndScoresAtTheCrossing)
{
    std::vector<Placed> squares;
    // Fills row 4 and column 3 but leaves their crossing (3, 4) free, so one single cell completes
    // both lines.
    for (int k = 0; k < 8; ++k) {
        if (k != 3) squares.push_back({k, 4, 100, 1});
        if (k != 4) squares.push_back({3, k, 100, 1});
    }
    writeLevel(squares);
    ASSERT_NE(start(), nullptr);

    dragTo(0, 3, 4);
    EXPECT_EQ(countSound(SOUND_PICK), 1);
    EXPECT_EQ(countSound(SOUND_DROP), 1);
    EXPECT_EQ(countSound(SOUND_LINE), 1);
    // One point for the cell put down and 30 for the two lines together. The floating number shows
    // only the 30.
    EXPECT_EQ(game->getScore(), 1 + 30);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(game->board().at(k, 4).value, 0) << k;
        EXPECT_EQ(game->board().at(3, k).value, 0) << k;
    }

    const eng::Node* effect = game->getChildByName("scoreEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), screenOf(3, 4));
    const auto* number = dynamic_cast<const SpriteNumber*>(effect);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getText(), "30");

    // The shake: out to (36, 235) in 0.05 s, back to (31, 230) in the next 0.05 s.
    advance(0.05f);
    // The tolerance allows for frames that do not land exactly on the peak of the shake.
    EXPECT_NEAR(game->getBoardSprite()->getPositionX(), 36, 0.5);
    EXPECT_NEAR(game->getBoardSprite()->getPositionY(), 235, 0.5);
    advance(0.07f);
    // The board was created at y 229 but settles at 230 once it has been shaken.
    EXPECT_EQ(game->getBoardSprite()->getPosition(), eng::Vec2(31, 230));

    // Images leave with the ripple: 0.05 s per square of distance plus 0.1 s.
    const Cell* near = game->getCell(4 * 8 + 4);
    const Cell* far = game->getCell(7 * 8 + 4);
    // The cell gives up its main sprite before the picture leaves. The old image stays on as a
    // child until its turn in the ripple, which is why the checks count images.
    EXPECT_EQ(near->getMainSprite(), nullptr);
    EXPECT_EQ(imagesShown(far, "res/block/01.webp"), 1);
    advance(0.1f); // 0.22 s: distance 1 (0.15 s) gone, distance 4 (0.30 s) still there
    EXPECT_EQ(imagesShown(near, "res/block/01.webp"), 0);
    EXPECT_EQ(imagesShown(far, "res/block/01.webp"), 1);
    advance(0.1f);
    EXPECT_EQ(imagesShown(far, "res/block/01.webp"), 0);
}

TEST_F(GameSceneTest, CoinsFlyToTheCounterAndOnlyTheFirstHasTheEffect)
{
    std::vector<bool> coins;
    // Registered before start() so that the scene has this part from its creation, next to the
    // stage mode's part added in SetUp().
    GamePartRegistry::add([&coins](GameScene&) { return std::make_unique<RecordingPart>(coins); });
    std::vector<Placed> row;
    for (int x = 1; x < 8; ++x) row.push_back({x, 0, 100, 1});
    writeLevel(row);
    ASSERT_NE(start(), nullptr);
    for (const int x : {2, 5}) {
        // Gold is set straight on the board, so the cell has to be refreshed before it can show
        // it. In row 0 the cell index is simply x * 8.
        game->board().at(x, 0).gold = true;
        game->refreshCell(x * 8);
    }
    // The dropped piece carries a coin too, so the cleared row gives three: those at x = 2 and x =
    // 5, and this one at x = 0.
    game->getCandidate(0)->setGold(true);

    dragTo(0, 0, 0);
    EXPECT_EQ(imagesShown(game->getBoardSprite(), "res/ingame/2classic/block_coin.webp"), 3);
    EXPECT_TRUE(coins.empty()); // they are still on their way
    EXPECT_EQ(game->getEarnedCoins(), 3) << "but earned with the move";
    advance(0.9f);
    // The parts hear of a coin when it arrives, one call for each, and only the first call asks
    // for the effect.
    EXPECT_EQ(coins, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(game->getEarnedCoins(), 3);
    EXPECT_EQ(countSound(SOUND_GOLD), 3);
    EXPECT_EQ(imagesShown(game->getBoardSprite(), "res/ingame/2classic/block_coin.webp"), 0);
}

// What a move shows is read with the screen: the first clear (its flash, score digits, the top
// bar's grown number) reads no image file, so it cannot stall on one.
TEST_F(GameSceneTest, TheFirstClearReadsNoImage)
{
    // The fixture writes only block, coin and pause images, so the flash and both digit sets, with
    // the comma for grouped numbers, must be added here before the scene starts.
    writeBlankImage(dir, effect_art::kFlashImage, 82, 82);
    for (const char c : std::string("0123456789,")) {
        writeBlankImage(dir, std::string(effect_art::kScoreDigits) + c + ".webp", 30, 40);
        writeBlankImage(dir, std::string(kHudDigits) + c + ".webp", 30, 40);
    }
    std::vector<Placed> row;
    for (int x = 1; x < 8; ++x) row.push_back({x, 0, 100, 1});
    writeLevel(row);
    ASSERT_NE(start(), nullptr);
    // Taken after start(), so images read while the screen is built and the tray slides in are not
    // held against the move.
    const size_t read = eng::TextureCache::getInstance()->getDecodeCount();
    dragTo(0, 0, 0);
    advance(1.0f);
    // Shows that the drop took effect; otherwise an unchanged count could simply mean that nothing
    // happened.
    EXPECT_GT(game->getScore(), 0);
    EXPECT_EQ(eng::TextureCache::getInstance()->getDecodeCount(), read);
}

TEST_F(GameSceneTest, PickingLiftsThePiece200UnitsAboveTheFinger)
{
    ASSERT_NE(start(), nullptr);
    // Close to the middle slot's home at (360, 130) but not on it. The piece is placed relative to
    // the finger, not to where it was grabbed.
    const eng::Vec2 finger(365, 120);
    down(finger);
    Block* held = game->getHeldBlock();
    ASSERT_EQ(held, game->getCandidate(1));
    EXPECT_EQ(held->getScale(), 1.0f);
    EXPECT_EQ(held->getPosition(), finger + eng::Vec2(0, 200));
    EXPECT_EQ(countSound(SOUND_PICK), 1);
    // The lift stays the same during the drag: moving the finger by (10, 300) puts the piece at
    // (10, 300 + 200) from the starting touch.
    move(finger + eng::Vec2(10, 300));
    EXPECT_EQ(held->getPosition(), finger + eng::Vec2(10, 500));
}

TEST_F(GameSceneTest, ReleasingWhereThePieceDoesNotFitReturnsIt)
{
    writeLevel({{2, 3, 2000, 2}});
    struct Case {
        int x, y;
    };
    // The first four cases lie one square outside the left, right, top and bottom edges; the last
    // one is the square taken by the stone.
    for (const Case c : {Case{-1, 0}, Case{8, 3}, Case{3, 8}, Case{0, -1}, Case{2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ASSERT_NE(start(), nullptr);
        // A copy of the board, compared at the end to show that a refused drop changes no square.
        const Board before = game->board();
        clearSounds();
        dragTo(0, c.x, c.y);
        Block* piece = game->getCandidate(0);
        EXPECT_EQ(game->getHeldBlock(), nullptr);
        EXPECT_EQ(countSound(SOUND_RETURN), 1);
        EXPECT_EQ(countSound(SOUND_DROP), 0);
        EXPECT_TRUE(piece->isEnabledBlock());
        // It glides back from where it was let go, shrinking, and lands in its slot.
        const eng::Vec2 letGo = piece->getPosition();
        EXPECT_NE(letGo, piece->getHomePosition());
        EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
        advance(PieceController::kReturnTime / 2);
        // The distance to the slot already covered at half time; above zero means the piece is
        // moving towards home.
        const float covered =
            letGo.distance(piece->getHomePosition()) - piece->getPosition().distance(piece->getHomePosition());
        EXPECT_GT(covered, 0) << "on its way";
        EXPECT_LT(piece->getScale(), 1.0f);
        EXPECT_GT(piece->getScale(), Block::kTrayScale);
        // A whole return time on top of the half already spent, so the glide is over whatever the
        // frame rounding.
        advance(PieceController::kReturnTime);
        EXPECT_EQ(piece->getPosition(), piece->getHomePosition());
        EXPECT_FLOAT_EQ(piece->getScale(), Block::kTrayScale);
        EXPECT_TRUE(game->board() == before);
        sceneRoot = nullptr;
        eng::Director::destroyInstance();
    }
}

TEST_F(GameSceneTest, ReleasingOverAFitWritesTheBoardThroughTheRules)
{
    ASSERT_NE(start(), nullptr);
    // Replaces the dealt single cell with a two by two piece. Its anchor goes to (2, 5) and the
    // others lie to the right and below, down to (3, 4).
    game->getCandidate(0)->createBlock(641);
    dragTo(0, 2, 5);
    EXPECT_EQ(countSound(SOUND_DROP), 1);
    EXPECT_FALSE(game->getCandidate(0)->isEnabledBlock());
    int filled = 0;
    // Counting the filled squares shows that nothing was written beyond the four checked below.
    for (int i = 0; i < Board::kSquareCount; ++i) filled += game->board()[i].value != 0;
    EXPECT_EQ(filled, 4);
    for (const auto& [x, y] : {std::pair{2, 5}, {3, 5}, {2, 4}, {3, 4}}) {
        EXPECT_EQ(game->board().at(x, y).value, 641);
        EXPECT_EQ(game->board().at(x, y).life, 1);
        EXPECT_EQ(game->getCell(x * 8 + y)->getMainSprite()->getImagePath(), "res/block/06.webp");
    }
    // One point for each of the four cells, with no line completed.
    EXPECT_EQ(game->getScore(), 4);
}

TEST_F(GameSceneTest, DragPreviewShowsShadowAndCompletableLinesOnlyWhereThePieceFits)
{
    std::vector<Placed> row;
    for (int x = 1; x < 8; ++x) row.push_back({x, 0, 100, 1});
    writeLevel(row);
    ASSERT_NE(start(), nullptr);
    down(game->getCandidate(0)->getHomePosition());
    Block* held = game->getHeldBlock();
    ASSERT_NE(held, nullptr);

    move(fingerFor(0, 0));
    ASSERT_TRUE(held->getShadow(0)->isVisible());
    // Shadows are placed relative to the held piece, so its position is added before comparing
    // with the square on screen.
    EXPECT_EQ(held->getPosition() + held->getShadow(0)->getPosition(), screenOf(0, 0));
    // Highlights 0 to 7 stand for columns and 8 to 15 for rows, so row y is at 8 + y.
    EXPECT_TRUE(game->getLineHighlight(8)->isVisible());  // row 0
    EXPECT_FALSE(game->getLineHighlight(0)->isVisible()); // column 0 is not completable

    move(fingerFor(1, 0)); // occupied
    // Square (1, 0) is filled, so the shadow goes and the highlight of row 0 from the previous
    // move must be cleared with it.
    EXPECT_FALSE(held->getShadow(0)->isVisible());
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(game->getLineHighlight(i)->isVisible()) << i;
}

TEST_F(GameSceneTest, SecondFingerSettlesTheHeldPieceAndOnlyItsOwnFingerMovesTheNext)
{
    ASSERT_NE(start(), nullptr);
    down(game->getCandidate(0)->getHomePosition(), 1);
    move(fingerFor(0, 0), 1);

    // The first finger is still down here. Its piece hovers over a free square, so it is dropped
    // there before the second finger picks up its own.
    down(game->getCandidate(2)->getHomePosition(), 2);
    EXPECT_EQ(game->board().at(0, 0).value, 311); // the first finger's piece was dropped
    EXPECT_EQ(countSound(SOUND_DROP), 1);
    Block* second = game->getCandidate(2);
    ASSERT_EQ(game->getHeldBlock(), second);
    const eng::Vec2 lifted = second->getPosition();

    // Finger 1 no longer owns a piece, so neither its movement nor its release may affect the one
    // held by finger 2.
    move(eng::Vec2(100, 700), 1);
    EXPECT_EQ(second->getPosition(), lifted);
    up(eng::Vec2(100, 700), 1);
    EXPECT_EQ(game->getHeldBlock(), second);

    move(fingerFor(5, 5), 2);
    up(fingerFor(5, 5), 2);
    EXPECT_EQ(game->getHeldBlock(), nullptr);
    EXPECT_EQ(game->board().at(5, 5).value, 311);
}

TEST_F(GameSceneTest, PauseButtonAndBackKeyOpenThePausePopupWithoutPicking)
{
    GameScene::setPausePopupHook([](GameScene&) {
        eng::RefPtr<eng::Node> popup = eng::Node::create();
        popup->setName("pause");
        return popup;
    });
    using Press = void (*)();
    // The lambdas capture nothing, so they convert to plain function pointers; they can still send
    // touches because the fixture's helpers are static.
    const Press presses[] = {
        [] {
            down(eng::Vec2(660, 1085));
            up(eng::Vec2(660, 1085));
        },
        [] { touches()->dispatchKeyReleased(eng::KeyCode::BACK); },
    };
    for (const Press press : presses) {
        ASSERT_NE(start(), nullptr);
        // The recorded sounds belong to the test, not to the scene, so those of the previous case
        // would otherwise be counted again.
        clearSounds();
        press();
        EXPECT_EQ(countSound(SOUND_BACK), 1);
        EXPECT_EQ(countSound(SOUND_PICK), 0);
        EXPECT_EQ(game->getHeldBlock(), nullptr);
        EXPECT_NE(game->getPopupContainer()->getChildByName("pause"), nullptr);
        sceneRoot = nullptr;
        eng::Director::destroyInstance();
    }
}

TEST_F(GameSceneTest, NoMoreSpaceIsSaidThenTheBoardGreysFromTheTopThenTheResultsOpen)
{
    int resultsShown = 0;
    GameScene::setResultsPopupHook([&resultsShown](GameScene&) {
        ++resultsShown;
        return eng::Node::create();
    });
    std::vector<Placed> stones;
    // Indices 1 to 62 are filled, which leaves the two opposite corners free.
    for (int i = 1; i < 63; ++i) stones.push_back({i / 8, i % 8, 2000, 5});
    writeLevel(stones); // free: (0, 0) and (7, 7)
    ASSERT_NE(start(), nullptr);
    game->getCandidate(0)->createBlock(311);
    // 391 is on the fixture's excluded list, which leaves only single cells to be dealt, so it
    // needs more than one square and cannot fit in a lone corner.
    game->getCandidate(1)->createBlock(391);
    game->getCandidate(2)->createBlock(391);

    dragTo(0, 0, 0);
    EXPECT_EQ(GameManager::getInstance()->getWin(), -1);
    EXPECT_TRUE(game->isGameOverShown());
    EXPECT_NE(game->getChildByName(GameScene::kNoSpaceName), nullptr) << "the beat before the grey";
    advance(GameScene::kNoSpaceBeat - 0.1f);
    EXPECT_EQ(game->getCell(3 * 8 + 7)->getMainSprite()->getOpacity(), 255) << "still in colour";
    // This is 0.3 s after the beat. Row 7, at the top, is already fading, while row 0 has not
    // begun.
    advance(0.1f + 0.3f);
    EXPECT_LT(game->getCell(3 * 8 + 7)->getMainSprite()->getOpacity(), 200); // top row fades first
    EXPECT_EQ(game->getCell(3 * 8 + 0)->getMainSprite()->getOpacity(), 255); // bottom row waits 0.35 s

    down(game->getCandidate(1)->getHomePosition()); // no picking during the delay
    EXPECT_EQ(game->getHeldBlock(), nullptr);
    up(game->getCandidate(1)->getHomePosition());
    EXPECT_EQ(resultsShown, 0);
    advance(0.75f);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_NE(game->getPopupContainer()->getChildByName("gameover"), nullptr);
    EXPECT_EQ(game->getCell(3 * 8 + 0)->getGreySprite()->getOpacity(), 255);
    EXPECT_EQ(game->getChildByName(GameScene::kNoSpaceName), nullptr) << "the word has gone";
}

TEST_F(GameSceneTest, StageClearedWithTheLastPieceDealsThenEndsInColourAndStaysUnpickable)
{
    int resultsShown = 0;
    GameScene::setResultsPopupHook([&resultsShown](GameScene&) {
        ++resultsShown;
        return eng::Node::create();
    });
    // A target of one point, which a single cell reaches just by being dropped.
    writeLevel({}, 1, 1);
    ASSERT_NE(start(), nullptr);
    // With the other two slots emptied, the coming drop uses up the tray, so a new set is dealt in
    // the same move that wins the stage.
    game->getCandidate(1)->clearBlock();
    game->getCandidate(2)->clearBlock();

    dragTo(0, 0, 0);
    EXPECT_EQ(GameManager::getInstance()->getWin(), 1);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(game->getCandidate(slot)->isEnabledBlock());
    advance(0.5f); // the new set has slid in
    // The end of a slide normally unlocks picking, as after creation; a finished game must keep it
    // locked.
    EXPECT_FALSE(game->isSelectAble());
    down(game->getCandidate(1)->getHomePosition());
    EXPECT_EQ(game->getHeldBlock(), nullptr);
    up(game->getCandidate(1)->getHomePosition());
    advance(0.6f);
    EXPECT_EQ(resultsShown, 1);
    // The dropped cell keeps its full opacity, since a win does not grey the board.
    EXPECT_EQ(game->getCell(0)->getMainSprite()->getOpacity(), 255);
}

TEST_F(GameSceneTest, BoardThatAcceptsNoCellEndsTheGameAsLost)
{
    std::vector<Placed> stones;
    // No square is free, so even a single cell has no place and the game is lost right after
    // start(), without a move.
    for (int i = 0; i < 64; ++i) stones.push_back({i / 8, i % 8, 2000, 1});
    writeLevel(stones);
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(game->isGameOverShown());
    EXPECT_EQ(GameManager::getInstance()->getWin(), -1);
}

TEST_F(GameSceneTest, TileRevertDoesNotOverwriteAPieceDroppedDuringItsDelay)
{
    std::vector<Placed> row;
    for (int x = 1; x < 7; ++x) row.push_back({x, 0, 100, 1});
    row.push_back({7, 0, 3000, 2});
    writeLevel(row);
    ASSERT_NE(start(), nullptr);

    dragTo(0, 7, 0); // covers the tile
    EXPECT_EQ(countSound(SOUND_TILE), 1);
    // The drop at (0, 0) is 7 squares from the tile, so its picture is due to change back after
    // 0.35 s, while the board already holds the tile again.
    dragTo(1, 0, 0); // completes row 0: the tile loses a life and reverts after 7 x 0.05 s
    EXPECT_EQ(game->board().at(7, 0).value, 3000);
    EXPECT_EQ(game->board().at(7, 0).life, 1);
    // No frame has run since the row was completed, so the pending revert is still waiting when
    // the tile is covered a second time.
    dragTo(2, 7, 0); // covered again before the revert shows
    // Long enough for the 0.35 s delay to pass; a revert that ignored the new piece would show the
    // bare tile by now.
    advance(0.5f);
    const Cell* cell = game->getCell(7 * 8);
    EXPECT_EQ(game->board().at(7, 0).value, 311);
    EXPECT_EQ(cell->getMainSprite()->getImagePath(), "res/block/03.webp");
    EXPECT_TRUE(cell->getTileCoverSprite()->isVisible());
}

} // namespace
