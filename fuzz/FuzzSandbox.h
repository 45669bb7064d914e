#pragma once
#include <string>

namespace fuzz {

// The writable directory for targets whose parsers save files: a scratch directory (in memory
// where /dev/shm exists), made once per process and removed at exit.
const std::string& useScratchWritableDir();

} // namespace fuzz
