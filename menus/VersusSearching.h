#pragma once
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

// VersusSearching: the menu's sign that a versus match is being looked for: a turning ring of
// dots over a line from the text tables, on a dark band across the map. It takes no touches;
// it goes with the menu when the match opens the game screen, or by itself after kShownTime
// (the host says nothing when no one is found). Owns its nodes through the tree.
class VersusSearching : public eng::Node {
public:
    static constexpr const char* kName = "versusSearching";
    static constexpr float kShownTime = 30;
    static constexpr int kDots = 8;

    static eng::RefPtr<VersusSearching> create();
    bool init() override;
    eng::Node* getRing() const { return _ring; }

    const char* getDescription() const override { return "VersusSearching"; }

private:
    eng::Node* _ring = nullptr;
};
