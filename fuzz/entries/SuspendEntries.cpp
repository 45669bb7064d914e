/*
 * Tries the input as each suspend record and re-encodes what decodes. Decoded values are compared,
 * not bytes, and a failed second decode is also a mismatch.
 */
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "gameplay/suspend/SuspendRecords.h"

namespace fuzz {

using namespace tess::suspend;

void suspendFile(std::string_view bytes)
{
    if (const auto stage = decodeStage(bytes)) {
        check(decodeStage(encodeStage(*stage)) == stage, "stage record round trip");
    }
    if (const auto classic = decodeClassic(bytes)) {
        check(decodeClassic(encodeClassic(*classic)) == classic, "classic record round trip");
    }
}

} // namespace fuzz
