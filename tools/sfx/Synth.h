#pragma once
// A small synthesis toolkit: every sound is a mono buffer of floats at kSampleRate.
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

std::size_t samplesFor(double seconds);
double secondsOf(const Samples& s);

// Deterministic white noise: the same seed always gives the same sound.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    double uniform(); // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t _state;
};

// Attack and release are linear-ish ramps; decay is the time to fall 60 dB toward sustain.
struct Adsr {
    double attack = 0.002;
    double decay = 0.2;
    double sustain = 0.0;
    double release = 0.01;
};
double envelopeAt(const Adsr& env, double t, double length);

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    Wave wave = Wave::Sine;
    double hz = 440.0;
    double toHz = 0.0;         // exponential glide target; 0 keeps the pitch
    double glideSeconds = 0.0; // 0 glides over the whole tone
    double seconds = 0.2;
    Adsr env;
    double gain = 1.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double brightHz = 9000.0; // harmonics fade out toward this ceiling (band limit)
};
Samples render(const Tone& tone);

// A struck bar or bell: sine partials at ratios of hz, each decaying on its own.
struct Partial {
    double ratio;
    double gain;
    double decay; // seconds to fall 60 dB
};
Samples bell(double hz, double seconds, const std::vector<Partial>& partials);

Samples noise(double seconds, Rng& rng);
void shape(Samples& s, const Adsr& env);

void lowPass(Samples& s, double hz);
void highPass(Samples& s, double hz);
// Resonant state-variable filter whose cutoff glides exponentially over the buffer.
enum class Pass { Low, Band, High };
void sweepFilter(Samples& s, Pass pass, double fromHz, double toHz, double q);

void echo(Samples& s, double delaySeconds, double feedback, double wet);
// Soft clipping (tanh) for grit and body; the peak stays where it was.
void saturate(Samples& s, double drive);
void mixAt(Samples& dst, const Samples& src, double atSeconds, double gain = 1.0);

// Mastering: DC removal, edge fades, then one common loudness under a common peak ceiling.
// A sound too loud at the ceiling is turned down to the target; a quieter one is pushed into
// a limiter, by at most kMaxLimitDb, and ends with its peak at the ceiling.
constexpr double kPeakCeilingDb = -3.0;
constexpr double kLoudnessTargetDb = -11.0;
constexpr double kMaxLimitDb = 6.0;
void master(Samples& s);

} // namespace sfx
