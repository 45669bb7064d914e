/*
 * Opens a library on the first symbol lookup and keeps the outcome; one lock shared by all
 * instances guards that step.
 */
#include "engine/base/SharedLibrary.h"
#include <cstdio>
#include <dlfcn.h>
#include <mutex>

namespace eng {

namespace {

std::mutex& openLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

bool SharedLibrary::open()
{
    const std::lock_guard<std::mutex> guard(openLock());
    // A failed open is remembered too, so the error prints once.
    if (!_tried) {
        _tried = true;
        _handle = dlopen(_name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!_handle) std::fprintf(stderr, "tessaroo: %s\n", dlerror());
    }
    return _handle != nullptr;
}

void* SharedLibrary::symbol(const char* name)
{
    if (!open()) return nullptr;
    return dlsym(_handle, name);
}

} // namespace eng
