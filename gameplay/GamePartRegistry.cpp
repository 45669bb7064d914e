/*
 * Keeps the factories in a function-local static, built on first use, so adding works however
 * early it happens. Empty factories and null parts are dropped, so a caller of createParts can
 * dereference each entry.
 */
#include "gameplay/GamePartRegistry.h"

namespace {

std::vector<GamePartRegistry::Factory>& factories()
{
    static std::vector<GamePartRegistry::Factory> list;
    return list;
}

} // namespace

void GamePartRegistry::add(Factory factory)
{
    if (factory) factories().push_back(std::move(factory));
}

void GamePartRegistry::reset() { factories().clear(); }

std::vector<std::unique_ptr<GamePart>> GamePartRegistry::createParts(GameScene& scene)
{
    std::vector<std::unique_ptr<GamePart>> parts;
    for (const Factory& factory : factories())
        if (std::unique_ptr<GamePart> part = factory(scene)) parts.push_back(std::move(part));
    return parts;
}
