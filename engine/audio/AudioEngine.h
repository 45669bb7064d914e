#pragma once

#include <memory>
#include <string>

namespace eng {

// AudioEngine: sound effects and one background music track through the mixer. Process-wide
// singleton; effects are loaded on first play (or preload) and cached by name until end().
// Until init() succeeds, and whenever the silent backend is in use, every call does nothing.
class AudioEngine {
public:
    enum class Backend { Device, Silent };

    static AudioEngine* getInstance();
    static void reset();

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // True when a device opened; a device that fails to open leaves the silent backend in place.
    bool init(Backend backend = Backend::Device);
    void end();
    bool isSilent() const;

    // Names are resolved through FileUtils. Returns the mixer channel, or -1 when nothing plays.
    int playEffect(const std::string& path, bool loop = false);
    bool preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void stopAllEffects();
    bool isEffectPlaying(int channel) const;
    // 0 to 1; kept while silent and applied when a device opens.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Paused music counts as not playing.
    bool isBackgroundMusicPlaying() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
