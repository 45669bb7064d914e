#pragma once
#include "engine/nodes/Node.h"

namespace eng {

// Scene: the root of a screen's tree, the size of the design area.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    const char* getDescription() const override { return "Scene"; }
};

// Layer: a full-screen container node, the base of every screen's root.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    const char* getDescription() const override { return "Layer"; }
};

} // namespace eng
