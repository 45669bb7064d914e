#include "menus/StageSelectUI.h"
#include <gtest/gtest.h>
#include <ctime>
#include "core/bridge/GameSceneFactory.h"
#include "menus/MenuFixture.h"
#include "menus/VersusSearching.h"
#include "popups/ChoicePopup.h"
#include "popups/QuitPopup.h"
#include "popups/ShopPopup.h"
#include "support/SuspendFiles.h"
#include "ui/SpriteNumber.h"

namespace {

using Tag = StageSelectUI::Tag;

class StageSelectUITest : public MenuFixture {
protected:
    StageSelectUI* openPanel()
    {
        // No attendance popup unless a test asks for one.
        PlayerInfo::getInstance()->setAttendanceDay(StageSelectUI::attendanceDay(GameClock::now()));
        openMenu(0);
        clearRecords();
        return panel;
    }
    std::vector<eng::Node*> openPopups() const
    {
        std::vector<eng::Node*> out;
        for (const auto& child : panel->getPopupContainer()->getChildren()) out.push_back(child.get());
        return out;
    }
    static constexpr const char* kMatchScene = "versusGame";
    // The host forms a match; the bridge opens what the game screen factory builds.
    static void formMatch()
    {
        GameSceneFactory::setFactory([] { return namedScene(kMatchScene); });
        const std::vector<std::uint8_t> enemy(PlayerInfo::kMultiInfoLength, 0);
        HostBridge::getInstance()->gameStart(false, nullptr, 0, enemy.data(), static_cast<int>(enemy.size()));
        finishFade();
        GameSceneFactory::setFactory(nullptr);
    }
    static eng::RefPtr<eng::Node> namedNode(const std::string& name)
    {
        eng::RefPtr<eng::Node> node = eng::Node::create();
        node->setName(name);
        return node;
    }
};

std::time_t localTime(int year, int month, int day)
{
    // std::tm counts years from 1900 and months from 0, so January 2024 becomes 124 and 0. Noon
    // with tm_isdst at -1 lets mktime work out daylight saving without the date slipping to a
    // neighbouring day.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The key is (year - 1900) * 10000 plus the day of the year counted from 0. The last day of 2023
// gives 123 * 10000 + 364 = 1230364 and the next day gives 1240000, so keys keep growing across
// New Year.
TEST(StageSelectUIDay, AttendanceKeyIsYearSince1900AndDayOfYear)
{
    EXPECT_EQ(StageSelectUI::attendanceDay(localTime(2023, 12, 31)), 1230364);
    EXPECT_EQ(StageSelectUI::attendanceDay(localTime(2024, 1, 1)), 1240000);
    EXPECT_EQ(StageSelectUI::attendanceDay(localTime(2024, 12, 31)), 1240365) << "leap year";
    EXPECT_GT(StageSelectUI::attendanceDay(localTime(2024, 1, 1)),
              StageSelectUI::attendanceDay(localTime(2023, 12, 31)));
}

TEST(StageSelectUITitle, TitleFollowsTheLanguage)
{
    EXPECT_EQ(StageSelectUI::titleImage("ko"), "res/main_menu/title1.webp");
    EXPECT_EQ(StageSelectUI::titleImage("ja"), "res/main_menu/title2.webp");
    EXPECT_EQ(StageSelectUI::titleImage("en"), "res/main_menu/title0.webp");
}

TEST_F(StageSelectUITest, ButtonsSitWhereThePlayerExpectsThem)
{
    // The setup of openPanel() is repeated here without its clearing of the records, because the
    // banner request sent while opening is checked too.
    PlayerInfo::getInstance()->setAttendanceDay(StageSelectUI::attendanceDay(GameClock::now()));
    openMenu(0);
    EXPECT_EQ(host.withCode(MSG_AD_BANNER_HIDE).size(), 1u);
    std::vector<std::pair<int, eng::Vec2>> found;
    for (const auto& button : panel->getChildren()) {
        // The panel has children that are not buttons, and the cast drops them. Comparing the
        // whole list also fixes the order of the buttons among the children.
        if (dynamic_cast<Button*>(button.get())) found.emplace_back(button->getTag(), button->getPosition());
    }
    const std::vector<std::pair<int, eng::Vec2>> expected = {
        {Tag::TAG_QUIT, {670, 1230}},         {Tag::TAG_GAME_SERVICE, {50, 1080}},
        {Tag::TAG_SETTINGS, {670, 1080}},     {Tag::TAG_SHARE, {590, 1080}},
        {Tag::TAG_MORE_GAMES, {510, 1080}},   {Tag::TAG_LEADERBOARD, {430, 1080}},
        {Tag::TAG_ACHIEVEMENTS, {350, 1080}}, {Tag::TAG_REWARD_AD, {200, 1080}},
        {Tag::TAG_SHOP, {150, 985}},          {Tag::TAG_SHOP, {80, 60}},
        {Tag::TAG_CLASSIC, {290, 60}},        {Tag::TAG_VERSUS, {570, 60}},
    };
    EXPECT_EQ(found, expected);
    const SpriteNumber* gold = panel->getGoldNumber();
    EXPECT_EQ(gold->getPosition(), eng::Vec2(180, 37)) << "left of the plus sign on the coin slot";
    EXPECT_EQ(gold->getAlign(), SpriteNumber::RIGHT);
}

TEST_F(StageSelectUITest, GoldDisplayFollowsTheProfileEveryFrame)
{
    PlayerInfo::getInstance()->setGold(50);
    openPanel();
    EXPECT_EQ(panel->getGoldNumber()->getText(), "50");
    PlayerInfo::getInstance()->setGold(1234567);
    // The number is refreshed by the frame update, not by setGold(), so a frame must run before
    // the text is read.
    step();
    EXPECT_EQ(panel->getGoldNumber()->getText(), "1,234,567");
    PlayerInfo::getInstance()->setGold(0);
    step();
    EXPECT_EQ(panel->getGoldNumber()->getText(), "0");
}

TEST_F(StageSelectUITest, BackKeyAndQuitButtonOpenTheQuitPopup)
{
    openPanel();
    pressBack();
    ASSERT_EQ(openPopups().size(), 1u);
    EXPECT_NE(dynamic_cast<QuitPopup*>(openPopups()[0]), nullptr);
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BACK});
    EXPECT_EQ(codes(), std::vector<int>{MSG_AD_QUIT});
    step();
    pressBack();
    EXPECT_TRUE(openPopups().empty()) << "the second back closes it";
    tap(panel, Tag::TAG_QUIT);
    EXPECT_EQ(openPopups().size(), 1u);
}

TEST_F(StageSelectUITest, HostRequestsOfTheTopBarAndVersus)
{
    // When the player is signed out, a request that needs an account becomes MSG_SIGN_IN and
    // carries the wanted code as its first integer. For the leaderboard that is code MSG_SIGN_IN
    // with value MSG_SHOW_LEADERBOARDS. Sharing and more games go out without a sign-in.
    struct Case {
        int tag;
        bool signedIn;
        int code;
        int value;
        bool withInfo;
    };
    const Case cases[] = {
        {Tag::TAG_VERSUS, true, MSG_MULTI_QUICK, 0, true},
        {Tag::TAG_VERSUS, false, MSG_SIGN_IN, MSG_MULTI_QUICK, true},
        {Tag::TAG_ACHIEVEMENTS, true, MSG_SHOW_ACHIEVEMENTS, 0, false},
        {Tag::TAG_ACHIEVEMENTS, false, MSG_SIGN_IN, MSG_SHOW_ACHIEVEMENTS, false},
        {Tag::TAG_LEADERBOARD, true, MSG_SHOW_LEADERBOARDS, 0, false},
        {Tag::TAG_LEADERBOARD, false, MSG_SIGN_IN, MSG_SHOW_LEADERBOARDS, false},
        {Tag::TAG_SHARE, false, MSG_SHARE, 0, false},
        {Tag::TAG_MORE_GAMES, false, MSG_MORE_GAMES, 0, false},
    };
    openPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " signed in " << c.signedIn);
        GameManager::getInstance()->setSignin(c.signedIn);
        clearRecords();
        tap(panel, c.tag);
        ASSERT_EQ(host.requests.size(), 1u);
        const HostRequest& r = host.requests[0];
        EXPECT_EQ(r.code, c.code);
        // A value of 0 means that the row expects nothing of the integers, so they are not read.
        if (c.value) {
            EXPECT_EQ(r.ints[0], c.value);
        }
        EXPECT_EQ(r.bytes.size(), c.withInfo ? size_t{PlayerInfo::kMultiInfoLength} : 0u);
        EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
    }
    // The versus rows come first, so this also shows that the later buttons leave the mode alone.
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameScene::kModeMulti);
}

// Asking for a match shows one searching sign, signed in or not; it turns, and goes by itself.
TEST_F(StageSelectUITest, VersusShowsATurningSearchingSignUntilItTimesOut)
{
    openPanel();
    for (const bool signedIn : {true, false}) {
        GameManager::getInstance()->setSignin(signedIn);
        tap(panel, Tag::TAG_VERSUS);
    }
    // Signs are counted by name because getChildByName() returns a single node and would hide a
    // duplicate.
    int signs = 0;
    for (const auto& child : panel->getChildren()) signs += child->getName() == VersusSearching::kName ? 1 : 0;
    ASSERT_EQ(signs, 1) << "a second request replaces the sign";
    const auto* sign = dynamic_cast<const VersusSearching*>(panel->getChildByName(VersusSearching::kName));
    ASSERT_NE(sign, nullptr);
    const float angle = sign->getRing()->getRotation();
    step(18);
    EXPECT_NE(sign->getRing()->getRotation(), angle) << "it turns";
    // The shown time in seconds is turned into frames at 60 per second. The 18 frames already run
    // come on top, so the sign is past its end here.
    step(static_cast<int>(VersusSearching::kShownTime * 60));
    EXPECT_EQ(panel->getChildByName(VersusSearching::kName), nullptr);
}

// Back while the sign shows takes the search back: the host hears the player leave, no quit
// question opens, and the match the host forms for it anyway is not opened; a new search is.
TEST_F(StageSelectUITest, BackKeyTakesAVersusSearchBack)
{
    openPanel();
    GameManager::getInstance()->setSignin(true);
    tap(panel, Tag::TAG_VERSUS);
    clearRecords();
    pressBack();
    EXPECT_TRUE(openPopups().empty()) << "no quit question";
    EXPECT_EQ(panel->getChildByName(VersusSearching::kName), nullptr);
    EXPECT_EQ(codes(), std::vector<int>{MSG_MULTI_LEAVE});
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BACK});

    const std::string menuName = runningSceneName();
    formMatch();
    EXPECT_EQ(runningSceneName(), menuName) << "the cancelled search's match does not open";

    pressBack();
    ASSERT_EQ(openPopups().size(), 1u) << "with no search, back asks to quit";
    EXPECT_NE(dynamic_cast<QuitPopup*>(openPopups()[0]), nullptr);
}

// The quit button asks even during a search, and a search sent after a cancel opens its match.
TEST_F(StageSelectUITest, QuitButtonAsksAndANewSearchOpensItsMatch)
{
    openPanel();
    GameManager::getInstance()->setSignin(true);
    tap(panel, Tag::TAG_VERSUS);
    pressBack();
    tap(panel, Tag::TAG_VERSUS);
    clearRecords();
    tap(panel, Tag::TAG_QUIT);
    ASSERT_EQ(openPopups().size(), 1u);
    EXPECT_NE(panel->getChildByName(VersusSearching::kName), nullptr);
    const std::vector<int> sent = codes();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), MSG_MULTI_LEAVE), 0);
    formMatch();
    EXPECT_EQ(runningSceneName(), kMatchScene);
}

TEST_F(StageSelectUITest, RewardAdIsPressableOnlyWhileReadyAndOnlyOnce)
{
    openPanel();
    tap(panel, Tag::TAG_REWARD_AD);
    EXPECT_TRUE(sounds.empty()) << "no ad ready: grey and dead";

    GameManager::getInstance()->setRewardAdReady(true);
    // The panel is built again because the first one was made while no ad was ready.
    openPanel();
    tap(panel, Tag::TAG_REWARD_AD);
    EXPECT_EQ(codes(), std::vector<int>{MSG_AD_REWARDED});
    EXPECT_FALSE(GameManager::getInstance()->isRewardAdReady());
    // The ad is made ready again so that only the button's own used state can be what stops the
    // next tap.
    GameManager::getInstance()->setRewardAdReady(true);
    clearRecords();
    tap(panel, Tag::TAG_REWARD_AD);
    EXPECT_TRUE(codes().empty()) << "stays used until the menu is rebuilt";
}

TEST_F(StageSelectUITest, ClassicStartsAGameOrAsksAboutTheSavedOne)
{
    openPanel();
    tap(panel, Tag::TAG_CLASSIC);
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameScene::kModeClassic);
    EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), 0);
    finishFade();
    EXPECT_TRUE(isGameScreen(director()->getRunningScene()));

    dir.write("data/tempclassic.dat", resumableClassicFile());
    // The first tap left for the game screen, so the menu is opened again, now with a saved game
    // in place.
    openPanel();
    tap(panel, Tag::TAG_CLASSIC);
    ASSERT_EQ(openPopups().size(), 1u);
    auto* choice = dynamic_cast<ChoicePopup*>(openPopups()[0]);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getKind(), CHOICE_RESUME_CLASSIC);
    step();
    clearRecords();
    pressBack();
    EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_NONE})) << "its cancel code";
}

TEST_F(StageSelectUITest, ShopFromTheGoldAndTheShopButtons)
{
    openPanel();
    // Two buttons share TAG_SHOP, so a search by tag could not tell them apart. Each is tapped at
    // its own centre instead.
    for (const auto& button : panel->getChildren()) {
        if (button->getTag() != Tag::TAG_SHOP) continue;
        tapAt(centreOf(dynamic_cast<Button*>(button.get())));
        ASSERT_EQ(openPopups().size(), 1u);
        EXPECT_NE(dynamic_cast<ShopPopup*>(openPopups()[0]), nullptr);
        // The popup is taken away so that the count of one holds for the second button as well.
        openPopups()[0]->removeFromParent();
    }
}

TEST_F(StageSelectUITest, PanelsBehindSeamsOpenWhenRegisteredElseOnlySound)
{
    openPanel();
    tap(panel, Tag::TAG_SETTINGS);
    tap(panel, Tag::TAG_GAME_SERVICE);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_EQ(countSound(SOUND_BUTTON), 2);

    // The panel is not rebuilt after this, so the routes must be looked up at the moment of the
    // tap.
    MenuRoutes::setSettingPopup([] { return namedNode("settings"); });
    MenuRoutes::setGooglePopup([] { return namedNode("google"); });
    tap(panel, Tag::TAG_SETTINGS);
    tap(panel, Tag::TAG_GAME_SERVICE);
    ASSERT_EQ(openPopups().size(), 2u);
    EXPECT_EQ(openPopups()[0]->getName(), "settings");
    EXPECT_EQ(openPopups()[1]->getName(), "google");
}

TEST_F(StageSelectUITest, DeveloperScreenHasNoButtonAndOpensWithoutFade)
{
    openPanel();
    EXPECT_EQ(findButton(panel, Tag::TAG_DEVELOPER), nullptr);
    // With no button to tap, the callback is called directly and has to manage with a null sender.
    panel->callback_btn(nullptr, static_cast<TAG_BTN>(Tag::TAG_DEVELOPER));
    step();
    EXPECT_NE(runningSceneName(), "dev") << "nothing registered";
    MenuRoutes::setDevScene([] { return namedScene("dev"); });
    panel->callback_btn(nullptr, static_cast<TAG_BTN>(Tag::TAG_DEVELOPER));
    step();
    EXPECT_EQ(runningSceneName(), "dev");
}

TEST_F(StageSelectUITest, DailyPopupsWhenTheMenuHasAppeared)
{
    MenuRoutes::setAttendancePopup([] { return namedNode("attendance"); });
    const int today = StageSelectUI::attendanceDay(GameClock::now());
    struct Case {
        int lastDay;
        bool attendance;
    };
    // Taking 10000 from the key gives the same day one year earlier, for example 1240100 becomes
    // 1230100. A check of the day of the year alone would miss that the player is due again.
    const Case cases[] = {{today - 1, true}, {today, false}, {today - 10000, true}};
    for (const Case& c : cases) {
        // Each case starts from a new profile, and its last day is set before the menu opens
        // because the popup is decided then.
        PlayerInfo::reset();
        PlayerInfo::getInstance()->setAttendanceDay(c.lastDay);
        openMenu(0);
        EXPECT_EQ(openPopups().size(), c.attendance ? 1u : 0u) << c.lastDay;
    }
    EXPECT_FALSE(CrossManager::getInstance()->isCrossCDNEnable()) << "cross promotion off: no downloads";
}

// The versus shortcut's menu searches as soon as it shows and opens no reward for the match to
// take away; the next menu opens it.
TEST_F(StageSelectUITest, AMenuOpenedSearchingLeavesTheDaysRewardForTheNextMenu)
{
    MenuRoutes::setAttendancePopup([] { return namedNode("attendance"); });
    PlayerInfo::getInstance()->setAttendanceDay(StageSelectUI::attendanceDay(GameClock::now()) - 1);
    GameManager::getInstance()->setSignin(true);
    StageSelectUI::searchVersusWhenShown();
    openMenu(0);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_NE(panel->getChildByName(VersusSearching::kName), nullptr);
    EXPECT_EQ(host.withCode(MSG_MULTI_QUICK).size(), 1u);
    openMenu(0);
    EXPECT_EQ(openPopups().size(), 1u) << "the reward is still due";
    EXPECT_EQ(panel->getChildByName(VersusSearching::kName), nullptr) << "only the one menu searched";
}

} // namespace
