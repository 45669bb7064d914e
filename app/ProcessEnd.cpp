#include "app/ProcessEnd.h"
#include <cstdio>
#include <cstdlib>
#include "engine/io/BackgroundJobs.h"
#include "engine/io/KeyValueStore.h"

int endProcess(int status)
{
#if defined(TESS_LEAK_CHECKED_EXIT) || defined(__EMSCRIPTEN__)
    return status;
#else
    // What the static teardown would have finished: files still being written, the store's
    // last writes.
    eng::BackgroundJobs::reset();
    eng::KeyValueStore::reset();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}
