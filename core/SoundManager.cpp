/*
 * Maps effect numbers to sound files and plays them through the audio engine while the profile has
 * sound on. With sound off, a request for an effect or for music stops the background music
 * instead. Pause and resume go straight to the engine and leave the remembered music type alone.
 */
#include "core/SoundManager.h"

#include <array>

#include "core/PlayerInfo.h"
#include "engine/audio/AudioEngine.h"

namespace {

// Indexed by SoundType; 0 is no sound.
constexpr std::array<const char*, 19> kEffectNames = {
    "",    "Sn10", "Sn11", "Sn1",  "Sn2",  "Sn3",  "Sn4",  "Sn5",  "Sn6",  "Sn7",
    "Sn8", "Sn9",  "Sn12", "Sn13", "Sn14", "Sn15", "Sn16", "Sn17", "Sn18",
};

} // namespace

SoundManager* SoundManager::getInstance()
{
    static SoundManager instance;
    return &instance;
}

void SoundManager::reset() { *getInstance() = SoundManager(); }

std::string SoundManager::effectFile(int type)
{
    // Keeps the index inside the table: 1 gives "sound/ogg/Sn10.ogg", while 0 and 19 give an empty
    // string.
    if (type < SOUND_BUTTON || type > SOUND_SCORE) {
        return {};
    }
    return std::string("sound/ogg/") + kEffectNames[static_cast<std::size_t>(type)] + ".ogg";
}

int SoundManager::playEffect(SoundType type)
{
    if (_effectObserver) _effectObserver(type);
    if (!PlayerInfo::getInstance()->isSoundOn()) {
        stopBgm();
        return -1;
    }
    const std::string file = effectFile(type);
    return file.empty() ? -1 : eng::AudioEngine::getInstance()->playEffect(file, false);
}

// The game has effects only: a new type stops whatever music there is and starts none.
void SoundManager::playBgm(SoundType type)
{
    if (!PlayerInfo::getInstance()->isSoundOn()) {
        stopBgm();
        return;
    }
    if (type == _bgmType) {
        return;
    }
    _bgmType = type;
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
}

void SoundManager::stopBgm()
{
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    // Forgetting the type lets a later playBgm with the same type count as new.
    _bgmType = 0;
}

void SoundManager::pauseBgm() { eng::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void SoundManager::resumeBgm() { eng::AudioEngine::getInstance()->resumeBackgroundMusic(); }
