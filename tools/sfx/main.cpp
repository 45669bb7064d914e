// sfx_synth OUT_DIR [--report]: writes every sound effect as OUT_DIR/<file>.ogg.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include "tools/sfx/Analysis.h"
#include "tools/sfx/Effects.h"
#include "tools/sfx/OggVorbis.h"

namespace {

// Vorbis variable bitrate quality, on a scale that tops out at 1.0.
constexpr float kQuality = 0.5f;

// Prints one row under the header that main writes, so the widths and order must match it. The
// decoded copy shows how the codec moved the peak, and the last two columns compare the main pitch
// of the first quarter with that of the final 40%.
void report(const sfx::Effect& e, const sfx::Samples& s, const sfx::Samples& decoded)
{
    const double len = sfx::secondsOf(s);
    std::printf("%-5s %-13s %6.3f %7.2f %7.2f %7.2f %7.2f %7.0f %6.3f %6.0f %6.0f\n", std::string(e.file).c_str(),
                std::string(e.meaning).c_str(), len, sfx::peakDb(s), sfx::peakDb(decoded), sfx::rmsDb(s),
                sfx::loudnessDb(s), sfx::centroidHz(s), sfx::attackSeconds(s), sfx::dominantHz(s, 0.0, len * 0.25),
                sfx::dominantHz(s, len * 0.6, len));
}

} // namespace

// Returns 2 for a missing argument and 1 for a caught exception; files written before a failure
// stay on disk.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [--report]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const bool withReport = argc > 2 && std::string(argv[2]) == "--report";
    try {
        std::filesystem::create_directories(dir);
        if (withReport)
            std::printf("file  meaning       secs   peakdB  oggpk   rmsdB  loudB   centHz attack  f0Hz  f1Hz\n");
        int serial = 0;
        for (const sfx::Effect& e : sfx::effects()) {
            const sfx::Samples s = sfx::renderEffect(e);
            // Serials follow table order from 1, so inserting an effect changes the bytes of those
            // after it.
            const sfx::Bytes ogg = sfx::encodeOgg(s, ++serial, kQuality, std::string(e.file));
            sfx::writeFile(dir / (std::string(e.file) + ".ogg"), ogg);
            if (withReport) report(e, s, sfx::decodeOgg(ogg));
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "sfx_synth: %s\n", ex.what());
        return 1;
    }
    return 0;
}
