/*
 * Gives an owner a separate child node for popups; without an owner, returns null.
 */
#include "ui/PopupContainer.h"
#include "ui/ButtonRouter.h"

eng::Node* addPopupContainer(eng::Node* owner)
{
    if (!owner) return nullptr;
    const auto container = eng::Node::create();
    owner->addChild(container, ButtonRouter::kPopupZOrder);
    return container;
}
