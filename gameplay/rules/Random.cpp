#include "gameplay/rules/Random.h"

#include <stdlib.h>

namespace tess::rules {

void Random::seedRandom(long seed) noexcept { srand48(seed); }

long Random::next()
{
    if (!source_) return lrand48();
    const long r = source_();
    return r < 0 ? -(r + 1) : r;
}

} // namespace tess::rules
