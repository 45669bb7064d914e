/*
 * Stores one scene-building callback, replaced by each setFactory, and runs it anew for every
 * createGameScene call.
 */
#include "core/bridge/GameSceneFactory.h"

namespace {

GameSceneFactory::Factory& factory()
{
    static GameSceneFactory::Factory instance;
    return instance;
}

} // namespace

void GameSceneFactory::setFactory(Factory f) { factory() = std::move(f); }

eng::RefPtr<eng::Scene> GameSceneFactory::createGameScene()
{
    if (!factory()) return nullptr;
    return factory()();
}
