#pragma once
#include "engine/nodes/Node.h"

// The plain node a screen or popup opens its popups in: a child of the owner at z 100, so popups
// draw above the owner's content. Owned by the owner through the tree.
eng::Node* addPopupContainer(eng::Node* owner);
