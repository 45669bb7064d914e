#include "engine/nodes/Label.h"
#include "gameplay/feel/ClearCheer.h"
#include "gameplay/feel/DangerCue.h"
#include "gameplay/items/ItemRescue.h"
#include "gameplay/modes/ClassicMode.h"
#include "gameplay/review/WayOutReplay.h"
#include "gameplay/rules/LostDeals.h"
#include "gameplay/rules/RulesTestUtil.h"
#include "popups/DrawnGameFixture.h"

// The moments a player feels, drawn with the built art in English and German and kept as
// feel-shots/<lang>_<name>.png under the build tree.
namespace {

using namespace tess::rules::test;
class GameFeelShotsTest : public DrawnGameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    GameFeelShotsTest() : DrawnGameFixture("feel-shots") {}

    void SetUp() override
    {
        DrawnGameFixture::SetUp();
        if (window) useLanguage(GetParam());
    }
    void shot(const std::string& name) { shoot(GetParam() + "_" + name); }

    void showBoard(const tess::rules::Board& board)
    {
        game->board() = board;
        game->refreshBoard();
    }
    void setTray(std::initializer_list<int32_t> ids)
    {
        int slot = 0;
        for (const int32_t id : ids) {
            Block* piece = game->getCandidate(slot++);
            piece->clearBlock();
            if (id) piece->createBlock(id);
        }
    }
    // The board and the tray shown, then tray piece 0 dropped on square (x, y).
    void dropOn(const tess::rules::Board& board, std::initializer_list<int32_t> tray, int x, int y)
    {
        showBoard(board);
        setTray(tray);
        dragTo(0, x, y);
    }
    // The board-view button covers no tray piece, and the board view's hint none either.
    void expectViewButtonClearOfTheTray(GameoverPopup* popup, const std::string& name)
    {
        const Button* view = buttonWithTag(popup->getContentLayer(), GameoverPopup::TAG_VIEW);
        ASSERT_NE(view, nullptr);
        popup->callback_btn(nullptr, static_cast<TAG_BTN>(GameoverPopup::TAG_VIEW));
        advance(0.3f);
        shot(name);
        const std::vector<eng::Node*> hints = findAll<eng::Node>(
            popup->getBoardViewLayer(), [](const eng::Node& n) { return n.getName() == GameoverPopup::kBackHintName; });
        ASSERT_EQ(hints.size(), 1u);
        const eng::Node* hint = hints.front();
        for (int slot = 0; slot < 3; ++slot) {
            const eng::Rect piece = worldBox(game->getCandidate(slot));
            if (piece.size.width <= 0) continue;
            EXPECT_FALSE(worldBox(view).intersectsRect(piece)) << "the view button covers tray piece " << slot;
            for (const auto& part : hint->getChildren())
                EXPECT_FALSE(worldBox(part).intersectsRect(piece)) << "the hint covers tray piece " << slot;
        }
    }
    // Where a ringed word's letters show (it holds at full size).
    static eng::Rect lettersBox(const eng::Node* word)
    {
        const auto* face = dynamic_cast<const eng::Label*>(word->getChildren().back().get());
        const eng::Size text = face ? face->getTextSize() : eng::Size();
        return eng::Rect(word->getPosition().x - text.width / 2, word->getPosition().y - text.height / 2, text.width,
                         text.height);
    }
    // A touch on the background: the end-of-move checks run.
    static void tapBackground() { tapAt({20, 600}); }
};

// Nothing fits while the player holds items: the question over the board, the items pulsing, the
// words whole in their boxes and clear of the items and the tray; then a clear item and play on.
TEST_P(GameFeelShotsTest, NothingFitsWithItemsInStock)
{
    player()->setItemClear(2);
    player()->setItemDelete(2);
    player()->setItemShuffle(2);
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    showBoard(noPairSpot());
    setTray({641, 641, 641});
    tapBackground();
    advance(0.45f); // the items at the top of their pulse
    shot("rescue_prompt");
    const eng::Node* prompt = game->getChildByName(ItemRescue::kName);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(game->isGameOverShown());
    const std::vector<eng::Label*> words = findAll<eng::Label>(prompt);
    ASSERT_EQ(words.size(), 2u);
    for (const eng::Label* label : words) EXPECT_TRUE(label->fitsBox()) << label->getString();
    for (const auto& part : prompt->getChildren()) {
        for (int tag : {43, 44, 45})
            EXPECT_FALSE(worldBox(part).intersectsRect(worldBox(game->getChildByTag(tag)))) << "covers item " << tag;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_FALSE(worldBox(part).intersectsRect(worldBox(game->getCandidate(slot)))) << "covers piece " << slot;
    }

    game->callback_btn(nullptr, static_cast<TAG_BTN>(43)); // the clear item
    advance(2.5f);
    shot("rescue_after");
    EXPECT_FALSE(game->isGameOverShown());
    EXPECT_EQ(game->getChildByName(ItemRescue::kName), nullptr);
}

// The board view after a deal whose 3 x 3 never fits on 21 free squares: the verdict in the
// player's words, the 3 x 3 framed in red, and the tray and its frame left in view.
TEST_P(GameFeelShotsTest, WayOutVerdictOfADealWhosePieceNeverFits)
{
    ASSERT_NE(startDrawn(GameScene::kModeStage), nullptr);
    GameoverPopup* popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    popup->setLostDeal(played(narrowStrips(), trayOf({391, 641, 533}), {{1, 0, 6}, {2, 3, 5}}));
    popup->callback_btn(nullptr, static_cast<TAG_BTN>(GameoverPopup::TAG_VIEW));
    advance(0.6f);
    shot("wayout_verdict");
    const auto* replay = dynamic_cast<WayOutReplay*>(popup->getWayOutReplay());
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(replay->phase(), WayOutReplay::Phase::Done);
    const StringUtil* texts = StringUtil::getInstance();
    EXPECT_EQ(replay->getVerdict()->getString(), texts->getText("WAYOUT_NO"));
    EXPECT_EQ(replay->getDetail()->getString(), texts->getText("WAYOUT_PIECE_NOWHERE"));
    EXPECT_TRUE(replay->getVerdict()->fitsBox());
    EXPECT_TRUE(replay->getDetail()->fitsBox());
    ASSERT_NE(replay->getMark(0), nullptr) << "the 3 x 3 is framed";
    EXPECT_EQ(replay->getMark(1), nullptr);
    EXPECT_EQ(replay->getMark(2), nullptr);
    const std::vector<eng::Node*> hints = findAll<eng::Node>(
        popup->getBoardViewLayer(), [](const eng::Node& n) { return n.getName() == GameoverPopup::kBackHintName; });
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_TRUE(hints.front()->isVisible());
    for (int slot = 0; slot < 3; ++slot)
        for (const auto& part : hints.front()->getChildren())
            EXPECT_FALSE(worldBox(part).intersectsRect(worldBox(replay->getPiece(slot))))
                << "the hint covers tray piece " << slot;
}

TEST_P(GameFeelShotsTest, FewPlacementsLeftOnSixteenFreeSquares)
{
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    showBoard(sixteenFreeFewFits());
    setTray({641, 644, 645});
    tapBackground();
    advance(0.9f); // the frame at its brightest
    shot("danger");
    EXPECT_NE(game->getChildByName(DangerCue::kName), nullptr) << "the square fits once, the long pieces nowhere";
}

// Three yellow lines cleared by the yellow 3 x 3 in the middle of the board: the word stands clear
// of the bonus number, and a dark ring parts its gold letters from the yellow blocks.
TEST_P(GameFeelShotsTest, CheerWordsOverYellowBlocksAndTheScorePop)
{
    player()->setClassicBest(10); // the drop passes it: "new best" shows with the cheer
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    dropOn(boardFromPicture(
               {"........", "........", "...33333", "...33333", "...33333", "........", "33333333", "33333333"}),
           {391, 0, 0}, 1, 4);
    advance(0.5f); // the bonus number at its largest, the word held
    shot("cheer_excellent");
    const eng::Node* word = game->getChildByName(ClearCheer::kName);
    const auto* bonus = dynamic_cast<const SpriteNumber*>(game->getChildByName("scoreEffect"));
    ASSERT_NE(word, nullptr);
    ASSERT_NE(bonus, nullptr);
    auto* face = dynamic_cast<eng::Label*>(word->getChildren().back().get());
    ASSERT_NE(face, nullptr);
    const eng::Rect wordBox = lettersBox(word);
    EXPECT_FALSE(wordBox.intersectsRect(bonus->getBoundingBox())) << "the word covers the bonus number";
    const eng::Node* newBest = game->getChildByName(ClassicMode::kNewBestName);
    ASSERT_NE(newBest, nullptr);
    EXPECT_FALSE(lettersBox(newBest).intersectsRect(bonus->getBoundingBox())) << "new best covers the bonus number";
    EXPECT_FALSE(lettersBox(newBest).intersectsRect(wordBox)) << "new best covers the cheer";

    // The letters alone, in blue: every pixel just outside them is dark in the shot.
    const std::vector<uint8_t> shown = pixels;
    for (const auto& layer : word->getChildren()) layer->setVisible(layer.get() == face);
    face->setTextColor(eng::Color4B(0, 0, 255, 255));
    shot("cheer_letters");
    const auto letter = [this](int x, int y) {
        const eng::Color4B c = at({static_cast<float>(x), static_cast<float>(y)});
        return c.b > 200 && c.r < 90 && c.g < 90;
    };
    int edge = 0, dark = 0;
    for (int y = static_cast<int>(wordBox.getMinY()); y < static_cast<int>(wordBox.getMaxY()); ++y) {
        for (int x = static_cast<int>(wordBox.getMinX()) + 1; x < static_cast<int>(wordBox.getMaxX()) - 1; ++x) {
            if (letter(x, y) || !(letter(x - 1, y) || letter(x + 1, y))) continue;
            ++edge;
            const eng::Color4B c = at(shown, {static_cast<float>(x), static_cast<float>(y)});
            dark += c.r + c.g + c.b < 3 * 110;
        }
    }
    ASSERT_GT(edge, 100) << "no letters found";
    EXPECT_GT(dark, edge * 3 / 4) << dark << " of " << edge << " pixels beside the letters are dark";
    closeGame();

    // Two lines low on the board passing the best: the cheer goes high, "new best" between.
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    dropOn(boardFromPicture(
               {"........", "........", "........", "........", "........", "........", "..333333", "..333333"}),
           {641, 0, 0}, 0, 1);
    advance(0.5f);
    shot("cheer_new_best");
    const eng::Node* great = game->getChildByName(ClearCheer::kName);
    const eng::Node* best = game->getChildByName(ClassicMode::kNewBestName);
    const auto* lowBonus = dynamic_cast<const SpriteNumber*>(game->getChildByName("scoreEffect"));
    ASSERT_TRUE(great && best && lowBonus);
    EXPECT_FALSE(lettersBox(great).intersectsRect(lowBonus->getBoundingBox()));
    EXPECT_FALSE(lettersBox(best).intersectsRect(lowBonus->getBoundingBox()));
    EXPECT_FALSE(lettersBox(best).intersectsRect(lettersBox(great))) << "new best covers the cheer";
    closeGame();

    // A one-line clear right after another: the rules pay nothing more, and no word says otherwise.
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    dropOn(boardFromPicture(
               {"........", "........", "........", ".3333333", "........", "........", "........", ".3333333"}),
           {311, 311, 0}, 0, 0);
    advance(0.6f);
    dragTo(1, 0, 4);
    advance(0.3f);
    shot("cheer_streak");
    EXPECT_EQ(game->getChildByName(ClearCheer::kName), nullptr);
}

TEST_P(GameFeelShotsTest, StageClearResults)
{
    player()->setReviewCount(0);
    ASSERT_NE(startDrawn(GameScene::kModeStage), nullptr);
    game->setScore(1234);
    manager()->setContinueCount(1); // one bought: two stars of three
    GameoverPopup* popup = endGame(1);
    ASSERT_NE(popup, nullptr);
    advance(1.0f); // the stars have popped in
    shot("stage_clear");
    expectViewButtonClearOfTheTray(popup, "stage_board_view");
}

TEST_P(GameFeelShotsTest, FirstClassicGame)
{
    player()->setClassicBest(0);
    player()->setGold(100);
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    dropOn(boardFromPicture(
               {"........", "........", "........", "........", "........", "........", "........", ".XXXXXXX"}),
           {311, 0, 0}, 0, 0);
    advance(1.5f);
    shot("classic_top");
    const ClassicMode& classic = requirePart<ClassicMode>();
    EXPECT_EQ(classic.getScoreNumber()->getText(), "11");
    EXPECT_EQ(classic.getBestNumber()->getText(), "11") << "the best follows the score past it";
    EXPECT_EQ(classic.getCoinNumber()->getText(), "100") << "the player's gold";

    GameoverPopup* popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    advance(0.5f);
    shot("classic_results");
    const eng::Node* newBest = popup->getContentLayer()->getChildByName(ClassicResults::kNewBestName);
    ASSERT_NE(newBest, nullptr) << "a first game's score is a new best";
    EXPECT_TRUE(newBest->isVisible());
    expectViewButtonClearOfTheTray(popup, "classic_board_view");
}

INSTANTIATE_TEST_SUITE_P(Languages, GameFeelShotsTest, ::testing::Values("en", "de"));

} // namespace
