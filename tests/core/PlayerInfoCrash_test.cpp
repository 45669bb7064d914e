#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/PlayerInfoFixture.h"

namespace {

// TESS_CRASH_KILLS raises the count for a longer soak.
int killCount()
{
    const char* env = std::getenv("TESS_CRASH_KILLS");
    const int n = env != nullptr ? std::atoi(env) : 0;
    return n > 0 ? n : 200;
}

// Saves forever; every save raises gold and version together, so any whole profile has
// gold == version and a torn one cannot pass as whole.
// Tells the parent through `ready` once it runs, so start-up time stays out of the random delay.
[[noreturn]] void saveForever(int ready)
{
    HostBridge::getInstance()->setHost(nullptr);
    PlayerInfo& player = *PlayerInfo::getInstance();
    PlayerInfo::reset();
    player.load();
    const char byte = 1;
    (void)!::write(ready, &byte, 1);
    for (;;) {
        player.setGold(player.getGold() + 1);
    }
}

using PlayerInfoCrashTest = PlayerInfoFixture;

TEST_F(PlayerInfoCrashTest, KilledDuringSavesLeavesTheOldOrTheNewProfile)
{
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    std::int64_t lastVersion = 0;
    int advanced = 0;
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            saveForever(pipeFds[1]);
        }
        char byte = 0;
        const bool started = ::read(pipeFds[0], &byte, 1) == 1;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ASSERT_TRUE(started);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        PlayerInfo::reset();
        const bool existed = fileExists();
        const bool loaded = player.load();
        ASSERT_EQ(loaded, existed) << "kill " << k;
        if (!loaded) {
            continue;
        }
        ASSERT_EQ(player.getGold(), player.getVersion()) << "kill " << k;
        ASSERT_GE(player.getVersion(), lastVersion) << "kill " << k;
        advanced += player.getVersion() > lastVersion ? 1 : 0;
        lastVersion = player.getVersion();
    }
    // The children did save, so kills landed among real saves.
    EXPECT_GT(advanced, 0);
    std::printf("%d kills, %d after new saves, %lld saves in all\n", kills, advanced,
                static_cast<long long>(lastVersion));
}

} // namespace
