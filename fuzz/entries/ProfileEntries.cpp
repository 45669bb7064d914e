/*
 * Loads fuzz input as a profile, from text or through a file, and puts each accepted one through a
 * write, reset and reload that must give the same JSON. A refused profile is a normal outcome.
 */
#include <fstream>
#include "core/PlayerInfo.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSandbox.h"

namespace fuzz {

namespace {

// What an accepted profile writes must read back to the same profile.
void checkRoundTrip()
{
    PlayerInfo* player = PlayerInfo::getInstance();
    const std::string json = player->toJson();
    // Without the reset, a field missing from the JSON could keep its old value and pass
    // unnoticed.
    PlayerInfo::reset();
    check(player->load(json), "a written profile is accepted");
    check(player->toJson() == json, "profile round trip");
}

} // namespace

void profileText(std::string_view bytes)
{
    PlayerInfo::reset();
    if (PlayerInfo::getInstance()->load(std::string(bytes))) checkRoundTrip();
}

void profileFile(std::string_view bytes)
{
    useScratchWritableDir();
    {
        // The inner scope closes and flushes the file before load() reads it.
        std::ofstream out(PlayerInfo::filePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    PlayerInfo::reset();
    if (PlayerInfo::getInstance()->load()) checkRoundTrip();
}

} // namespace fuzz
