/*
 * Runs the sound manager against a real audio engine, using generated silent files in place of the
 * game's sounds. The fixture writes one file per effect type, points file lookup at them, starts
 * the engine and then resets the player settings and the manager. The tests switch the player's
 * sound setting and read back effect ids and the remembered music type. One test needs no engine
 * and checks only the mapping from type to file name.
 */
#include "core/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "core/PlayerInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"

namespace {

// A tenth of a second of 8-bit mono silence; the mixer recognises it by content, whatever the name.
std::string silentWav()
{
    // At 22050 one-byte samples a second, 2205 samples last 0.1 s. The RIFF size leaves out its
    // own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for the data header make 36,
    // plus the samples, 2241.
    const std::uint32_t samples = 2205;
    auto le = [](std::uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return out;
    };
    return "RIFF" + le(36 + samples, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(22050, 4) +
           le(1, 2) + le(8, 2) + "data" + le(samples, 4) + std::string(samples, '\x80');
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The driver variable is set before init() so the engine can start without a sound device; the
    // final 0 keeps a value already in the environment.
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        for (int type = SOUND_BUTTON; type <= SOUND_SCORE; ++type) {
            dir.write(SoundManager::effectFile(type), silentWav());
        }
        eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
        eng::FileUtils::getInstance()->setWritablePath(dir.path() + "data/");
        ASSERT_TRUE(eng::AudioEngine::getInstance()->init());
        PlayerInfo::reset();
        SoundManager::reset();
    }
    // These singletons outlive the fixture, so each is reset to keep paths and settings out of the
    // next test.
    void TearDown() override
    {
        eng::AudioEngine::reset();
        eng::FileUtils::reset();
        PlayerInfo::reset();
        SoundManager::reset();
    }

    TempDir dir;
    // Bound when the fixture is constructed, before SetUp() calls SoundManager::reset(), so
    // reset() must not replace the instance.
    SoundManager& sound = *SoundManager::getInstance();
};

TEST(SoundManagerFilesTest, EveryTypeHasItsFile)
{
    // Indexed by type - 1, so type 1 is Sn10 and type 3 is Sn1; the numbering does not follow the
    // type order.
    const char* names[] = {"Sn10", "Sn11", "Sn1",  "Sn2",  "Sn3",  "Sn4",  "Sn5",  "Sn6",  "Sn7",
                           "Sn8",  "Sn9",  "Sn12", "Sn13", "Sn14", "Sn15", "Sn16", "Sn17", "Sn18"};
    for (int type = SOUND_BUTTON; type <= SOUND_SCORE; ++type) {
        EXPECT_EQ(SoundManager::effectFile(type), std::string("sound/ogg/") + names[type - 1] + ".ogg");
    }
    EXPECT_EQ(SoundManager::effectFile(0), "");
    EXPECT_EQ(SoundManager::effectFile(19), "");
    EXPECT_EQ(SoundManager::effectFile(-1), "");
}

TEST_F(SoundManagerTest, PlaysKnownEffectsOnlyWhileSoundIsOn)
{
    for (int type = SOUND_BUTTON; type <= SOUND_SCORE; ++type) {
        EXPECT_GE(sound.playEffect(static_cast<SoundType>(type)), 0) << type;
        eng::AudioEngine::getInstance()->stopAllEffects();
    }
    EXPECT_EQ(sound.playEffect(static_cast<SoundType>(0)), -1);
    EXPECT_EQ(sound.playEffect(static_cast<SoundType>(19)), -1);

    PlayerInfo::getInstance()->setSound(false);
    sound.playBgm(SOUND_WIN);
    // Covers 0 and 19 as well, so with sound off valid and invalid types give the same -1.
    for (int type = 0; type <= 19; ++type) {
        EXPECT_EQ(sound.playEffect(static_cast<SoundType>(type)), -1) << type;
    }
}

TEST_F(SoundManagerTest, BgmTypeFollowsTheSoundSetting)
{
    sound.playBgm(SOUND_WIN);
    EXPECT_EQ(sound.getBgmType(), SOUND_WIN);
    sound.playBgm(SOUND_WIN);
    EXPECT_EQ(sound.getBgmType(), SOUND_WIN);
    // The type is the manager's own record: it survives pause and resume even though the engine
    // reports no music playing.
    sound.pauseBgm();
    sound.resumeBgm();
    EXPECT_EQ(sound.getBgmType(), SOUND_WIN);
    EXPECT_FALSE(eng::AudioEngine::getInstance()->isBackgroundMusicPlaying());

    PlayerInfo::getInstance()->setSound(false);
    sound.playBgm(SOUND_LOSE);
    EXPECT_EQ(sound.getBgmType(), 0);

    PlayerInfo::getInstance()->setSound(true);
    sound.playBgm(SOUND_LOSE);
    // Music was requested while sound was on; after switching off and asking for an effect, the
    // remembered type is 0 again.
    PlayerInfo::getInstance()->setSound(false);
    sound.playEffect(SOUND_BUTTON);
    EXPECT_EQ(sound.getBgmType(), 0);

    PlayerInfo::getInstance()->setSound(true);
    sound.playBgm(SOUND_GO);
    sound.stopBgm();
    EXPECT_EQ(sound.getBgmType(), 0);
}

TEST_F(SoundManagerTest, SilentEngineOrMissingFilesPlayNothing)
{
    // Each cause is tried alone: first a running engine with no files to find, then the files back
    // in reach but the engine reset.
    eng::FileUtils::getInstance()->setSearchPaths({dir.path() + "nowhere/"});
    EXPECT_EQ(sound.playEffect(SOUND_BUTTON), -1);
    eng::AudioEngine::reset();
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    EXPECT_EQ(sound.playEffect(SOUND_BUTTON), -1);
}

} // namespace
