/*
 * Generates, filters and mixes mono sample buffers, then brings a finished sound to a common
 * level. Generators return new buffers, most processors rewrite the buffer they are given, and
 * mixing adds one buffer into another at a time offset. Envelopes are computed from time alone,
 * and filter or echo memory lives only within one call, so the noise generator's state is all that
 * carries over between calls. Mastering comes last, since it trims, fades and rescales the whole
 * sound.
 */
#include "tools/sfx/Synth.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "tools/sfx/Analysis.h"

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kLn1000 = 6.907755278982137; // 60 dB of decay

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

struct Harmonics {
    int step;       // 1 every harmonic, 2 odd ones only
    double power;   // amplitude falls as 1/k^power
    bool alternate; // sign flips every other used harmonic
    double scale;   // brings the sum's peak near 1
};

// The scales come from the Fourier series: odd harmonics over k squared sum to pi²/8 at a
// triangle's peak, so 8/pi² brings that to 1. The Sine entry is a placeholder, as oscillate
// returns early for pure tones.
Harmonics harmonicsOf(Wave w)
{
    using std::numbers::pi;
    switch (w) {
    case Wave::Triangle: return {2, 2.0, true, 8.0 / (pi * pi)};
    case Wave::Square: return {2, 1.0, false, 4.0 / pi};
    case Wave::Saw: return {1, 1.0, true, 2.0 / pi};
    case Wave::Sine: break;
    }
    return {1, 1.0, false, 1.0};
}

// Additive synthesis with harmonics faded out before the ceiling: no aliasing, and glides
// do not make harmonics pop in and out.
double oscillate(const Harmonics& h, bool pure, double theta, double hz, double ceilingHz)
{
    // Each further harmonic comes from sin((k+1)x) = 2cos(x)sin(kx) - sin((k-1)x), which saves a
    // sine call per harmonic. The recurrence must advance on skipped harmonics too.
    const double s1 = std::sin(theta);
    if (pure) return s1;
    const double c2 = 2.0 * std::cos(theta);
    double prev = 0.0, cur = s1, sum = 0.0;
    int used = 0;
    for (int k = 1; k * hz < ceilingHz; ++k) {
        if ((k - 1) % h.step == 0) {
            const double f = k * hz;
            // Full strength up to 60% of the ceiling, then a straight fall to zero: with a 9000 Hz
            // ceiling, 5400 Hz gets 1 and 7200 Hz gets 0.5.
            const double fade = std::clamp((ceilingHz - f) / (0.4 * ceilingHz), 0.0, 1.0);
            const double sign = (h.alternate && (used % 2 == 1)) ? -1.0 : 1.0;
            sum += sign * fade * cur / std::pow(k, h.power);
            ++used;
        }
        const double next = c2 * cur - prev;
        prev = cur;
        cur = next;
    }
    return sum * h.scale;
}

// Fixed coefficient one-pole low pass, shared by the low and high pass filters.
class OnePole {
public:
    explicit OnePole(double hz) : _a(1.0 - std::exp(-kTwoPi * hz / kSampleRate)) {}
    double operator()(double x) { return _y += _a * (x - _y); }

private:
    double _a;
    double _y = 0.0;
};

// Look-ahead limiter: the gain at every sample is at most what that sample needs, ramps down
// over the look-ahead and recovers slowly, so peaks stay under the ceiling without clicks.
void limit(Samples& s, double ceiling)
{
    // The gain is a moving average of windowed minimums. Each averaged entry already covers the
    // current sample, so the average can't exceed what that sample needs, while the averaging
    // turns a sudden drop into a ramp.
    const std::size_t n = s.size();
    const std::size_t look = samplesFor(0.002);
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::fabs(s[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    std::vector<double> ahead(n);
    for (std::size_t i = 0; i < n; ++i)
        ahead[i] = *std::min_element(need.begin() + static_cast<std::ptrdiff_t>(i),
                                     need.begin() + static_cast<std::ptrdiff_t>(std::min(n, i + look + 1)));
    // Recovery closes the gap to full gain with a 30 ms time constant.
    const double recover = 1.0 - std::exp(-1.0 / (0.03 * kSampleRate));
    double gain = 1.0, boxSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        boxSum += ahead[i];
        if (i > look) boxSum -= ahead[i - look - 1];
        // Until the box is full, the missing entries count as the earliest one's gain.
        const std::size_t filled = std::min(i + 1, look + 1);
        const double box = (boxSum + static_cast<double>(look + 1 - filled) * ahead[0]) / static_cast<double>(look + 1);
        // The box average may pull the gain down at once, but a rise is held to the recovery rate.
        gain = std::min(box, gain + (1.0 - gain) * recover);
        s[i] = static_cast<float>(s[i] * gain);
    }
}

void scale(Samples& s, double g)
{
    for (auto& x : s) x = static_cast<float>(x * g);
}

} // namespace

std::size_t samplesFor(double seconds)
{
    // Rounds to the nearest sample and treats negative times as zero: 0.002 s is 88.2 samples, so
    // 88.
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

double secondsOf(const Samples& s) { return static_cast<double>(s.size()) / kSampleRate; }

double Rng::uniform()
{
    // xorshift32: tiny, fast and the same on every platform.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Xorshift never reaches zero from a nonzero state, which the constructor guarantees, so the
    // result stays above 0 and below 1.
    return static_cast<double>(_state) / 4294967296.0;
}

double envelopeAt(const Adsr& env, double t, double length)
{
    if (t < 0.0 || t >= length) return 0.0;
    double rise = env.attack > 0.0 ? std::min(1.0, t / env.attack) : 1.0;
    // Smoothstep flattens both ends of the attack, so it starts and finishes without a corner.
    rise = rise * rise * (3.0 - 2.0 * rise);
    // The decay clock starts when the attack ends. With sustain 0 and decay 0.2, the level is
    // about 0.032 after 0.1 s and 0.001 after 0.2 s. A decay of 0 holds the level at 1 and ignores
    // sustain.
    const double sinceAttack = std::max(0.0, t - env.attack);
    double level =
        env.decay > 0.0 ? env.sustain + (1.0 - env.sustain) * std::exp(-kLn1000 * sinceAttack / env.decay) : 1.0;
    const double releaseStart = length - env.release;
    if (env.release > 0.0 && t > releaseStart) {
        // Release is squared, so halfway through it a quarter of the level remains. It multiplies
        // the decayed level and ends at zero at length.
        const double r = (length - t) / env.release;
        level *= r * r;
    }
    return rise * level;
}

Samples render(const Tone& tone)
{
    Samples out(samplesFor(tone.seconds));
    const Harmonics h = harmonicsOf(tone.wave);
    const bool pure = tone.wave == Wave::Sine;
    const double ceiling = std::min(tone.brightHz, 0.45 * kSampleRate);
    const double glide = tone.glideSeconds > 0.0 ? tone.glideSeconds : tone.seconds;
    const double ratio = tone.toHz > 0.0 ? tone.toHz / tone.hz : 1.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The glide is even in pitch rather than in hertz: from 440 to 880 Hz, the halfway point
        // is about 622 Hz. Past the glide time the target pitch holds.
        double hz = tone.hz * std::pow(ratio, std::min(1.0, t / glide));
        if (tone.vibratoCents != 0.0)
            hz *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
        out[i] = static_cast<float>(tone.gain * envelopeAt(tone.env, t, tone.seconds) *
                                    oscillate(h, pure, kTwoPi * phase, hz, ceiling));
        // Phase is summed in cycles instead of computed from time, so a changing pitch leaves no
        // jumps in the wave. Dropping whole cycles keeps it precise.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

Samples bell(double hz, double seconds, const std::vector<Partial>& partials)
{
    Samples out(samplesFor(seconds));
    for (const Partial& p : partials) {
        const Adsr env{0.001, p.decay, 0.0, 0.005};
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            out[i] += static_cast<float>(p.gain * envelopeAt(env, t, seconds) * std::sin(kTwoPi * hz * p.ratio * t));
        }
    }
    return out;
}

// Takes one draw per sample, so the buffer's length also decides what later users of the same rng
// receive.
Samples noise(double seconds, Rng& rng)
{
    Samples out(samplesFor(seconds));
    for (auto& x : out) x = static_cast<float>(rng.bipolar());
    return out;
}

void shape(Samples& s, const Adsr& env)
{
    const double length = secondsOf(s);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(s[i] * envelopeAt(env, static_cast<double>(i) / kSampleRate, length));
}

void lowPass(Samples& s, double hz)
{
    OnePole lp(hz);
    for (auto& x : s) x = static_cast<float>(lp(x));
}

void highPass(Samples& s, double hz)
{
    OnePole lp(hz);
    // What the low pass keeps is subtracted, leaving the part above the cutoff.
    for (auto& x : s) x = static_cast<float>(x - lp(x));
}

void sweepFilter(Samples& s, Pass pass, double fromHz, double toHz, double q)
{
    // Trapezoidal state-variable filter: stable while its cutoff moves every sample.
    const double k = 1.0 / q;
    const double ratio = toHz / fromHz;
    // The last sample lands exactly on toHz; the minimum of 1 avoids 0/0 for a one-sample buffer.
    const double n = static_cast<double>(std::max<std::size_t>(1, s.size() - 1));
    double ic1 = 0.0, ic2 = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Held below half the sample rate, where the tangent on the next line would blow up.
        const double hz = std::min(0.45 * kSampleRate, fromHz * std::pow(ratio, static_cast<double>(i) / n));
        const double g = std::tan(std::numbers::pi * hz / kSampleRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double x = s[i];
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        const double y = pass == Pass::Low    ? v2
                         : pass == Pass::Band ? k * v1
                                              : x - k * v1 - v2; // band: unity at the centre
        s[i] = static_cast<float>(y);
    }
}

void echo(Samples& s, double delaySeconds, double feedback, double wet)
{
    // A delay of at least one sample makes sure the line is read only where it was already
    // written.
    const std::size_t d = std::max<std::size_t>(1, samplesFor(delaySeconds));
    std::vector<double> line(s.size(), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double delayed = i >= d ? line[i - d] : 0.0;
        // The line stores its own echoes, so they repeat: a lone 1 with feedback 0.5 and wet 0.4
        // returns as 0.4, 0.2, 0.1. The buffer doesn't grow, so repeats past its end are lost.
        line[i] = s[i] + feedback * delayed;
        s[i] = static_cast<float>(s[i] + wet * delayed);
    }
}

void saturate(Samples& s, double drive)
{
    const float peak = peakOf(s);
    if (peak <= 0.0f) return;
    // Working relative to the peak makes drive independent of level. With drive 2, a sample at
    // half the peak rises to about 0.79 of it.
    for (auto& x : s) x = static_cast<float>(peak * std::tanh(drive * x / peak) / std::tanh(drive));
}

void mixAt(Samples& dst, const Samples& src, double atSeconds, double gain)
{
    const std::size_t at = samplesFor(atSeconds);
    // Grows the target with silence when the source runs past its end, and never shortens it.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(gain * src[i]);
}

void master(Samples& s)
{
    if (s.empty()) return;
    // Goes first, because an offset would distort the peak that the trimming and scaling below
    // rely on.
    highPass(s, 20.0);
    // Drop the inaudible tail so a file lasts as long as it is heard.
    const float peak = peakOf(s);
    if (peak <= 0.0f) return;
    const auto last = std::find_if(s.rbegin(), s.rend(), [peak](float x) { return std::fabs(x) > peak * 1e-3f; });
    // Keeps everything up to the last sample within 60 dB of the peak, plus 10 ms that the
    // fade-out then uses.
    s.resize(std::min(s.size(), static_cast<std::size_t>(s.rend() - last) + samplesFor(0.01)));
    const std::size_t fadeIn = std::min(s.size(), samplesFor(0.0005));
    const std::size_t fadeOut = std::min(s.size(), samplesFor(0.01));
    for (std::size_t i = 0; i < fadeIn; ++i)
        s[i] = static_cast<float>(s[i] * static_cast<double>(i) / static_cast<double>(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        s[s.size() - 1 - i] =
            static_cast<float>(s[s.size() - 1 - i] * static_cast<double>(i) / static_cast<double>(fadeOut));

    const double ceiling = dbToGain(kPeakCeilingDb);
    scale(s, ceiling / peakOf(s));
    // Measured with the peak at the ceiling. A loudness of -8 dB gives -3, so the sound is turned
    // down by 3 dB and needs no limiting.
    const double shortfall = kLoudnessTargetDb - loudnessDb(s);
    if (shortfall < 0.0) {
        scale(s, dbToGain(shortfall));
        return;
    }
    // Limiting can't be undone, so each trial starts again from this copy.
    const Samples base = s;
    auto pushed = [&](double db) {
        s = base;
        scale(s, dbToGain(db));
        limit(s, ceiling);
    };
    double lo = 0.0, hi = kMaxLimitDb;
    // Halves the 0 to 6 dB range each time; hi is the smallest push found loud enough, or still 6
    // dB if none was.
    for (int i = 0; i < 24; ++i) {
        const double mid = 0.5 * (lo + hi);
        pushed(mid);
        (loudnessDb(s) < kLoudnessTargetDb ? lo : hi) = mid;
    }
    // The last trial may have been a push that was too quiet, so the chosen one is rendered again.
    pushed(hi);
    scale(s, ceiling / peakOf(s));
}

} // namespace sfx
