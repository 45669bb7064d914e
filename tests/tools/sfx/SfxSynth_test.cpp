/*
 * Checks the game's sound effects and the synth functions by measuring samples, with no stored
 * recordings to compare against. Effects are rendered on demand into one cache, reached by table
 * index or by file name, and the cases only read from it. Each effect is measured for length,
 * level, repeatability and survival of an Ogg round trip, then effects are compared with one
 * another for pitch movement, brightness and overall difference. The toolkit cases use short
 * signals of their own, whose right answers follow from arithmetic.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "tools/sfx/Analysis.h"
#include "tools/sfx/Effects.h"
#include "tools/sfx/OggVorbis.h"
#include "tools/sfx/Synth.h"

namespace {

using sfx::Samples;

// Rendered on first use: ctest runs every case in its own process.
const Samples& rendered(std::size_t index)
{
    // Sized once and never resized, so the references handed out stay valid. An empty optional
    // means not rendered yet, which keeps it apart from an effect that rendered to no samples. The
    // index must be within the effect table.
    static std::vector<std::optional<Samples>> cache(sfx::effects().size());
    if (!cache[index]) cache[index] = sfx::renderEffect(sfx::effects()[index]);
    return *cache[index];
}

const Samples& soundOf(const std::string& file)
{
    const auto list = sfx::effects();
    const auto it = std::find_if(list.begin(), list.end(), [&](const sfx::Effect& e) { return e.file == file; });
    // A mistyped name throws and fails the test instead of reading some other effect.
    if (it == list.end()) throw std::runtime_error("no effect " + file);
    return rendered(static_cast<std::size_t>(it - list.begin()));
}

// Steady-state gain of a filter on a sine, measured past its settling time.
double gainAt(void (*filter)(Samples&), double hz)
{
    sfx::Tone t;
    t.hz = hz;
    t.seconds = 0.4;
    // No attack, decay or release and full sustain: the input level stays flat, so any change in
    // level comes from the filter.
    t.env = {0.0, 0.0, 1.0, 0.0};
    Samples in = sfx::render(t);
    Samples out = in;
    filter(out);
    // Only the second half is measured, from 0.2 s on, when the filter's start-up has died away.
    const Samples tailIn(in.begin() + static_cast<std::ptrdiff_t>(in.size() / 2), in.end());
    const Samples tailOut(out.begin() + static_cast<std::ptrdiff_t>(out.size() / 2), out.end());
    // Turns the difference in decibels back into a plain ratio: -20 dB gives 0.1.
    return std::pow(10.0, (sfx::rmsDb(tailOut) - sfx::rmsDb(tailIn)) / 20.0);
}

TEST(SfxEffectTable, NamesEveryGameFileOnce)
{
    std::set<std::string> files;
    for (const auto& e : sfx::effects()) files.emplace(e.file);
    std::set<std::string> expected;
    for (int n = 1; n <= 18; ++n) expected.insert("Sn" + std::to_string(n));
    // The set alone would hide a duplicate; a table of exactly 18 entries that yields 18 different
    // names has none.
    EXPECT_EQ(sfx::effects().size(), 18u);
    EXPECT_EQ(files, expected);
}

// The parameter is an index into the effect table, so each case below runs once for every effect.
class SfxEffectTest : public ::testing::TestWithParam<std::size_t> {
protected:
    const sfx::Effect& effect() const { return sfx::effects()[GetParam()]; }
    const Samples& sound() const { return rendered(GetParam()); }
};

TEST_P(SfxEffectTest, IsFiniteAndWithinFullScale)
{
    // The loop would pass on an empty sound, so that is ruled out first.
    ASSERT_FALSE(sound().empty());
    for (float x : sound()) {
        ASSERT_TRUE(std::isfinite(x));
        ASSERT_LE(std::fabs(x), 1.0f);
    }
}

TEST_P(SfxEffectTest, LastsAsLongAsItsKindAllows)
{
    // Jingles play over a popup; the clear item's sweep is the one long game effect.
    const std::map<std::string, std::pair<double, double>> longer{
        {"Sn13", {1.2, 1.8}}, {"Sn14", {1.2, 1.8}}, {"Sn7", {0.3, 0.9}}};
    const auto it = longer.find(std::string(effect().file));
    // Effects not listed above must last between 0.04 and 0.5 seconds.
    const auto [lo, hi] = it != longer.end() ? it->second : std::pair{0.04, 0.5};
    const double seconds = sfx::secondsOf(sound());
    EXPECT_GE(seconds, lo);
    EXPECT_LE(seconds, hi);
}

TEST_P(SfxEffectTest, IsMasteredToTheCommonLevel)
{
    const double peak = sfx::peakDb(sound());
    const double loudness = sfx::loudnessDb(sound());
    EXPECT_LE(peak, sfx::kPeakCeilingDb + 0.01);
    // Either the peak or the loudness is what stopped the gain.
    const bool atCeiling = peak >= sfx::kPeakCeilingDb - 0.01;
    const bool atTarget = std::fabs(loudness - sfx::kLoudnessTargetDb) < 0.05;
    EXPECT_TRUE(atCeiling || atTarget) << "peak " << peak << " loudness " << loudness;
    // A sound with sharp peaks reaches the ceiling before the loudness target; it may then stay
    // quieter, but by no more than 1.2 dB.
    EXPECT_GE(loudness, sfx::kLoudnessTargetDb - 1.2);
    EXPECT_LE(loudness, sfx::kLoudnessTargetDb + 0.05);
}

TEST_P(SfxEffectTest, RendersAndEncodesTheSameEveryTime)
{
    // Compares a fresh render with the cached one, sample for sample, so unseeded noise or state
    // left from an earlier render would show.
    EXPECT_EQ(sfx::renderEffect(effect()), sound());
    const int serial = static_cast<int>(GetParam()) + 1;
    // An Ogg stream carries its serial number in every page, so both encodings must use the same
    // one to match byte for byte.
    EXPECT_EQ(sfx::encodeOgg(sound(), serial, 0.5f, "t"), sfx::encodeOgg(sound(), serial, 0.5f, "t"));
}

TEST_P(SfxEffectTest, DecodesBackToTheSameSound)
{
    const Samples decoded = sfx::decodeOgg(sfx::encodeOgg(sound(), 1, 0.5f, std::string(effect().file)));
    // The loop indexes both sounds together, so the lengths must match exactly, with no padding
    // left by the codec.
    ASSERT_EQ(decoded.size(), sound().size());
    double dot = 0.0, a2 = 0.0, b2 = 0.0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        dot += static_cast<double>(decoded[i]) * sound()[i];
        a2 += static_cast<double>(decoded[i]) * decoded[i];
        b2 += static_cast<double>(sound()[i]) * sound()[i];
    }
    // This is the cosine of the angle between the two signals: 1 for the same shape, whatever the
    // volume. A decoded copy twice as loud would still score 1, so the peak check follows; it
    // would be 6 dB out and fail.
    EXPECT_GT(dot / std::sqrt(a2 * b2), 0.95);
    EXPECT_NEAR(sfx::peakDb(decoded), sfx::peakDb(sound()), 1.5);
}

// The range excludes its end, giving indexes 0 to 17 for 18 effects. Names shown by the test
// runner come from the file names, which must therefore stay unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(All, SfxEffectTest, ::testing::Range<std::size_t>(0, sfx::effects().size()),
                         [](const auto& p) { return std::string(sfx::effects()[p.param].file); });

TEST(SfxEffects, DifferFromEachOtherMoreThanASineFromASquare)
{
    sfx::Tone t;
    t.seconds = 0.3;
    Samples sine = sfx::render(t);
    t.wave = sfx::Wave::Square;
    Samples square = sfx::render(t);
    // Both reference tones are brought to the effects' common level, so loudness does not decide
    // the yardstick distance.
    sfx::master(sine);
    sfx::master(square);
    const double apart = sfx::distance(sfx::fingerprint(sine), sfx::fingerprint(square));

    const auto list = sfx::effects();
    std::vector<std::vector<double>> prints;
    for (std::size_t i = 0; i < list.size(); ++i) prints.push_back(sfx::fingerprint(rendered(i)));
    // Starting at i + 1 compares each pair once: 153 pairs for 18 effects.
    for (std::size_t i = 0; i < prints.size(); ++i)
        for (std::size_t j = i + 1; j < prints.size(); ++j)
            EXPECT_GT(sfx::distance(prints[i], prints[j]), apart) << list[i].file << " vs " << list[j].file;
}

TEST(SfxEffects, MovesInPitchTheWayTheirMeaningGoes)
{
    struct Case {
        const char* file;
        bool rises;
    };
    const Case cases[] = {{"Sn1", true},  {"Sn3", false},  {"Sn4", true},  {"Sn7", true},  {"Sn8", false},
                          {"Sn13", true}, {"Sn14", false}, {"Sn16", true}, {"Sn17", false}};
    for (const auto& c : cases) {
        const Samples& s = soundOf(c.file);
        const double len = sfx::secondsOf(s);
        // The first quarter is compared with the last two fifths, leaving out the change between
        // them.
        const double first = sfx::dominantHz(s, 0.0, len * 0.25);
        const double last = sfx::dominantHz(s, len * 0.6, len);
        // A 10 percent margin decides what counts as movement. From 400 Hz, a rise must end above
        // 440 Hz and a fall below about 364 Hz; anything between fails one of the two checks,
        // whichever way the case expects.
        EXPECT_EQ(last > first * 1.1, c.rises) << c.file << ": " << first << " Hz then " << last << " Hz";
        EXPECT_EQ(last < first / 1.1, !c.rises) << c.file << ": " << first << " Hz then " << last << " Hz";
    }
}

TEST(SfxEffects, DarkerSoundsSitBelowBrighterOnes)
{
    const std::pair<const char*, const char*> darkerBrighter[] = {
        {"Sn11", "Sn10"}, {"Sn2", "Sn5"}, {"Sn2", "Sn12"}, {"Sn14", "Sn13"}, {"Sn3", "Sn1"}};
    for (const auto& [darker, brighter] : darkerBrighter)
        EXPECT_LT(sfx::centroidHz(soundOf(darker)), sfx::centroidHz(soundOf(brighter))) << darker << " vs " << brighter;
}

TEST(SfxToolkit, OscillatorsPlayTheirPitchWithoutAliases)
{
    struct Case {
        sfx::Wave wave;
        int step; // harmonics present: every one or odd ones only
    };
    const Case cases[] = {{sfx::Wave::Sine, 0}, {sfx::Wave::Triangle, 2}, {sfx::Wave::Square, 2}, {sfx::Wave::Saw, 1}};
    // High enough that the upper harmonics of the richer waves soon pass half the sample rate,
    // where a naive oscillator would fold them back as wrong pitches.
    constexpr double kHz = 2500.0;
    for (const auto& c : cases) {
        sfx::Tone t;
        t.wave = c.wave;
        t.hz = kHz;
        t.seconds = 0.5;
        t.env = {0.0, 0.0, 1.0, 0.0};
        Samples s = sfx::render(t);
        EXPECT_NEAR(sfx::dominantHz(s, 0.0, 0.5), kHz, 3.0);
        // Leaving out harmonics above the limit makes sharp edges overshoot, so a peak slightly
        // over 1 is accepted.
        EXPECT_LE(sfx::peakOf(s), 1.2f);
        // Energy away from the expected harmonics (aliases, wrong parity) must be negligible;
        // a Hann window keeps leakage from counting as stray energy.
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] *= static_cast<float>(
                0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(s.size())));
        const auto mags = sfx::magnitudeSpectrum(s);
        // The bins run from zero to half the sample rate, hence the factor of two.
        const double binHz = sfx::kSampleRate / (2.0 * static_cast<double>(mags.size()));
        double stray = 0.0, total = 0.0;
        for (std::size_t i = 0; i < mags.size(); ++i) {
            const double f = static_cast<double>(i) * binHz;
            // Finds the nearest harmonic. At 5000 Hz k is 2: with step 2, (2 - 1) % 2 is 1, so a
            // square wave counts it as stray, while a saw with step 1 expects it. Bins nearest to
            // k = 0 are always stray.
            const double k = std::round(f / kHz);
            const bool expected = k >= 1 && std::fabs(f - k * kHz) < 30.0 &&
                                  (k == 1 || (c.step != 0 && static_cast<int>(k - 1) % c.step == 0));
            total += mags[i] * mags[i];
            if (!expected) stray += mags[i] * mags[i];
        }
        EXPECT_LT(stray / total, 1e-4) << "wave " << static_cast<int>(c.wave);
    }
}

TEST(SfxToolkit, FiltersPassAndCutWhereTheyShould)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and must write their
        // cutoffs in their own bodies.
        void (*filter)(Samples&);
        double passHz, cutHz;
    };
    // The sweep filters get the same start and end frequency, which holds them still; a moving
    // filter would have no steady gain to measure.
    const Case cases[] = {
        {"low pass", [](Samples& s) { sfx::lowPass(s, 500.0); }, 50.0, 10000.0},
        {"high pass", [](Samples& s) { sfx::highPass(s, 500.0); }, 10000.0, 50.0},
        {"band pass", [](Samples& s) { sfx::sweepFilter(s, sfx::Pass::Band, 1000.0, 1000.0, 2.0); }, 1000.0, 100.0},
        {"band pass above", [](Samples& s) { sfx::sweepFilter(s, sfx::Pass::Band, 1000.0, 1000.0, 2.0); }, 1000.0,
         10000.0},
        {"svf low pass", [](Samples& s) { sfx::sweepFilter(s, sfx::Pass::Low, 1000.0, 1000.0, 0.7); }, 100.0, 10000.0},
        {"svf high pass", [](Samples& s) { sfx::sweepFilter(s, sfx::Pass::High, 1000.0, 1000.0, 0.7); }, 10000.0,
         100.0},
    };
    for (const auto& c : cases) {
        // The pass limit allows a loss of about 1.4 dB, and the cut limit demands at least 20 dB.
        EXPECT_GT(gainAt(c.filter, c.passHz), 0.85) << c.name;
        EXPECT_LT(gainAt(c.filter, c.cutHz), 0.1) << c.name;
    }
}

TEST(SfxToolkit, EnvelopeFollowsItsStages)
{
    struct Case {
        sfx::Adsr env;
        double t, length, expected;
    };
    // The 0.2 s release of a 1 s sound begins at 0.8, so 0.9 is half way. The expected 0.25 is 0.5
    // squared: the release follows a curve, not a straight line. In the third case 0.51 is the
    // 0.01 attack plus the full 0.5 decay.
    const Case cases[] = {
        {{0.01, 0.5, 0.0, 0.0}, 0.0, 1.0, 0.0},    // starts silent
        {{0.01, 0.5, 0.0, 0.0}, 0.01, 1.0, 1.0},   // full at the end of the attack
        {{0.01, 0.5, 0.0, 0.0}, 0.51, 1.0, 0.001}, // 60 dB down after the decay time
        {{0.0, 0.1, 0.4, 0.0}, 0.9, 1.0, 0.4},     // settles on the sustain level
        {{0.0, 0.0, 1.0, 0.2}, 0.9, 1.0, 0.25},    // half way through the release
        {{0.0, 0.0, 1.0, 0.2}, 1.0, 1.0, 0.0},     // silent at the end
    };
    for (const auto& c : cases) EXPECT_NEAR(sfx::envelopeAt(c.env, c.t, c.length), c.expected, 1e-3) << "t " << c.t;
}

TEST(SfxToolkit, EchoRepeatsAtTheDelayWithFeedback)
{
    Samples s(sfx::samplesFor(0.1), 0.0f);
    // A single full-scale sample in silence makes every echo readable as one number.
    s[0] = 1.0f;
    sfx::echo(s, 0.01, 0.5, 0.4);
    const std::size_t d = sfx::samplesFor(0.01);
    EXPECT_FLOAT_EQ(s[0], 1.0f);
    // The first echo has the mix level 0.4, and the second is that times the feedback: 0.4 * 0.5 =
    // 0.2. The original sample stays at 1, and the sample after the first echo must still be
    // silent.
    EXPECT_FLOAT_EQ(s[d], 0.4f);
    EXPECT_FLOAT_EQ(s[2 * d], 0.2f);
    EXPECT_FLOAT_EQ(s[d + 1], 0.0f);
}

} // namespace
