/*
 * Walks a node tree depth first and turns it into JSON, which can then be written to a file.
 * dumpNode records the fields common to all nodes, lets describeContent add what sprites and
 * labels show, and calls itself for the children, so the output nests as the scene does. Fields
 * with nothing to tell, such as an empty name or a scale of 1, are left out, so readers must allow
 * for missing keys.
 */
#include "app/SceneDump.h"
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <memory>
#include <typeinfo>
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace {

// The dynamic class of the node, without the engine's namespace.
std::string className(const eng::Node& node)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : typeid(node).name();
    // Only a leading prefix goes: "eng::Sprite" becomes "Sprite".
    if (text.rfind("eng::", 0) == 0) text.erase(0, 5);
    return text;
}

Json::Value pair(float a, float b)
{
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

void describeContent(const eng::Node& node, Json::Value& out)
{
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        if (!sprite->getImagePath().empty()) out["image"] = sprite->getImagePath();
    } else if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        out["text"] = label->getString();
        // The laid-out text against its box: the screens' fit checks read these.
        out["textSize"] = pair(label->getTextSize().width, label->getTextSize().height);
        // Without a positive width there is no "box" key, though "fits" is still written.
        if (label->getDimensions().width > 0)
            out["box"] = pair(label->getDimensions().width, label->getDimensions().height);
        out["fits"] = label->fitsBox();
    } else if (const auto* atlas = dynamic_cast<const eng::LabelAtlas*>(&node)) {
        out["text"] = atlas->getString();
    }
}

Json::Value dumpNode(eng::Node& node)
{
    Json::Value out;
    out["class"] = className(node);
    out["tag"] = node.getTag();
    if (!node.getName().empty()) out["name"] = node.getName();
    out["position"] = pair(node.getPositionX(), node.getPositionY());
    out["size"] = pair(node.getContentSize().width, node.getContentSize().height);
    if (node.getScaleX() != 1 || node.getScaleY() != 1) out["scale"] = pair(node.getScaleX(), node.getScaleY());
    out["z"] = node.getLocalZOrder();
    out["visible"] = node.isVisible();
    out["opacity"] = node.getOpacity();
    // Unrotated, a 100 by 50 node whose corner lands at 200,300 under a total scale of 2 gives
    // [200, 300, 200, 100]: the minimum corner, then the size.
    const eng::Rect world = node.getNodeToWorldTransform().applyToRect(
        eng::Rect(0, 0, node.getContentSize().width, node.getContentSize().height));
    Json::Value bounds(Json::arrayValue);
    for (float f : {world.getMinX(), world.getMinY(), world.size.width, world.size.height}) bounds.append(f);
    out["world"] = bounds;
    describeContent(node, out);
    if (node.getChildrenCount() > 0) {
        Json::Value children(Json::arrayValue);
        for (const auto& child : node.getChildren()) children.append(dumpNode(*child));
        out["children"] = children;
    }
    return out;
}

} // namespace

Json::Value dumpSceneTree(eng::Node* root) { return root ? dumpNode(*root) : Json::Value(Json::nullValue); }

bool writeSceneDump(eng::Node* root, eng::Node* overlay, const std::string& path)
{
    Json::Value tree = dumpSceneTree(root);
    // Indexing a JSON null would turn it into an object, so without a root the overlay is dropped
    // and the file holds just null.
    if (root && overlay) tree["overlay"] = dumpSceneTree(overlay);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    file << Json::writeString(builder, tree) << '\n';
    return static_cast<bool>(file);
}
