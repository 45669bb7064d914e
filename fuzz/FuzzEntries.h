#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The bodies of the fuzz targets, one per parser of outside data. Each fuzzer binary calls one;
// the regression suite feeds the seed corpora and every kept finding through all of them.
// Each returns normally or aborts (through fuzzCheck or a sanitizer) on a fault.
namespace fuzz {

// The level file; bytes past the 552 of the level are used as the stage table for loadMap.
void levelFile(std::string_view bytes);
// The same bytes as all three tables (stage, piece level, classic).
void tables(std::string_view bytes);
// A text table of the user-visible texts (StringUtil::loadFromText).
void textTable(std::string_view bytes);
// PlayerInfo::load(text).
void profileText(std::string_view bytes);
// The bytes as the profile file "player" in a scratch writable directory, then PlayerInfo::load().
void profileFile(std::string_view bytes);
// Both suspend records (the length picks which one can decode).
void suspendFile(std::string_view bytes);
// A property-list dictionary.
void plist(std::string_view bytes);
// One host message: byte 0 picks the receive overload (mod 4: code, int, text, bytes), bytes
// 1-4 are the code (int32, little-endian), then the int (4 bytes) or all the rest as text/bytes.
void hostMessage(std::string_view bytes);
// An automation script.
void script(std::string_view bytes);
// The arguments of a script's "host" line.
void hostCommand(std::string_view bytes);
// The more-games document.
void moreDocument(std::string_view bytes);
// Both cross-promotion feeds (push and notification).
void crossFeed(std::string_view bytes);

struct Entry {
    const char* name; // the folder name under fuzz/corpus and fuzz/regressions
    void (*run)(std::string_view);
};
const std::vector<Entry>& entries();

} // namespace fuzz

// The libFuzzer hook of a target binary.
#define TESS_FUZZ_TARGET(body)                                                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                                  \
    {                                                                                                                  \
        body(std::string_view(reinterpret_cast<const char*>(data), size));                                             \
        return 0;                                                                                                      \
    }
