/*
 * Creates scenes and layers whose init() takes the director's visible size once; a later change of
 * that size is not picked up here.
 */
#include "engine/nodes/Scene.h"
#include "engine/director/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() { return makeInitialized<Scene>(); }

bool Scene::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

RefPtr<Layer> Layer::create() { return makeInitialized<Layer>(); }

bool Layer::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace eng
