/*
 * The closure owns the stream through a shared_ptr, so the generator outlives this call and copies
 * of the closure draw from one sequence.
 */
#include "tools/levelgen/Drand48Stream.h"

#include <memory>

namespace tess::levelgen {

rules::Random makeRandom(long seed)
{
    auto stream = std::make_shared<Drand48Stream>(seed);
    rules::Random random;
    random.setSource([stream] { return stream->next(); });
    return random;
}

} // namespace tess::levelgen
