#pragma once
#include <json/json.h>
#include <string>

namespace eng {
class Node;
}

// The scene tree as JSON: class, tag, name, position, size, z-order, visibility, opacity, world
// bounds, image and text where the node has them, and children. Bug reports and tests read it.
Json::Value dumpSceneTree(eng::Node* root);
// The scene's tree, with what is drawn over it (the host's ad areas) under "overlay" when given.
bool writeSceneDump(eng::Node* root, eng::Node* overlay, const std::string& path);
