/*
 * Plays a generated tone through the audio engine on SDL's dummy driver, so no sound hardware is
 * needed. The fixture writes one playable and two unusable files, points the file search at them
 * and resets both singletons afterwards. The tests take the engine through its states: not
 * initialised, silent, open, ended and failed to open. Wherever no device is open, the same run of
 * calls must have no effect and report no playback.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "../io/TempDir.h"
#include "engine/io/FileUtils.h"

namespace {

using eng::AudioEngine;

// Writes the low byte first whatever the byte order of the host: 22050 is 0x5622, so four bytes
// come out as 22 56 00 00.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// A mono 16-bit PCM tone, long enough to still be playing when the test looks.
std::string toneWav(double seconds)
{
    constexpr std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string wav = "RIFF";
    // A RIFF size leaves out the eight bytes up to and including itself: the other 36 header bytes
    // plus two bytes for each sample.
    appendLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // A 16-byte format chunk follows: PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame and bits per sample.
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2);
    appendLittleEndian(wav, 1, 2);
    appendLittleEndian(wav, rate, 4);
    appendLittleEndian(wav, rate * 2, 4);
    appendLittleEndian(wav, 2, 2);
    appendLittleEndian(wav, 16, 2);
    wav += "data";
    appendLittleEndian(wav, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double sample = 8000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate);
        // The cast goes through the signed type first, because converting a negative double
        // straight to an unsigned integer is undefined. The peak of 8000 fits in 16 bits.
        appendLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)), 2);
    }
    return wav;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // The driver variable is set without overwriting, so one chosen outside the test stays in
    // force. It has to be set before a test calls init().
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir.write("sound/ogg/tone.wav", toneWav(2.0));
        dir.write("sound/ogg/garbage.ogg", "OggS but not really a vorbis stream");
        dir.write("sound/ogg/empty.wav", "");
        eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
    // Backend state, volume and search paths live in singletons and would otherwise carry over
    // into the next test.
    void TearDown() override
    {
        AudioEngine::reset();
        eng::FileUtils::reset();
    }

    AudioEngine& audio = *AudioEngine::getInstance();
    TempDir dir;
};

// Every call of the public surface; none may play or fail on a closed backend.
void exerciseEverything(AudioEngine& audio)
{
    EXPECT_EQ(audio.playEffect("sound/ogg/tone.wav"), -1);
    EXPECT_FALSE(audio.preloadEffect("sound/ogg/tone.wav"));
    audio.unloadEffect("sound/ogg/tone.wav");
    audio.stopAllEffects();
    audio.setEffectsVolume(0.5f);
    audio.playBackgroundMusic("sound/ogg/tone.wav", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
}

TEST_F(AudioEngineTest, SilentBackendDoesNothing)
{
    EXPECT_FALSE(audio.init(AudioEngine::Backend::Silent));
    EXPECT_TRUE(audio.isSilent());
    exerciseEverything(audio);
    // The 0.5 was set inside exerciseEverything(), so the volume is remembered even though nothing
    // can play.
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
}

TEST_F(AudioEngineTest, NothingPlaysBeforeInitOrAfterEnd)
{
    exerciseEverything(audio);
    ASSERT_TRUE(audio.init());
    audio.end();
    EXPECT_TRUE(audio.isSilent());
    exerciseEverything(audio);
}

TEST_F(AudioEngineTest, EffectPlaysOnTheDummyDevice)
{
    ASSERT_TRUE(audio.init()) << "SDL_AUDIODRIVER=dummy should open";
    EXPECT_TRUE(audio.preloadEffect("sound/ogg/tone.wav"));
    const int channel = audio.playEffect("sound/ogg/tone.wav");
    // Stops the test here on -1, since the checks below need a real channel.
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio.isEffectPlaying(channel));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(channel));

    const int again = audio.playEffect("sound/ogg/tone.wav");
    ASSERT_GE(again, 0);
    // The two-second tone is still playing at this point, so the unload meets a sound in use.
    audio.unloadEffect("sound/ogg/tone.wav");
    EXPECT_FALSE(audio.isEffectPlaying(again)) << "an unloaded effect is stopped first";
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesPlayNothing)
{
    ASSERT_TRUE(audio.init());
    // In turn: a file that does not exist, a damaged stream, an empty file, an empty name and a
    // directory.
    for (const char* name : {"sound/ogg/Sn99.ogg", "sound/ogg/garbage.ogg", "sound/ogg/empty.wav", "", "/"}) {
        EXPECT_EQ(audio.playEffect(name), -1) << name;
        EXPECT_FALSE(audio.preloadEffect(name)) << name;
        audio.playBackgroundMusic(name, false);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << name;
    }
}

TEST_F(AudioEngineTest, BackgroundMusicStopsPausesAndResumes)
{
    ASSERT_TRUE(audio.init());
    audio.playBackgroundMusic("sound/ogg/tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume does not restart stopped music";
}

TEST_F(AudioEngineTest, UnopenableDeviceFallsBackToSilence)
{
    // Copied into a string because the next setenv may invalidate the pointer from getenv. SetUp()
    // has made sure that the variable exists.
    const std::string driver = std::getenv("SDL_AUDIODRIVER");
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio.init());
    ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_TRUE(audio.isSilent());
    exerciseEverything(audio);
    // The failed attempt must leave nothing behind that blocks this one, now that the working
    // driver is restored.
    EXPECT_TRUE(audio.init()) << "a later init may still open the device";
}

} // namespace
