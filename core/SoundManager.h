#pragma once
#include <functional>
#include <string>

#include "core/SoundType.h"

// SoundManager: plays the game's one-shot effects through the engine's audio, honouring the
// profile's sound setting. Singleton; holds only the background-music type (no music is started).
class SoundManager {
public:
    static SoundManager* getInstance();
    // Test hook: type 0, no observer.
    static void reset();

    // Sees every effect the game asks for, before the sound setting applies (tests, automation).
    using EffectObserver = std::function<void(SoundType)>;
    void setEffectObserver(EffectObserver observer) { _effectObserver = std::move(observer); }

    // The mixer channel, or -1 when nothing plays (sound off, unknown type, missing file).
    int playEffect(SoundType type);
    void playBgm(SoundType type);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    int getBgmType() const { return _bgmType; }

    // "sound/ogg/<name>.ogg", or empty for a value outside 1..18.
    static std::string effectFile(int type);

private:
    int _bgmType = 0;
    EffectObserver _effectObserver;
};
