/*
 * Holds one registered function that builds the intro, and swaps the running scene for its result.
 */
#include "consent/IntroSceneFactory.h"
#include "engine/director/Director.h"

namespace {

IntroSceneFactory::Factory& factory()
{
    static IntroSceneFactory::Factory instance;
    return instance;
}

} // namespace

void IntroSceneFactory::setFactory(Factory f) { factory() = std::move(f); }

eng::RefPtr<eng::Scene> IntroSceneFactory::createIntroScene()
{
    if (!factory()) return nullptr;
    return factory()();
}

bool IntroSceneFactory::replaceWithIntro()
{
    eng::RefPtr<eng::Scene> intro = createIntroScene();
    // Checked before the director is touched, so a failed build leaves the current screen running.
    if (!intro) return false;
    eng::Director::getInstance()->replaceScene(intro);
    return true;
}
