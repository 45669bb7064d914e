// The desktop host answering as a phone would, driven by the engine's clock.
#include "host/desktop/DesktopHost.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "host/desktop/VersusOpponent.h"
#include "support/ProfileSandbox.h"

namespace {

using Area = AdOverlay::Area;

// Runs an installed DesktopHost over a sandboxed profile. Requests go in through the bridge, and
// run() steps the Director so that the host's delayed answers reach the game's singletons.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override { startHost(); }
    void TearDown() override
    {
        // The host goes first, because its destruction clears its entries in the bridge and the
        // Director, which are removed after it.
        _host.reset();
        HostBridge::removeInstance();
        eng::Director::destroyInstance();
    }

    // Also used in the middle of a test as a relaunch: the data directory stays the same, so the
    // new host finds the account the old one kept. Without the reset, the assignment would build
    // the new host while the old one was still alive.
    void startHost()
    {
        _host.reset();
        DesktopHostOptions options;
        options.language = "ko";
        options.country = "kr";
        options.dataDir = (_dir / "host").string();
        options.hostLogPath = (_dir / "host.log").string();
        _host = std::make_unique<DesktopHost>(options);
        _host->install();
    }

    static void run(float seconds)
    {
        // Rounds up to whole frames of 1/60 s, so run(0.1f) makes at least 6.
        for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::getInstance()->mainLoop(1.0f / 60);
    }

    static HostBridge* bridge() { return HostBridge::getInstance(); }
    static PlayerInfo* player() { return PlayerInfo::getInstance(); }
    static GameManager* game() { return GameManager::getInstance(); }
    bool shown(Area area) const { return _host->getOverlay().isShown(area); }

    // Has to stay above _dir, which is initialised from it, and above _host, which is destroyed
    // before both.
    ProfileSandbox _sandbox{"profile"};
    const std::filesystem::path _dir = _sandbox.path();
    std::unique_ptr<DesktopHost> _host;
};

TEST_F(DesktopHostTest, StartSendsPricesAndTheDeviceLocale)
{
    EXPECT_EQ(HostBridge::getInstance()->getHost(), _host.get());
    EXPECT_EQ(eng::Director::getInstance()->getOverlayNode(), _host->getOverlay().getRoot());
    EXPECT_EQ(game()->getPrices(0), "BUY") << "answers wait for the engine's frame";
    run(0.1f);
    EXPECT_EQ(game()->getPrices(0), "$0.99");
    EXPECT_EQ(game()->getPrices(5), "$39.99");
    EXPECT_EQ(game()->getMyLanguage(), "ko");
    // The option was given as "kr"; it arrives in upper case.
    EXPECT_EQ(game()->getMyNational(), "KR");
    EXPECT_EQ(bridge()->getAppName(), "tessaroo");

    // Destroying the host must leave no pointer to it or to its overlay behind.
    _host.reset();
    EXPECT_EQ(HostBridge::getInstance()->getHost(), nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getOverlayNode(), nullptr);
}

TEST_F(DesktopHostTest, PurchasesAreConfirmedWithTheirIndex)
{
    // Two equal requests in the same frame must not be merged into one: index 2 pays 1100 each
    // time, 2200 in all.
    bridge()->send(MSG_PURCHASE, 2);
    bridge()->send(MSG_PURCHASE, 2);
    bridge()->send(MSG_PURCHASE, 9);
    EXPECT_EQ(player()->getGold(), 0);
    run(0.1f);
    EXPECT_EQ(player()->getGold(), 2 * 1100) << "two purchases, two confirmations; no product 9";
}

TEST_F(DesktopHostTest, RewardedAdBecomesReadyPlaysAndPays)
{
    // The ad is still loading at 2.5 s and ready by 3.5 s.
    run(2.5f);
    EXPECT_FALSE(game()->isRewardAdReady());
    bridge()->send(MSG_AD_REWARDED);
    EXPECT_FALSE(shown(Area::Rewarded)) << "nothing to show before an ad has loaded";
    run(1.0f);
    EXPECT_TRUE(game()->isRewardAdReady());

    // Lowers the flag by hand, so that the later checks can tell a newly loaded ad from this one.
    game()->setRewardAdReady(false);
    bridge()->send(MSG_AD_REWARDED);
    EXPECT_TRUE(shown(Area::Rewarded));
    // Halfway through the viewing nothing is paid yet; the 10 gold comes once the ad has closed,
    // within 3 s.
    run(2.0f);
    EXPECT_EQ(player()->getGold(), 0);
    run(1.0f);
    EXPECT_FALSE(shown(Area::Rewarded));
    EXPECT_EQ(player()->getGold(), 10);
    // One second after the previous check is too soon for another ad, since loading starts again
    // only with the end of the viewing.
    EXPECT_FALSE(game()->isRewardAdReady());
    run(3.5f);
    EXPECT_TRUE(game()->isRewardAdReady()) << "the next ad loads after each viewing";
}

TEST_F(DesktopHostTest, AdAreasFollowTheGamesRequests)
{
    bridge()->send(MSG_AD_BANNER_SHOW);
    bridge()->send(MSG_AD_POPUP_SHOW);
    EXPECT_TRUE(shown(Area::Banner));
    EXPECT_TRUE(shown(Area::Popup));
    EXPECT_NE(_host->getOverlay().getRoot()->getChildByName("host_ad_banner"), nullptr);
    bridge()->send(MSG_AD_BANNER_HIDE);
    bridge()->send(MSG_AD_POPUP_HIDE);
    EXPECT_FALSE(shown(Area::Banner));
    EXPECT_FALSE(shown(Area::Popup));

    bridge()->send(MSG_AD_INTERSTITIAL);
    bridge()->send(MSG_AD_QUIT);
    EXPECT_TRUE(shown(Area::Interstitial));
    EXPECT_TRUE(shown(Area::QuitAd));
    // The interstitial closes by itself, while the quit ad is still up 13 s after its request.
    run(3.0f);
    EXPECT_FALSE(shown(Area::Interstitial));
    run(10.0f);
    EXPECT_TRUE(shown(Area::QuitAd)) << "the quit ad stays while its popup does";
    // The same message that hides the popup area takes the quit ad down with it.
    bridge()->send(MSG_AD_POPUP_HIDE);
    EXPECT_FALSE(shown(Area::QuitAd));
}

TEST_F(DesktopHostTest, GameServiceKeepsItsAccountAcrossLaunches)
{
    bridge()->send(MSG_SUBMIT_SCORE, std::string("board1"), 10);
    EXPECT_FALSE(_host->getGameService().getScore("board1")) << "dropped while signed out";

    bridge()->send(MSG_SIGN_IN, MSG_SHOW_LEADERBOARDS);
    run(0.1f);
    EXPECT_TRUE(game()->isSignin());
    bridge()->send(MSG_SUBMIT_SCORE, std::string("board1"), 10);
    // A lower score must not replace the 10 already on the board.
    bridge()->send(MSG_SUBMIT_SCORE, std::string("board1"), 7);
    bridge()->send(MSG_UNLOCK_ACHIEVEMENT, std::string("ach1"));
    // Adds 20 steps towards 500, which leaves the achievement locked and listed as 20/500.
    bridge()->send(MSG_STEP_ACHIEVEMENT, std::string("ach6"), 20, 500);
    player()->setGold(1234); // uploads the profile: the sign-in set the upload flag
    bridge()->send(MSG_SHOW_LEADERBOARDS);
    EXPECT_NE(_host->getOverlay().getText(Area::Panel).find("board1  10"), std::string::npos);
    bridge()->send(MSG_SHOW_ACHIEVEMENTS);
    EXPECT_NE(_host->getOverlay().getText(Area::Panel).find("ach1  unlocked"), std::string::npos);
    EXPECT_NE(_host->getOverlay().getText(Area::Panel).find("ach6  locked  20/500"), std::string::npos);
    ASSERT_TRUE(_host->getGameService().getStoredProfile());

    // A new launch on a fresh device: the account signs in and offers the stored profile.
    PlayerInfo::reset();
    GameManager::reset();
    // Nobody sends MSG_SIGN_IN this time: the account file in the shared data directory is enough
    // to sign in again.
    startHost();
    run(0.1f);
    EXPECT_TRUE(game()->isSignin());
    EXPECT_EQ(player()->getGold(), 1234);
    EXPECT_EQ(_host->getGameService().getScore("board1"), 10);
    EXPECT_TRUE(_host->getGameService().isUnlocked("ach1"));

    bridge()->send(MSG_SIGN_OUT);
    run(0.1f);
    EXPECT_FALSE(game()->isSignin());
}

TEST_F(DesktopHostTest, DamagedAccountFileIsAnEmptyAccount)
{
    // The running host is closed before its file is overwritten, so that nothing it writes on the
    // way out can replace the damaged text.
    _host.reset();
    // The JSON breaks off inside the word true. The temporary stream closes at the end of this
    // statement, so the text is on disk before the host starts.
    std::ofstream(_dir / "host" / SandboxGameService::kFileName) << "{\"signed_in\": tr";
    startHost();
    run(0.1f);
    EXPECT_FALSE(game()->isSignin());
    EXPECT_FALSE(_host->getGameService().getStoredProfile());
}

// Keeps a copy of what the host passes on, with searches for a match apart from the traffic within
// one, and accepts every search.
class RecordingOpponent : public VersusOpponent {
public:
    bool search(const HostRequest& request) override
    {
        searches.push_back(request);
        return true;
    }
    void relay(const HostRequest& request) override { relayed.push_back(request); }
    std::vector<HostRequest> searches, relayed;
};

TEST_F(DesktopHostTest, VersusFindsNoMatchUntilAnOpponentIsSet)
{
    // The player info is 16 bytes long with the country in front; the remaining 14 are zero.
    const std::uint8_t info[16] = {'K', 'R'};
    bridge()->send(MSG_MULTI_QUICK, info, 16);
    run(0.1f);
    EXPECT_FALSE(game()->isCorrectMode(4));
    EXPECT_NE(_host->getOverlay().getText(Area::Notice).find("no opponent"), std::string::npos);

    RecordingOpponent opponent;
    _host->setVersusOpponent(&opponent);
    bridge()->send(MSG_MULTI_QUICK, 0, info, 16);
    // A sign-in can carry the code of the request it is made for. The opponent then gets the
    // search as MSG_MULTI_FRIENDS, not as MSG_SIGN_IN, with the player info intact.
    bridge()->send(MSG_SIGN_IN, MSG_MULTI_FRIENDS, info, 16);
    run(0.1f);
    ASSERT_EQ(opponent.searches.size(), 2u);
    EXPECT_EQ(opponent.searches[1].code, MSG_MULTI_FRIENDS);
    EXPECT_EQ(opponent.searches[1].bytes[0], 'K');

    const std::uint8_t attack[5] = {3, 0, 0, 1, 44};
    bridge()->send(MSG_MULTI_DATA, attack, 5);
    bridge()->send(MSG_MULTI_LEAVE);
    // No frame has run since the two sends, so match traffic must be relayed within send() itself.
    ASSERT_EQ(opponent.relayed.size(), 2u);
    EXPECT_EQ(opponent.relayed[0].bytes, std::vector<std::uint8_t>(attack, attack + 5));
    // The opponent is a local that dies before the host does, so the host has to let go of its
    // pointer here.
    _host->setVersusOpponent(nullptr);
}

TEST_F(DesktopHostTest, LinksAreRecordedAndEveryRequestLogged)
{
    bridge()->send(MSG_OPEN_STORE, std::string("com.example.game"));
    bridge()->send(MSG_SHARE);
    bridge()->send(MSG_SCREEN, std::string("MAIN"));
    const std::uint8_t attack[5] = {3, 0, 0, 1, 44};
    bridge()->send(MSG_MULTI_DATA, attack, 5);
    // Store and share requests count as links; the screen name is kept separately.
    EXPECT_EQ(_host->getOpenedLinks(), (std::vector<std::string>{"store com.example.game", "share"}));
    EXPECT_EQ(_host->getScreen(), "MAIN");

    // Read while the host is still running, so each line must have reached the file by the time
    // send() returns.
    std::ifstream log(_dir / "host.log");
    std::stringstream lines;
    lines << log.rdbuf();
    // Each line holds the name, the code and then the arguments. In the last one the first 3 is
    // the code of MSG_MULTI_DATA and the second 3 is the record's first byte.
    EXPECT_EQ(lines.str(), "MSG_OPEN_STORE 25 \"com.example.game\"\n"
                           "MSG_SHARE 28\n"
                           "MSG_SCREEN 38 \"MAIN\"\n"
                           "MSG_MULTI_DATA 3 bytes 3 0 0 1 44\n");
}

} // namespace
