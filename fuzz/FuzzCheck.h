#pragma once
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A broken property of a parser's result: abort so the fuzzer keeps the input.
inline void check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
