#pragma once
// Measurements that stand in for listening: level, loudness, brightness, pitch and shape.
#include <vector>
#include "tools/sfx/Synth.h"

namespace sfx {

float peakOf(const Samples& s);
double peakDb(const Samples& s);
double rmsDb(const Samples& s);
// Loudest 50 ms window after removing what a phone speaker cannot play (below ~150 Hz).
double loudnessDb(const Samples& s);

// Magnitude spectrum of the (zero padded) buffer; bin i is i * kSampleRate / size() * 2 Hz.
std::vector<double> magnitudeSpectrum(const Samples& s);
double centroidHz(const Samples& s);
// Strongest frequency within [fromSeconds, toSeconds).
double dominantHz(const Samples& s, double fromSeconds, double toSeconds);
// Time for the 10 ms level to first reach 70 % of its maximum.
double attackSeconds(const Samples& s);

// Unit-length fingerprint: energy in log-spaced bands followed by the level over time.
std::vector<double> fingerprint(const Samples& s);
double distance(const std::vector<double>& a, const std::vector<double>& b);

} // namespace sfx
