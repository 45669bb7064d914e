/*
 * Plays sound effects and one piece of background music through SDL_mixer, behind a single shared
 * engine. Until init opens the device the engine is silent: play calls do nothing, though the
 * effects volume is still remembered. Effects are loaded on first use and cached until unloaded or
 * until the device closes, while music is loaded anew for each play. Closing frees all sounds
 * before the mixer itself goes.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

#include "engine/io/FileUtils.h"

namespace eng {

namespace {

// At most this many effects sound at once; unloadEffect and isEffectPlaying rely on the same
// count.
constexpr int kChannels = 16;
constexpr int kChunkSamples = 1024;

std::unique_ptr<AudioEngine>& audioSlot()
{
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// Callers take an empty result to mean that there is nothing to load.
std::string resolve(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }

} // namespace

struct AudioEngine::Impl {
    bool open = false;
    float effectsVolume = 1.0f;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::unique_ptr<Mix_Music, MusicDeleter> music;

    bool openDevice()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
            // A failed open undoes the earlier steps in reverse, so init can be tried again later.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        // Applies a volume that was set while the device was still closed.
        applyEffectsVolume();
        return true;
    }

    void closeDevice()
    {
        // Playback stops first, then the sounds are freed, and only then is the mixer closed,
        // since the deleters call into it.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        music.reset();
        chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Channel -1 means all channels. The 0.5 rounds to the nearest step: 0.7 of 128 is 89.6,
    // giving 90.
    void applyEffectsVolume() const { Mix_Volume(-1, static_cast<int>(effectsVolume * MIX_MAX_VOLUME + 0.5f)); }

    // Failures are not cached, so a file that appears later still plays.
    Mix_Chunk* chunkFor(const std::string& path)
    {
        if (!open) {
            return nullptr;
        }
        // The key is the path as passed in, so two spellings of one file are loaded twice.
        if (const auto it = chunks.find(path); it != chunks.end()) {
            return it->second.get();
        }
        const std::string full = resolve(path);
        Mix_Chunk* chunk = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
        if (chunk != nullptr) {
            chunks.emplace(path, chunk);
        }
        return chunk;
    }
};

AudioEngine* AudioEngine::getInstance()
{
    auto& instance = audioSlot();
    if (!instance) {
        instance = std::make_unique<AudioEngine>();
    }
    return instance.get();
}

// Destroying the engine closes the device and makes pointers from getInstance invalid; the next
// getInstance call builds a new, silent one at full volume.
void AudioEngine::reset() { audioSlot().reset(); }

AudioEngine::AudioEngine() : _impl(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine() { end(); }

bool AudioEngine::init(Backend backend)
{
    // Does nothing when already open; a backend other than Device leaves a closed engine silent.
    if (!_impl->open && backend == Backend::Device) {
        _impl->open = _impl->openDevice();
    }
    return _impl->open;
}

void AudioEngine::end()
{
    if (_impl->open) {
        _impl->closeDevice();
        _impl->open = false;
    }
}

bool AudioEngine::isSilent() const { return !_impl->open; }

int AudioEngine::playEffect(const std::string& path, bool loop)
{
    Mix_Chunk* chunk = _impl->chunkFor(path);
    // The first -1 asks for any free channel, and the result is -1 if there is none. The last
    // argument counts repeats, so 0 plays once and -1 loops without end.
    return chunk != nullptr ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
}

bool AudioEngine::preloadEffect(const std::string& path) { return _impl->chunkFor(path) != nullptr; }

// The mixer must not be playing a chunk while it is freed.
void AudioEngine::unloadEffect(const std::string& path)
{
    const auto it = _impl->chunks.find(path);
    // Closing the device empties the cache, so a closed engine returns here before any mixer call.
    if (it == _impl->chunks.end()) {
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == it->second.get()) {
            Mix_HaltChannel(channel);
        }
    }
    _impl->chunks.erase(it);
}

void AudioEngine::stopAllEffects()
{
    if (_impl->open) {
        Mix_HaltChannel(-1);
    }
}

bool AudioEngine::isEffectPlaying(int channel) const
{
    // The range test matters because Mix_Playing(-1) counts all busy channels, and -1 is what
    // playEffect returns on failure.
    return _impl->open && channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

void AudioEngine::setEffectsVolume(float volume)
{
    _impl->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_impl->open) {
        _impl->applyEffectsVolume();
    }
}

float AudioEngine::getEffectsVolume() const { return _impl->effectsVolume; }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    if (!_impl->open) {
        return;
    }
    // The old music is halted and freed before loading, so a missing file leaves silence.
    stopBackgroundMusic();
    const std::string full = resolve(path);
    _impl->music.reset(full.empty() ? nullptr : Mix_LoadMUS(full.c_str()));
    if (_impl->music) {
        // Mix_PlayMusic counts plays, not repeats, so a single pass is 1 here but 0 in playEffect.
        Mix_PlayMusic(_impl->music.get(), loop ? -1 : 1);
    }
}

void AudioEngine::stopBackgroundMusic()
{
    if (_impl->open) {
        Mix_HaltMusic();
        _impl->music.reset();
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    if (_impl->open) {
        Mix_PauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic()
{
    if (_impl->open) {
        Mix_ResumeMusic();
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    // Mix_PlayingMusic still reports paused music as playing, hence the separate pause test.
    return _impl->open && _impl->music && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace eng
