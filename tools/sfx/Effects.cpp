/*
 * Builds eighteen short game sounds from oscillators, bell partials and filtered noise. effects()
 * hands out the table; renderEffect seeds a generator from the entry's file name, calls its build
 * function and masters the result. A build function layers its parts with mixAt, giving a start
 * time in seconds and a gain, and most then filter, saturate or echo the mix. The order of those
 * last steps shapes the sound, since saturation adds overtones that only a later low pass can
 * trim.
 */
#include "tools/sfx/Effects.h"
#include <array>
#include <cmath>

namespace sfx {
namespace {

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz.
double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Filtered noise with its own envelope: clicks, cracks, crunches and whooshes.
Samples burst(Rng& rng, double seconds, Pass pass, double fromHz, double toHz, double q, const Adsr& env)
{
    Samples s = noise(seconds, rng);
    // Equal start and end frequencies hold the filter still. The envelope is applied afterwards,
    // so it also shapes whatever the filter leaves ringing.
    sweepFilter(s, pass, fromHz, toHz, q);
    shape(s, env);
    return s;
}

// A strike: half a millisecond of attack, then a decay to a sustain level of 0, so nothing is
// held.
Adsr hit(double decay) { return {0.0005, decay, 0.0, 0.003}; }

Samples glide(Wave w, double fromHz, double toHz, double glideSeconds, double seconds, const Adsr& env,
              double brightHz = 9000.0, double gain = 1.0)
{
    return render({.wave = w,
                   .hz = fromHz,
                   .toHz = toHz,
                   .glideSeconds = glideSeconds,
                   .seconds = seconds,
                   .env = env,
                   .gain = gain,
                   .brightHz = brightHz});
}

Samples steady(Wave w, double hz, double seconds, const Adsr& env, double brightHz = 9000.0)
{
    // A target of 0 Hz with no glide time stands for a tone that keeps its pitch.
    return glide(w, hz, 0.0, 0.0, seconds, env, brightHz);
}

// A small bar: strong fundamental, a few quickly fading overtones.
Samples chime(double hz, double seconds, double ring)
{
    return bell(hz, seconds,
                {{1.0, 1.0, ring}, {2.0, 0.35, ring * 0.6}, {3.0, 0.12, ring * 0.35}, {4.16, 0.08, ring * 0.2}});
}

// Glass: inharmonic overtones, like a struck free bar.
Samples glass(double hz, double seconds, double ring)
{
    return bell(hz, seconds,
                {{1.0, 1.0, ring}, {2.76, 0.35, ring * 0.5}, {5.40, 0.18, ring * 0.25}, {8.93, 0.08, ring * 0.12}});
}

// Shared base of button and back: a falling sine for the body and 12 ms of band noise at the start
// for the snap.
Samples click(Rng& rng, double fromHz, double toHz, double seconds, double snapHz, double snapGain, double attack)
{
    // The pitch fall takes only the first 40 % of the length, 28 ms of button's 70 ms.
    Samples s = glide(Wave::Sine, fromHz, toHz, seconds * 0.4, seconds, {attack, seconds * 1.5, 0.0, 0.01});
    mixAt(s, burst(rng, 0.012, Pass::Band, snapHz, snapHz, 1.5, hit(0.01)), 0.0, snapGain);
    return s;
}

Samples button(Rng& rng)
{
    Samples s = click(rng, 1200.0, 700.0, 0.07, 3500.0, 0.3, 0.0008);
    saturate(s, 1.5);
    return s;
}

// Lower and softer than button so the two can be told apart: 640 to 400 Hz instead of 1200 to 700,
// a 3 ms attack instead of 0.8, and a low pass that dulls the snap.
Samples back(Rng& rng)
{
    Samples s = click(rng, 640.0, 400.0, 0.085, 1600.0, 0.2, 0.003);
    lowPass(s, 3500.0);
    saturate(s, 1.5);
    return s;
}

// Rises to suggest lifting, where drop falls. The generator is unnamed because nothing here is
// random, but the table's build functions share one signature.
Samples pick(Rng&)
{
    Samples s = glide(Wave::Sine, 380.0, 980.0, 0.09, 0.14, {0.004, 0.4, 0.0, 0.05});
    // A faint triangle moves in step one octave higher, 760 to 1960 Hz over 380 to 980, and adds
    // some brightness.
    mixAt(s, glide(Wave::Triangle, 760.0, 1960.0, 0.09, 0.14, {0.004, 0.25, 0.0, 0.05}, 5000.0), 0.0, 0.12);
    return s;
}

Samples drop(Rng& rng)
{
    // The thump falls from 190 to 75 Hz at a gain of only 0.3, leaving the level to the knock
    // mixed in below.
    Samples s = glide(Wave::Sine, 190.0, 75.0, 0.06, 0.17, {0.001, 0.15, 0.0, 0.02}, 9000.0, 0.3);
    // The knock carries the sound on small speakers that cannot play the thump.
    mixAt(s, bell(520.0, 0.1, {{1.0, 1.0, 0.09}, {2.3, 0.4, 0.045}, {3.9, 0.2, 0.025}}), 0.0, 1.0);
    mixAt(s, burst(rng, 0.015, Pass::Low, 1200.0, 1200.0, 0.7, hit(0.012)), 0.0, 0.35);
    lowPass(s, 4000.0);
    // Coming after the low pass, the saturation adds overtones that are not filtered away again.
    saturate(s, 2.5);
    return s;
}

// Two soft notes stepping down, G4 and then D4 sagging by a semitone with a fast wobble. The
// second starts at 0.1 s, where the first ends.
Samples giveBack(Rng&)
{
    Samples s = steady(Wave::Triangle, note(67), 0.1, {0.004, 0.5, 0.0, 0.02}, 3000.0);
    mixAt(s,
          render({.wave = Wave::Triangle,
                  .hz = note(62),
                  .toHz = note(61),
                  .seconds = 0.2,
                  .env = {0.006, 0.5, 0.0, 0.08},
                  .vibratoHz = 14.0,
                  .vibratoCents = 45.0,
                  .brightHz = 3000.0}),
          0.1);
    lowPass(s, 2500.0);
    return s;
}

// Scatters `count` tiny glass pings over the sound, with start times between `from` and `to`
// seconds. It takes the buffer by value, so callers must assign the result.
Samples sparkle(Rng& rng, Samples s, int count, double from, double to, double gain)
{
    for (int i = 0; i < count; ++i) mixAt(s, glass(rng.range(5000.0, 8000.0), 0.06, 0.05), rng.range(from, to), gain);
    return s;
}

Samples line(Rng& rng)
{
    Samples s;
    // C6, E6, G6 and C7. They start 45 ms apart but last 0.34 s, so the arpeggio rings together as
    // a C major chord.
    const std::array<int, 4> arpeggio{84, 88, 91, 96};
    for (std::size_t i = 0; i < arpeggio.size(); ++i)
        mixAt(s, chime(note(arpeggio[i]), 0.34, 0.3), 0.045 * static_cast<double>(i), 0.8);
    s = sparkle(rng, s, 5, 0.08, 0.3, 0.12);
    // The last note starts at 0.135 s and ends at 0.475 s, so 0.48 s holds the whole arpeggio
    // before the echo is applied.
    s.resize(samplesFor(0.48));
    echo(s, 0.07, 0.3, 0.3);
    return s;
}

Samples ice(Rng& rng)
{
    // The crack: 60 ms of noise falling from 4000 to 3000 Hz, with six 4 ms ticks strewn over its
    // first 50 ms to roughen it.
    Samples s = burst(rng, 0.06, Pass::Band, 4000.0, 3000.0, 0.8, hit(0.06));
    for (int i = 0; i < 6; ++i)
        mixAt(s, burst(rng, 0.004, Pass::Band, 5500.0, 5500.0, 2.0, hit(0.003)), rng.range(0.0, 0.05),
              rng.range(0.3, 0.7));
    // Drives the crack alone; the shards are added afterwards, so they only meet the gentler
    // second saturation.
    saturate(s, 3.0);
    // Shards fall at widening gaps of 50, 55 and 70 ms, with gains of 1, 0.67, 0.5 and 0.4, so the
    // break dies away.
    const std::array<double, 4> at{0.035, 0.085, 0.14, 0.21};
    for (std::size_t i = 0; i < at.size(); ++i)
        mixAt(s, glass(rng.range(3200.0, 6000.0), 0.14, 0.12), at[i], 1.0 / (1.0 + static_cast<double>(i) * 0.5));
    saturate(s, 2.0);
    // Placed last to trim the harsh overtones that both saturations add.
    lowPass(s, 9000.0);
    return s;
}

Samples stone(Rng& rng)
{
    // A quiet thump under the rubble, falling from 130 to 55 Hz; the low noise mixed in next is
    // five times its gain.
    Samples s = glide(Wave::Sine, 130.0, 55.0, 0.1, 0.22, {0.002, 0.2, 0.0, 0.02}, 9000.0, 0.2);
    mixAt(s, burst(rng, 0.16, Pass::Low, 1500.0, 700.0, 0.7, hit(0.12)), 0.0, 1.0);
    // Grains of grit, thinning out as the pieces settle.
    for (int i = 0; i < 26; ++i) {
        // The power of 1.6 crowds the grains towards the start: a draw of 0.5 gives about 0.08 s,
        // not 0.125. Later grains are also quieter, their gain factor falling from 1 at the start
        // to 0.375 at 0.25 s.
        const double t = 0.25 * std::pow(rng.uniform(), 1.6);
        const double hz = rng.range(400.0, 1800.0);
        mixAt(s, burst(rng, rng.range(0.01, 0.025), Pass::Band, hz, hz, 1.5, hit(0.015)), t,
              rng.range(0.6, 1.5) * (1.0 - t * 2.5));
    }
    saturate(s, 3.0);
    return s;
}

Samples itemClear(Rng& rng)
{
    // A whoosh that opens from 300 to 6000 Hz and swells for 0.32 s. Over it, C5, G5, C6 and E6
    // each glide up an octave, 12 steps, so the chord keeps its shape as it rises.
    Samples s = burst(rng, 0.75, Pass::Band, 300.0, 6000.0, 1.2, {0.32, 0.5, 0.0, 0.25});
    for (int midi : {72, 79, 84, 88})
        mixAt(s,
              render({.hz = note(midi),
                      .toHz = note(midi + 12),
                      .glideSeconds = 0.6,
                      .seconds = 0.72,
                      .env = {0.15, 1.2, 0.0, 0.3},
                      .gain = 0.18,
                      .vibratoHz = 7.0,
                      .vibratoCents = 15.0}),
              0.05);
    s = sparkle(rng, s, 8, 0.2, 0.6, 0.1);
    echo(s, 0.09, 0.35, 0.3);
    return s;
}

Samples itemDelete(Rng&)
{
    // A zap plunging from 2400 to 140 Hz in 0.16 s. The pop below enters at 0.15 s, just before
    // the zap ends, so no hole is heard between them.
    Samples s = glide(Wave::Square, 2400.0, 140.0, 0.16, 0.18, {0.001, 0.4, 0.0, 0.03}, 7000.0);
    mixAt(s, glide(Wave::Sine, 600.0, 200.0, 0.05, 0.06, {0.001, 0.06, 0.0, 0.01}), 0.15, 1.2);
    return s;
}

Samples itemShuffle(Rng& rng)
{
    Samples s;
    constexpr int kClicks = 11;
    for (int i = 0; i < kClicks; ++i) {
        // Clicks come about 26 ms apart with up to 4 ms of jitter either way. The added 4 ms keeps
        // the first start time from falling below 0.
        const double t = 0.026 * i + rng.range(-0.004, 0.004) + 0.004;
        const double hz = rng.range(2500.0, 4500.0);
        mixAt(s, burst(rng, 0.014, Pass::Band, hz, hz, 2.0, hit(0.014)), t, 0.4);
        // The ticks climb by equal ratios, which the ear hears as even steps: 900 Hz at i = 0,
        // 1200 at i = 5 and 1600 at i = 10. Dividing by kClicks - 1 makes the last one reach the
        // top.
        const double tick = 900.0 * std::pow(1600.0 / 900.0, static_cast<double>(i) / (kClicks - 1));
        mixAt(s, steady(Wave::Triangle, tick, 0.028, hit(0.03), 5000.0), t, 0.9);
    }
    saturate(s, 3.0);
    lowPass(s, 7000.0);
    return s;
}

Samples tile(Rng&)
{
    // Note 96 is about 2093 Hz, so a twin 0.3 % higher lies some 6 Hz away and the pair pulses
    // about six times a second.
    Samples s = glass(note(96), 0.45, 0.4);
    // A slightly detuned twin beats against it: the shimmer of crystal.
    mixAt(s, glass(note(96) * 1.003, 0.45, 0.35), 0.0, 0.5);
    echo(s, 0.11, 0.25, 0.25);
    return s;
}

// Adds a sine one octave up at a quarter of the gain, which fills out the plain wave; win and lose
// both build their melodies from it.
Samples jingleNote(Wave w, double hz, double seconds, const Adsr& env, double brightHz)
{
    Samples s = steady(w, hz, seconds, env, brightHz);
    mixAt(s, steady(Wave::Sine, hz * 2.0, seconds, env), 0.0, 0.25);
    return s;
}

Samples win(Rng& rng)
{
    Samples s;
    // C5, E5, G5 and C6, one every 0.11 s. The held C major chord enters at 0.44 s, exactly where
    // a fifth note would fall.
    const std::array<int, 4> climb{72, 76, 79, 84};
    for (std::size_t i = 0; i < climb.size(); ++i)
        mixAt(s, jingleNote(Wave::Square, note(climb[i]), 0.14, {0.004, 0.4, 0.3, 0.04}, 4000.0),
              0.11 * static_cast<double>(i), 0.5);
    for (int midi : {84, 88, 91})
        mixAt(s,
              render({.wave = Wave::Triangle,
                      .hz = note(midi),
                      .seconds = 0.9,
                      .env = {0.01, 1.2, 0.3, 0.4},
                      .gain = 0.3,
                      .vibratoHz = 5.5,
                      .vibratoCents = 12.0,
                      .brightHz = 5000.0}),
              0.44);
    s = sparkle(rng, s, 6, 0.45, 0.9, 0.08);
    // The chord starts at 0.44 s and lasts 0.9 s, to 1.34 s; the rest of the 1.45 s is room for
    // the echo.
    s.resize(samplesFor(1.45));
    echo(s, 0.12, 0.2, 0.2);
    return s;
}

Samples lose(Rng&)
{
    Samples s;
    // E5, D5 and C5, one every 0.2 s; the long A4 follows on the next beat, at 0.6 s.
    const std::array<int, 3> fall{76, 74, 72};
    for (std::size_t i = 0; i < fall.size(); ++i)
        mixAt(s, jingleNote(Wave::Triangle, note(fall[i]), 0.24, {0.01, 0.6, 0.4, 0.06}, 2500.0),
              0.2 * static_cast<double>(i), 0.6);
    // The last note sags a quarter tone: sad, not harsh.
    mixAt(s,
          render({.wave = Wave::Triangle,
                  .hz = note(69),
                  .toHz = note(69) * std::pow(2.0, -0.5 / 12.0),
                  .seconds = 0.85,
                  .env = {0.02, 1.5, 0.3, 0.4},
                  .gain = 0.6,
                  .vibratoHz = 4.5,
                  .vibratoCents = 10.0,
                  .brightHz = 2500.0}),
          0.6);
    // A quiet A minor chord (A3, C4, E4) under the last note turns the ending sad; its slow 80 ms
    // attack lets it creep in.
    for (int midi : {57, 60, 64}) mixAt(s, steady(Wave::Sine, note(midi), 0.85, {0.08, 1.6, 0.2, 0.4}), 0.6, 0.12);
    lowPass(s, 3000.0);
    return s;
}

Samples go(Rng&)
{
    // G4, D5 and G5 sound together, an open fifth with its octave. Each starts 0.6 of a semitone
    // flat and reaches its pitch in 40 ms.
    Samples s;
    // Each note scoops up into pitch, as a horn does.
    for (int midi : {67, 74, 79})
        mixAt(s,
              render({.wave = Wave::Saw,
                      .hz = note(midi) * std::pow(2.0, -0.6 / 12.0),
                      .toHz = note(midi),
                      .glideSeconds = 0.04,
                      .seconds = 0.38,
                      .env = {0.015, 0.5, 0.5, 0.12},
                      .gain = 0.35,
                      .vibratoHz = 6.0,
                      .vibratoCents = 8.0,
                      .brightHz = 8000.0}),
              0.0);
    // Brass: bright at the blow, mellower as the note holds; a little overdrive for the blare.
    sweepFilter(s, Pass::Low, 6000.0, 1500.0, 0.9);
    saturate(s, 1.8);
    return s;
}

Samples gold(Rng& rng)
{
    // Two strokes like a coin: a short B5, then E6 a fourth higher that rings. The second is mixed
    // in at 0.075 s, the length of the first, so they join without a gap.
    Samples s = steady(Wave::Square, note(83), 0.075, {0.001, 0.3, 0.4, 0.01}, 8000.0);
    Samples ching = steady(Wave::Square, note(88), 0.34, {0.001, 0.35, 0.0, 0.05}, 8000.0);
    mixAt(ching, glass(note(88) * 2.0, 0.3, 0.25), 0.0, 0.25);
    mixAt(s, ching, 0.075, 1.0);
    // A bright burst of high noise on each stroke gives both the same metallic edge; its times
    // must match the strokes above.
    for (double at : {0.0, 0.075}) mixAt(s, burst(rng, 0.05, Pass::High, 5000.0, 5000.0, 0.7, hit(0.04)), at, 0.35);
    return s;
}

Samples timeWarn(Rng& rng)
{
    Samples s;
    // A high G6 and then D6, a fourth lower, 0.18 s apart. Each pip is 70 ms long, which leaves a
    // clear silence between them.
    const std::array<double, 2> pitches{note(91), note(86)};
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const double at = 0.18 * static_cast<double>(i);
        const Adsr env{0.002, 0.15, 0.4, 0.015};
        mixAt(s, steady(Wave::Sine, pitches[i], 0.07, env), at, 0.6);
        // The sine carries the pitch; the quieter square adds overtones and the noise tick a sharp
        // start.
        mixAt(s, steady(Wave::Square, pitches[i], 0.07, env, 5000.0), at, 0.25);
        mixAt(s, burst(rng, 0.01, Pass::Band, 2000.0, 2000.0, 2.0, hit(0.008)), at, 0.3);
    }
    return s;
}

Samples score(Rng& rng)
{
    Samples s;
    // The attack takes 0.11 of the 0.14 s, so the whoosh swells up to the impact instead of fading
    // before it.
    mixAt(s, burst(rng, 0.14, Pass::Band, 500.0, 5000.0, 1.5, {0.11, 0.2, 0.0, 0.03}), 0.0, 1.5);
    // Built in its own buffer, so that thump, smack and note keep together and are placed with a
    // single offset of 0.13 s, just before the whoosh ends.
    Samples impact = glide(Wave::Sine, 200.0, 70.0, 0.05, 0.16, {0.001, 0.15, 0.0, 0.02}, 9000.0, 0.5);
    mixAt(impact, burst(rng, 0.06, Pass::Band, 2000.0, 1200.0, 0.8, hit(0.05)), 0.0, 0.55);
    mixAt(impact, steady(Wave::Triangle, note(76), 0.16, {0.001, 0.2, 0.0, 0.02}, 5000.0), 0.0, 0.7);
    mixAt(s, impact, 0.13, 1.0);
    saturate(s, 1.5);
    return s;
}

// Order follows the game's sound numbers 1 to 18.
constexpr std::array<Effect, 18> kEffects{{
    {"Sn10", "button", button},
    {"Sn11", "back", back},
    {"Sn1", "pick", pick},
    {"Sn2", "drop", drop},
    {"Sn3", "return", giveBack},
    {"Sn4", "line", line},
    {"Sn5", "ice", ice},
    {"Sn6", "stone", stone},
    {"Sn7", "item clear", itemClear},
    {"Sn8", "item delete", itemDelete},
    {"Sn9", "item shuffle", itemShuffle},
    {"Sn12", "tile", tile},
    {"Sn13", "win", win},
    {"Sn14", "lose", lose},
    {"Sn15", "go", go},
    {"Sn16", "gold", gold},
    {"Sn17", "time warn", timeWarn},
    {"Sn18", "score", score},
}};

// Depends on nothing but the name, so an effect gets the same random numbers on each render, and
// reordering the table changes none of them. Renaming an effect's file does change its sound.
std::uint32_t seedOf(std::string_view name)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    // The cast keeps bytes above 127 from being sign extended before the xor; the product wraps at
    // 32 bits, as the hash requires.
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

} // namespace

// The table has static storage, so the returned span stays valid for the whole program.
std::span<const Effect> effects() { return kEffects; }

Samples renderEffect(const Effect& effect)
{
    // A new generator for each call keeps a sound independent of what was rendered before it.
    // Within one effect the draws follow each other, so adding or removing one shifts the random
    // values of the layers after it.
    Rng rng(seedOf(effect.file));
    Samples s = effect.build(rng);
    master(s);
    return s;
}

} // namespace sfx
