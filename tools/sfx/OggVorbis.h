#pragma once
// OGG Vorbis in and out of memory, mono at kSampleRate.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>
#include "tools/sfx/Synth.h"

namespace sfx {

using Bytes = std::vector<std::uint8_t>;

// A fixed stream serial keeps the bytes the same from one build to the next.
Bytes encodeOgg(const Samples& s, int serial, float quality, const std::string& title);
Samples decodeOgg(std::span<const std::uint8_t> data);
void writeFile(const std::filesystem::path& path, const Bytes& data);
Bytes readFile(const std::filesystem::path& path);

} // namespace sfx
