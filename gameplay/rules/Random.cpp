/*
 * Gives non-negative draws from lrand48 or a set source; -(r + 1) folds even LONG_MIN without
 * overflow.
 */
#include "gameplay/rules/Random.h"

#include <stdlib.h>

namespace tess::rules {

void Random::seedRandom(long seed) noexcept { srand48(seed); }

long Random::next()
{
    if (!_source) return lrand48();
    const long r = _source();
    return r < 0 ? -(r + 1) : r;
}

} // namespace tess::rules
