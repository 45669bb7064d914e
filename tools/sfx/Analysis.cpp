/*
 * Measures sample buffers: level, loudness, spectrum, pitch, attack and likeness to another sound.
 * Two helpers feed most of it: windowLevels gives mean square levels over time to loudness, attack
 * and fingerprint, and magnitudeSpectrum pads the buffer and runs the FFT for centroid, dominant
 * pitch and fingerprint. The functions share no state and leave their input unchanged. Two
 * fingerprints are compared with distance.
 */
#include "tools/sfx/Analysis.h"
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace sfx {
namespace {

// The floor of 1e-12 keeps the logarithm finite: silence reads as -240 dB, a gain of 1 as 0 dB and
// 0.5 as about -6 dB.
double toDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

// Works in place and needs a power-of-two length, which magnitudeSpectrum provides. A length of 1
// passes through unchanged.
void fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order by counting j up in mirrored bits: for n = 8, i = 1,
    // 2, 3 meets j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring half blocks into blocks of `len` until one block spans the array.
    // Multiplying w by `step` walks round the unit circle, so each length needs only one sine and
    // cosine.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// `bins` is half the transform length, hence the factor 2: bin 1 of 512 lies at kSampleRate / 1024
// Hz.
double binHz(std::size_t bin, std::size_t bins)
{
    return static_cast<double>(bin) * kSampleRate / (2.0 * static_cast<double>(bins));
}

// Mean square level of consecutive windows.
std::vector<double> windowLevels(const Samples& s, std::size_t window, std::size_t hop)
{
    std::vector<double> levels;
    // hop must be above 0, or the loop would never advance.
    for (std::size_t start = 0; start < s.size(); start += hop) {
        double sum = 0.0;
        for (std::size_t i = start; i < std::min(s.size(), start + window); ++i)
            sum += static_cast<double>(s[i]) * s[i];
        // A window cut short by the end of the buffer is still divided by the full length, as if
        // silence followed.
        levels.push_back(sum / static_cast<double>(window));
    }
    return levels;
}

} // namespace

float peakOf(const Samples& s)
{
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    return peak;
}

double peakDb(const Samples& s) { return toDb(peakOf(s)); }

double rmsDb(const Samples& s)
{
    if (s.empty()) return toDb(0.0);
    const double sum =
        std::accumulate(s.begin(), s.end(), 0.0, [](double acc, float x) { return acc + static_cast<double>(x) * x; });
    return toDb(std::sqrt(sum / static_cast<double>(s.size())));
}

double loudnessDb(const Samples& s)
{
    Samples heard = s;
    highPass(heard, 150.0);
    highPass(heard, 150.0);
    // The windows start every 5 ms and overlap, so a short loud moment is not split between two of
    // them.
    const auto levels = windowLevels(heard, samplesFor(0.05), samplesFor(0.005));
    const double loudest = levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
    return toDb(std::sqrt(loudest));
}

std::vector<double> magnitudeSpectrum(const Samples& s)
{
    // Rounds up to a power of two for fft: 1000 samples become 1024. An empty buffer gives n = 1
    // and so an empty spectrum.
    std::size_t n = 1;
    while (n < s.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    std::copy(s.begin(), s.end(), a.begin());
    fft(a);
    // For real input the upper half mirrors the lower one, so only the first n / 2 bins are kept.
    std::vector<double> mags(n / 2);
    for (std::size_t i = 0; i < mags.size(); ++i) mags[i] = std::abs(a[i]);
    return mags;
}

double centroidHz(const Samples& s)
{
    const auto mags = magnitudeSpectrum(s);
    double weighted = 0.0, total = 0.0;
    for (std::size_t i = 0; i < mags.size(); ++i) {
        weighted += binHz(i, mags.size()) * mags[i];
        total += mags[i];
    }
    // Silence has no weight at all; returning 0 avoids dividing by zero.
    return total > 0.0 ? weighted / total : 0.0;
}

double dominantHz(const Samples& s, double fromSeconds, double toSeconds)
{
    // Times past the end are clamped to the buffer, but fromSeconds must not lie after toSeconds.
    const std::size_t from = std::min(s.size(), samplesFor(fromSeconds));
    const std::size_t to = std::min(s.size(), samplesFor(toSeconds));
    Samples part(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to));
    // Hann window, then zero padding to at least 1/16 s so short parts still resolve pitch.
    for (std::size_t i = 0; i < part.size(); ++i)
        part[i] = static_cast<float>(
            part[i] * 0.5 *
            (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(part.size()))));
    // The padded length is at least 4 / 16 of a second, which puts the bins about 4 Hz apart or
    // closer.
    part.resize(std::max(part.size(), samplesFor(1.0 / 16.0) * 4), 0.0f);
    const auto mags = magnitudeSpectrum(part);
    if (mags.empty()) return 0.0;
    // Skips bin 0, so that a constant offset is never taken for the pitch.
    const auto best = std::max_element(mags.begin() + 1, mags.end());
    return binHz(static_cast<std::size_t>(best - mags.begin()), mags.size());
}

double attackSeconds(const Samples& s)
{
    const std::size_t hop = samplesFor(0.001);
    const auto levels = windowLevels(s, samplesFor(0.01), hop);
    if (levels.empty()) return 0.0;
    const double top = *std::max_element(levels.begin(), levels.end());
    // Levels are mean squares, so 70 % of the amplitude is 0.7 * 0.7 = 0.49 of the top. The index
    // is then a time in steps of 1 ms.
    const auto first = std::find_if(levels.begin(), levels.end(), [top](double l) { return l >= 0.49 * top; });
    return static_cast<double>(first - levels.begin()) * 0.001;
}

// Gives 88 numbers, 24 bands and then 64 levels. Each part is scaled to length 1 on its own, so
// neither outweighs the other and overall volume drops out.
std::vector<double> fingerprint(const Samples& s)
{
    std::vector<double> features;
    const auto mags = magnitudeSpectrum(s);
    // Log-spaced bands from 60 Hz to 16 kHz.
    constexpr int kBands = 24;
    for (int b = 0; b < kBands; ++b) {
        // Band edges grow by a constant ratio, (16000 / 60)^(1 / 24) or about 1.26, close to a
        // third of an octave; the first band runs from 60 to about 76 Hz.
        const double lo = 60.0 * std::pow(16000.0 / 60.0, static_cast<double>(b) / kBands);
        const double hi = 60.0 * std::pow(16000.0 / 60.0, static_cast<double>(b + 1) / kBands);
        double energy = 0.0;
        for (std::size_t i = 0; i < mags.size(); ++i) {
            const double f = binHz(i, mags.size());
            if (f >= lo && f < hi) energy += mags[i] * mags[i];
        }
        features.push_back(std::sqrt(energy));
    }
    // Level every 25 ms over the first 1.6 s: timing and duration count as much as timbre.
    auto levels = windowLevels(s, samplesFor(0.025), samplesFor(0.025));
    // Cuts long sounds and fills short ones with zeros, so that distance compares the same
    // moments.
    levels.resize(64, 0.0);
    auto normalise = [](auto first, auto last) {
        const double norm = std::sqrt(std::inner_product(first, last, first, 0.0));
        // A silent part has norm 0 and stays all zeros.
        if (norm > 0.0) std::for_each(first, last, [norm](double& x) { x /= norm; });
    };
    for (auto& l : levels) l = std::sqrt(l);
    normalise(features.begin(), features.end());
    normalise(levels.begin(), levels.end());
    features.insert(features.end(), levels.begin(), levels.end());
    return features;
}

double distance(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    // Entries beyond the shorter vector are ignored. Fingerprint entries are never negative, so
    // each of the two parts adds at most 2 to the sum and the distance lies between 0 and 2.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

} // namespace sfx
