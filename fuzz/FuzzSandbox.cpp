/*
 * Creates one scratch directory on first use, registers its removal at exit, and points FileUtils
 * at it on every call, so a writable path changed in between is set back.
 */
#include "fuzz/FuzzSandbox.h"
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include "engine/io/FileUtils.h"

namespace fuzz {

namespace {

// Never destroyed, so the exit handler can still read it.
const std::string* scratchDir = nullptr;

void removeScratchDir()
{
    // The error_code overload keeps a failed removal from throwing inside the exit handler.
    std::error_code ignored;
    std::filesystem::remove_all(*scratchDir, ignored);
}

std::string makeScratchDir()
{
    const std::string base =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/tess-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a mutable buffer.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
}

} // namespace

const std::string& useScratchWritableDir()
{
    if (scratchDir == nullptr) {
        scratchDir = new std::string(makeScratchDir());
        std::atexit(removeScratchDir);
    }
    eng::FileUtils::getInstance()->setWritablePath(*scratchDir);
    return *scratchDir;
}

} // namespace fuzz
