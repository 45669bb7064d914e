#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include "../e2e/AppRunner.h"
#include "ClusterIdentity.h"
#include "NatsCluster.h"
#include "ServiceCopies.h"
#include "tools/automation/BoardPlanner.h"

namespace {

constexpr const char* kWin = "res/ingame/3multi/win.webp";
constexpr const char* kLose = "res/ingame/3multi/lose.webp";
constexpr const char* kDraw = "res/ingame/3multi/draw.webp";
// The results popup's retry button.
constexpr float kRetryX = 490, kRetryY = 360;

struct Player {
    AppRunner app;
    std::unique_ptr<SoakSession> session;
    std::string error;
};

// Plays the match on the screen until the results show: drops a piece, then pauses. False with
// the reason in `error` when the program stopped answering or no results came within minutes.
bool playMatch(Player& p, bool clearLines, float pause)
{
    SoakSession& s = *p.session;
    const double limit = s.gameSeconds() + 180;
    while (s.gameSeconds() < limit) {
        const auto screen = s.dump();
        if (!screen) break;
        if (screen->has("GameoverPopup")) return true;
        std::string drop;
        if (screen->has("GameScene") && !screen->has("MultiStartPopup")) {
            const BoardPlanner::Filled board = BoardPlanner::filled(screen->board());
            for (const auto& piece : screen->tray()) {
                if (!piece) continue;
                const auto at =
                    clearLines ? BoardPlanner::chooseClearing(board, *piece) : BoardPlanner::choose(board, *piece);
                if (at) {
                    drop = BoardPlanner::dragLine(*piece, *at) + "\nwait " + std::to_string(pause);
                    break;
                }
            }
        }
        if (!AppRunner::play(s, drop.empty() ? "wait 0.5" : drop)) break;
    }
    p.error = "no results: " + s.lastError();
    return false;
}

// The result marks on the results screen: the big one and the one over the own flag.
int marks(SoakSession& s, const char* image)
{
    const auto screen = s.dump();
    return screen ? screen->visibleCount(image) : -1;
}

// What the results screen shows: 1 won, -1 lost, 0 a draw (99 when it shows none of them).
int shown(SoakSession& s)
{
    if (marks(s, kDraw) > 0) return 0;
    const int won = marks(s, kWin), lost = marks(s, kLose);
    return won > lost ? 1 : lost > won ? -1 : 99;
}

std::vector<std::string> strip(const std::vector<std::string>& lines, const std::string& head)
{
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(l.substr(head.size()));
    return out;
}

std::vector<std::string> containing(const std::vector<std::string>& lines, const std::string& part)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

} // namespace

// Two programs on a cluster run as a deployment's (TLS, every identity held to its role), each
// driven on its own thread as a player would: one quick and clearing lines, one slow. Each signs
// in as a guest and keeps the credentials the service gives it. They meet, attack both ways,
// agree on the result, play again, and when the quick one quits the other is told the enemy left.
TEST(ProgramMatch, TwoProgramsPlayAMatchARematchAndOneLeaves)
{
    const ClusterIdentity identity;
    NatsCluster cluster(3, &identity);
    ASSERT_TRUE(cluster.waitHealthy());
    ServiceCopies service(cluster.urls(), 2, identity.serviceArgs());
    ASSERT_TRUE(service.waitServing());
    Player quick, slow;
    const AppRunner::Args signIn = {"--versus",       "--versus-server",           cluster.urls(),
                                    "--versus-creds", identity.guestCredentials(), "--versus-ca",
                                    identity.caFile()};
    const auto with = [&](AppRunner::Args more) {
        more.insert(more.begin(), signIn.begin(), signIn.end());
        return more;
    };
    quick.session = quick.app.start(AppRunner::kDay1, with({"--versus-name", "Ana", "--country", "KR"}));
    slow.session = slow.app.start(AppRunner::kDay1 + 7, with({"--versus-name", "Bo", "--country", "DE"}));
    bool quickDone = false, slowDone = false;
    std::thread q([&] { quickDone = playMatch(quick, true, 0.3f); });
    std::thread s([&] { slowDone = playMatch(slow, false, 3.0f); });
    q.join();
    s.join();
    ASSERT_TRUE(quickDone) << quick.error;
    ASSERT_TRUE(slowDone) << slow.error;
    // Quick reaches 300 first or blocks its own board, or, on a machine too busy for either
    // within the referee's 60 s, the time runs out: both screens show the same one result.
    const int quickShows = shown(*quick.session), slowShows = shown(*slow.session);
    EXPECT_EQ(quickShows, -slowShows);

    for (Player* p : {&quick, &slow}) ASSERT_TRUE(p->session->tap(kRetryX, kRetryY)) << p->session->lastError();
    for (Player* p : {&quick, &slow}) {
        ASSERT_TRUE(p->session->wait(6)) << p->session->lastError();
        const auto again = p->session->dump();
        ASSERT_TRUE(again && again->has("GameScene") && !again->has("GameoverPopup")) << "the rematch began";
    }
    const AppRun a = quick.app.finish(*quick.session);
    ASSERT_TRUE(slow.session->wait(5));
    const AppRun b = slow.app.finish(*slow.session);
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);

    // Every attack crossed with the same bytes, both ways.
    const auto aSent = a.logLines("MSG_MULTI_DATA"), bSent = b.logLines("MSG_MULTI_DATA");
    EXPECT_FALSE(aSent.empty());
    EXPECT_FALSE(bSent.empty());
    EXPECT_EQ(strip(b.logLines("answer MSG_MULTI_DATA"), "answer "), aSent);
    EXPECT_EQ(strip(a.logLines("answer MSG_MULTI_DATA"), "answer "), bSent);
    // The results are the referee's, told once to each: the first match's, then the rematch's
    // (the quick one left it).
    const auto aResults = a.logLines("answer MSG_MULTI_RESULT"), bResults = b.logLines("answer MSG_MULTI_RESULT");
    ASSERT_FALSE(aResults.empty());
    ASSERT_FALSE(bResults.empty());
    EXPECT_EQ(aResults[0], "answer MSG_MULTI_RESULT 41 " + std::to_string(quickShows));
    EXPECT_EQ(bResults[0], "answer MSG_MULTI_RESULT 41 " + std::to_string(slowShows));
    EXPECT_FALSE(a.logLines("answer MSG_MULTI_CLOCK").empty());

    // Two matches, the first mover swapped; each got the other's country and name.
    const auto aStarts = a.logLines("answer gameStart"), bStarts = b.logLines("answer gameStart");
    ASSERT_EQ(aStarts.size(), 2u);
    ASSERT_EQ(bStarts.size(), 2u);
    EXPECT_NE(aStarts[0].substr(17, 1), bStarts[0].substr(17, 1));
    EXPECT_NE(aStarts[0].substr(17, 1), aStarts[1].substr(17, 1));
    EXPECT_EQ(containing(aStarts, "bytes 68 69 ").size(), 2u) << aStarts[0];
    EXPECT_EQ(containing(bStarts, "bytes 75 82 ").size(), 2u) << bStarts[0];
    EXPECT_TRUE(a.logHas("answer MSG_ENEMY_NAME 39 \"Bo\""));
    EXPECT_TRUE(b.logHas("answer MSG_ENEMY_NAME 39 \"Ana\""));
    // The quick one quit during the rematch.
    EXPECT_TRUE(b.logHas("answer MSG_MULTI_ENEMY_LEFT 12"));
    // Each kept the credentials the service gave it, readable by the player only.
    for (const Player* p : {&quick, &slow}) {
        struct stat st {};
        ASSERT_EQ(stat(p->app.dataFile("versus.creds").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

// A game the servers do not let in says so to its player, in the host's notice over the game.
TEST(ProgramMatch, AGameThatCannotSignInTellsItsPlayer)
{
    const ClusterIdentity identity, stranger;
    NatsCluster cluster(1, &identity);
    ASSERT_TRUE(cluster.waitHealthy());
    AppRunner app;
    const AppRun run = app.run("wait 3\n", AppRunner::kDay1,
                               {"--versus", "--versus-server", cluster.urls(), "--versus-creds",
                                stranger.guestCredentials(), "--versus-ca", identity.caFile()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(containing(run.hostLog, "net could not sign in: ").empty());
    EXPECT_TRUE(run.logHas("notice could not sign in to the versus service"));
    EXPECT_TRUE(containing(run.hostLog, "net matched").empty());
}
