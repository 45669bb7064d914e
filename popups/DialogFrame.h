#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/LabelTextRenderer.h"

namespace eng {
class Label;
class Node;
class Scale9Sprite;
} // namespace eng
class Button;
class ButtonLayer;

// DialogFrame: the parts every popup here is built from: the dimmer, the nine-slice panel, boxed
// system-font texts, buttons bound to the popup's callback_btn, and the ad messages to the host.
// Stateless; every node made is handed to the given parent, which owns it through the tree.
class DialogFrame {
public:
    static constexpr const char* kFont = "fonts/arial.ttf";
    static constexpr std::uint8_t kDimOpacity = 204;
    static constexpr int kPanelZ = 5;
    static constexpr int kContentZ = 10;
    static inline const eng::Size kDialogSize{580, 400};
    static inline const eng::Vec2 kPanelPosition{360, 350};

    // A 720x1280 black rectangle over the screen, stretched by the background scale.
    static eng::Node* addDimmer(eng::Node* parent);
    // "res/popup_bg.webp" as a nine-slice of the given size.
    static eng::Scale9Sprite* addPanel(eng::Node* parent, eng::Size size, eng::Vec2 position, int zOrder);
    // The alert / choice / quit frame: dimmer, then the 580x400 panel.
    static eng::Scale9Sprite* addDialogFrame(eng::Node* popup);
    // A point given from the panel's centre, in the panel's own coordinates.
    static eng::Vec2 fromCentre(const eng::Node* panel, float dx, float dy);

    static eng::Label* addText(eng::Node* parent, const std::string& text, float size, eng::Size box,
                               eng::Vec2 position, int zOrder, eng::TextHAlignment hAlign = eng::TextHAlignment::CENTER,
                               eng::TextVAlignment vAlign = eng::TextVAlignment::CENTER);
    // A button carrying its tag, firing owner.callback_btn with it, registered with the owner.
    static Button* addTagButton(ButtonLayer& owner, eng::Node* parent, const std::string& image, int tag,
                                eng::Vec2 position, int zOrder);

    // Each code sent to the host in order, as a bare request.
    static void sendAd(std::initializer_list<int> codes);
};
