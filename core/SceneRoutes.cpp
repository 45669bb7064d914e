/*
 * Stores two scene builders in one process-wide table and runs them on request. Each request calls
 * the builder again, and no scene is kept here.
 */
#include "core/SceneRoutes.h"

namespace {

struct Routes {
    SceneRoutes::Factory menu;
    SceneRoutes::Factory more;
};

Routes& routes()
{
    static Routes instance;
    return instance;
}

eng::RefPtr<eng::Scene> build(const SceneRoutes::Factory& factory)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!factory) return nullptr;
    return factory();
}

} // namespace

void SceneRoutes::setMenuScene(Factory factory) { routes().menu = std::move(factory); }
void SceneRoutes::setMoreScene(Factory factory) { routes().more = std::move(factory); }
void SceneRoutes::reset() { routes() = Routes(); }

eng::RefPtr<eng::Scene> SceneRoutes::createMenuScene() { return build(routes().menu); }
eng::RefPtr<eng::Scene> SceneRoutes::createMoreScene() { return build(routes().more); }
