#pragma once

class GameScene;
namespace eng {
class Node;
}

// LinkOverlay: "connection lost, waiting" over the board of an online match while a side's link
// is lost (the referee holds the clock meanwhile); gone when the link is back. The screen's tree
// owns the node, built on first show; this keeps a plain pointer to it.
class LinkOverlay {
public:
    static constexpr const char* kName = "linkLost";
    static constexpr const char* kText = "connection lost, waiting";

    void show(GameScene& scene, bool lost);
    bool isShown() const;

private:
    void build(GameScene& scene);

    eng::Node* _node = nullptr;
};
