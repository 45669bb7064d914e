// The SDL_mixer entry points AudioEngine calls, forwarded to the library opened with the first
// of them: headless runs never open a sound device, and the mixer with its decoders and synth
// brings dozens of libraries into the program's start. Without the library sound stays silent,
// as when no device opens.
#include <SDL_mixer.h>
#include "engine/base/SharedLibrary.h"

namespace {

// The function-local static is built on the first call, so program start pays nothing for it.
eng::SharedLibrary& mixerLibrary()
{
    static eng::SharedLibrary library(TESS_MIXER_LIBRARY);
    return library;
}

// Own is the address of the forwarder itself, and name must spell the same function. Callers test
// the result for null and then return what the mixer would report on failure or when idle.
template <auto Own>
auto* mixer(const char* name)
{
    return eng::realFunction<mixerLibrary, Own>(name);
}

} // namespace

int Mix_Init(int flags)
{
    auto* real = mixer<&Mix_Init>("Mix_Init");
    // Zero means that none of the requested decoders were initialised.
    return real ? real(flags) : 0;
}

// The lookup happens here as well, so calling this first would open the library just to quit it.
void Mix_Quit()
{
    if (auto* real = mixer<&Mix_Quit>("Mix_Quit")) real();
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize)
{
    auto* real = mixer<&Mix_OpenAudio>("Mix_OpenAudio");
    // SDL_mixer reports failure as -1, so a missing library looks like a device that did not open.
    return real ? real(frequency, format, channels, chunkSize) : -1;
}

void Mix_CloseAudio()
{
    if (auto* real = mixer<&Mix_CloseAudio>("Mix_CloseAudio")) real();
}

int Mix_AllocateChannels(int channels)
{
    auto* real = mixer<&Mix_AllocateChannels>("Mix_AllocateChannels");
    return real ? real(channels) : 0;
}

Mix_Chunk* Mix_LoadWAV(const char* file)
{
    auto* real = mixer<&Mix_LoadWAV>("Mix_LoadWAV");
    return real ? real(file) : nullptr;
}

Mix_Music* Mix_LoadMUS(const char* file)
{
    auto* real = mixer<&Mix_LoadMUS>("Mix_LoadMUS");
    return real ? real(file) : nullptr;
}

// Without the library no chunk can have been loaded, so there is nothing to free.
void Mix_FreeChunk(Mix_Chunk* chunk)
{
    if (auto* real = mixer<&Mix_FreeChunk>("Mix_FreeChunk")) real(chunk);
}

void Mix_FreeMusic(Mix_Music* music)
{
    if (auto* real = mixer<&Mix_FreeMusic>("Mix_FreeMusic")) real(music);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops)
{
    auto* real = mixer<&Mix_PlayChannel>("Mix_PlayChannel");
    // On success this is the channel used, and 0 is a valid one, so failure has to be -1.
    return real ? real(channel, chunk, loops) : -1;
}

int Mix_PlayMusic(Mix_Music* music, int loops)
{
    auto* real = mixer<&Mix_PlayMusic>("Mix_PlayMusic");
    return real ? real(music, loops) : -1;
}

int Mix_Volume(int channel, int volume)
{
    auto* real = mixer<&Mix_Volume>("Mix_Volume");
    // The real call returns a volume and treats a negative argument as a query; without the
    // library the answer is 0.
    return real ? real(channel, volume) : 0;
}

int Mix_HaltChannel(int channel)
{
    auto* real = mixer<&Mix_HaltChannel>("Mix_HaltChannel");
    return real ? real(channel) : 0;
}

int Mix_HaltMusic()
{
    auto* real = mixer<&Mix_HaltMusic>("Mix_HaltMusic");
    return real ? real() : 0;
}

void Mix_PauseMusic()
{
    if (auto* real = mixer<&Mix_PauseMusic>("Mix_PauseMusic")) real();
}

void Mix_ResumeMusic()
{
    if (auto* real = mixer<&Mix_ResumeMusic>("Mix_ResumeMusic")) real();
}

int Mix_PausedMusic()
{
    auto* real = mixer<&Mix_PausedMusic>("Mix_PausedMusic");
    return real ? real() : 0;
}

int Mix_Playing(int channel)
{
    auto* real = mixer<&Mix_Playing>("Mix_Playing");
    return real ? real(channel) : 0;
}

// Paused music still counts as playing here, so a caller that wants to know whether it is audible
// must ask Mix_PausedMusic too.
int Mix_PlayingMusic()
{
    auto* real = mixer<&Mix_PlayingMusic>("Mix_PlayingMusic");
    return real ? real() : 0;
}

Mix_Chunk* Mix_GetChunk(int channel)
{
    auto* real = mixer<&Mix_GetChunk>("Mix_GetChunk");
    // Null says that the channel has no chunk, so a comparison with a loaded chunk fails.
    return real ? real(channel) : nullptr;
}
