#pragma once
#include <json/json.h>
#include <string>

namespace eng {
class Node;
}

// The scene tree as JSON: class, tag, name, position, size, z-order, visibility, opacity, world
// bounds, image and text where the node has them, and children. Bug reports and tests read it.
Json::Value dumpSceneTree(eng::Node* root);
bool writeSceneDump(eng::Node* root, const std::string& path);
