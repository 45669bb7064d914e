#include "gameplay/review/WayOutReplay.h"
#include "gameplay/rules/LostDeals.h"
#include "gameplay/rules/RulesTestUtil.h"
#include "popups/DrawnGameFixture.h"

// Every results screen drawn with the built art over a real game screen, kept as
// popup-shots/gameover_<name>.png under the build tree for a look, and probed where the panel,
// the buttons and the board must show.
namespace {

using Popup = GameoverPopup;

class GameoverPopupScreenshotTest : public DrawnGameFixture {
protected:
    GameoverPopupScreenshotTest() : DrawnGameFixture("popup-shots") {}

    void shoot(const std::string& name) { DrawnGameFixture::shoot("gameover_" + name); }
    // The panel shows at its rim and every listed button differs from the panel behind it.
    void expectPanelWithButtons(const GameoverPopup* popup, const std::vector<int>& tags)
    {
        const eng::Color4B rim = at({70, 300});
        EXPECT_GT(distance(rim, at({5, 5})), 30) << "the panel stands out of the dimmed screen";
        for (const int tag : tags) {
            const Button* button = buttonWithTag(popup->getContentLayer(), tag);
            ASSERT_NE(button, nullptr) << tag;
            const eng::Rect r = button->getRect();
            EXPECT_GT(distance(at({r.getMidX(), r.getMidY()}), rim), 30) << "button " << tag << " is drawn";
        }
    }
};

TEST_F(GameoverPopupScreenshotTest, StageResultsAndBoardView)
{
    manager()->setRewardAdReady(true);
    player()->setReviewCount(0);
    ASSERT_NE(startDrawn(GameScene::kModeStage), nullptr);
    GameoverPopup* popup = endGame(1);
    ASSERT_NE(popup, nullptr);
    shoot("stage_cleared");
    expectPanelWithButtons(popup, {Popup::TAG_BACK, Popup::TAG_RETRY, Popup::TAG_NEXT, Popup::TAG_SHARE,
                                   Popup::TAG_VIEW, Popup::TAG_REWARD_VIDEO});
    // The same game is ended a second time below. shownPopup searches by name, so the first popup
    // has to be gone, and the shown flag is cleared so that the game can show its results again.
    popup->removeFromParent();

    manager()->setRewardAdReady(false);
    game->setGameOverShown(false);
    popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    shoot("stage_failed");
    expectPanelWithButtons(popup, {Popup::TAG_BACK, Popup::TAG_RETRY, Popup::TAG_CONTINUE, Popup::TAG_VIEW});
    const eng::Rect video = buttonWithTag(popup, Popup::TAG_REWARD_VIDEO)->getRect();
    // The probe is 150 left of the button's centre.
    const eng::Color4B grey = at({video.getMidX() - 150, video.getMidY()});
    // Grey means nearly equal channels: (120, 122, 119) gives 2 + 3 = 5 and passes, while a tinted
    // colour goes over 6.
    EXPECT_LE(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 6) << "the video button is grey when not ready";

    const eng::Vec2 boardProbe{100, 300};
    // Copied now, because the board_view shot overwrites the stored pixels.
    const eng::Color4B dimmedBoard = at(boardProbe);
    popup->callback_btn(nullptr, static_cast<TAG_BTN>(Popup::TAG_VIEW));
    advance(0.6f); // into the shown half of the hint's blink
    shoot("board_view");
    EXPECT_GT(distance(at(boardProbe), dimmedBoard), 30) << "the board shows undimmed";
    popup->removeFromParent();

    // The pairs mix a target that is met (3 and 3), one partly met (4 and 1), untouched ones (2
    // and 0) and zero targets.
    const std::array<int32_t, 8> targets{3, 0, 2, 4, 0, 1, 5, 0}, progress{3, 0, 0, 1, 0, 0, 0, 0};
    eng::RefPtr<GameoverPopup> colours =
        GameoverPopup::create(std::make_unique<StageResults>(nullptr, 8, 0, targets.data(), 0, progress.data()));
    colours->drawResults();
    game->getPopupContainer()->addChild(colours);
    shoot("stage_failed_colour");
    expectPanelWithButtons(colours.get(), {Popup::TAG_CONTINUE});
}

TEST_F(GameoverPopupScreenshotTest, ClassicResults)
{
    // The stored best is above the score of 4321, so the picture shows two different numbers.
    player()->setClassicBest(12000);
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    game->setScore(4321);
    game->setEarnedCoins(37);
    GameoverPopup* popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    shoot("classic");
    expectPanelWithButtons(popup, {Popup::TAG_MENU, Popup::TAG_RETRY, Popup::TAG_SHARE, Popup::TAG_VIEW});
}

// A disk that takes no save: the line saying so shows in red between the buttons.
TEST_F(GameoverPopupScreenshotTest, ClassicResultsWhoseSaveFailed)
{
    ASSERT_NE(startDrawn(GameScene::kModeClassic), nullptr);
    // The folder takes the profile's name after the game has started and before it ends, so it is
    // the save at the end that meets it.
    player()->commitSave();
    std::filesystem::remove(PlayerInfo::filePath());
    std::filesystem::create_directory(PlayerInfo::filePath());
    game->setScore(4321);
    game->setEarnedCoins(37);
    GameoverPopup* popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    shoot("classic_save_failed");
    int red = 0;
    for (int x = 40; x < 680; ++x) {
        for (int y = 195; y < 235; ++y) {
            const eng::Color4B c = at({static_cast<float>(x), static_cast<float>(y)});
            // The comparison adds 1 for a pixel with strong red and weak green and blue, and 0
            // otherwise.
            red += c.r > 200 && c.g < 140 && c.b < 140;
        }
    }
    // The scanned strip has 640 * 40 = 25600 pixels, so a thin line of text is enough to pass 100.
    EXPECT_GT(red, 100) << "no red line under the buttons";
}

TEST_F(GameoverPopupScreenshotTest, VersusResults)
{
    ASSERT_NE(startDrawn(GameScene::kModeStage), nullptr);
    manager()->setGameMode(GameScene::kModeMulti);
    manager()->setEnemyName("Rival");
    manager()->setEnemyNational("JP");
    struct Shot {
        const char* name;
        int win;
        bool enemyLeft;
    };
    for (const Shot s :
         {Shot{"versus_win", 1, false}, Shot{"versus_lose_left", -1, true}, Shot{"versus_draw", 0, false}}) {
        SCOPED_TRACE(s.name);
        manager()->setWin(s.win);
        manager()->setEnemyLeft(s.enemyLeft);
        player()->setReviewCount(0);
        eng::RefPtr<GameoverPopup> popup = GameoverPopup::create(std::make_unique<VersusResults>(120, 0));
        popup->drawResults();
        game->getPopupContainer()->addChild(popup);
        shoot(s.name);
        expectPanelWithButtons(popup.get(), {Popup::TAG_MENU, Popup::TAG_RETRY, Popup::TAG_VIEW});
        popup->removeFromParent();
    }
}

// A deal with no way out at all, in a language whose verdict takes two lines: the replay shows the
// deal's board and tray, then the verdict and the line about the deal under the question.
TEST_F(GameoverPopupScreenshotTest, WayOutVerdictInTheBoardView)
{
    using namespace tess::rules::test;
    useLanguage("de");
    ASSERT_NE(startDrawn(GameScene::kModeStage), nullptr);
    GameoverPopup* popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    popup->setLostDeal(played(noPairSpot(), trayOf({311, 422, 644}), {{0, 3, 3}}));
    popup->callback_btn(nullptr, static_cast<TAG_BTN>(Popup::TAG_VIEW));
    advance(0.6f);
    auto* replay = dynamic_cast<WayOutReplay*>(popup->getWayOutReplay());
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(replay->phase(), WayOutReplay::Phase::Done);
    shoot("wayout_none_de");
    EXPECT_EQ(replay->getVerdict()->getString(), StringUtil::getInstance()->getText("WAYOUT_NO"));
    EXPECT_EQ(replay->getDetail()->getString(), StringUtil::getInstance()->getText("WAYOUT_PIECES_NOWHERE"));
    const eng::Color4B square = at({31 + 3 * 82 + 41, 230 + 41}); // (3, 0): a block of the deal
    EXPECT_GT(distance(square, at({31 + 41, 230 + 41})), 30) << "the deal's blocks and holes show";
}

} // namespace
