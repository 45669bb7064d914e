#pragma once
#include <string>
#include <vector>
#include "engine/nodes/Node.h"
#include "ui/Button.h"

// A button whose hit rectangle is `rect` in its parent's space (a sized plain node as normal
// image), added to parent at localZ; firing appends its name to log.
inline Button* addTestButton(eng::Node* parent, const std::string& name, eng::Rect rect, int localZ,
                             std::vector<std::string>& log)
{
    auto normal = eng::Node::create();
    normal->setContentSize(rect.size);
    auto button = Button::create(normal, [&log](Button* b) { log.push_back(b->getName()); });
    button->setName(name);
    button->setPosition(rect.origin);
    parent->addChild(button, localZ);
    return button;
}

// A plain node at the given local z-order, added to parent.
inline eng::Node* addTestNode(eng::Node* parent, int localZ)
{
    auto node = eng::Node::create();
    parent->addChild(node, localZ);
    return node;
}
