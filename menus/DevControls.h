#pragma once
#include <string>
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}
class Button;
class VelLayer;

// DevControls: the plain controls of the developer screen and the level editor (grey boxes with
// a centred label, bare labels and images), each made a Button of the owning layer at z 10 with
// its tag, registered for touches and bound to the owner's callback_btn. The tree owns them.
class DevControls {
public:
    static constexpr int kButtonZ = 10;
    static constexpr const char* kFont = "fonts/arial.ttf";
    static constexpr eng::Color3B kGrey{110, 110, 110};
    static constexpr eng::Color3B kOrange = eng::Color3B::ORANGE;

    // A grey box with the text centred on it; `anchor` is the box's.
    static Button* addBoxButton(VelLayer& owner, const std::string& text, eng::Size size, float fontSize,
                                eng::Vec2 position, int tag, eng::Vec2 anchor = eng::Vec2(0.5f, 0.5f));
    // White text in the system font.
    static Button* addLabelButton(VelLayer& owner, const std::string& text, float fontSize, eng::Vec2 position,
                                  int tag);
    static Button* addImageButton(VelLayer& owner, const std::string& image, float scale, eng::Vec2 position, int tag);

private:
    static Button* addButton(VelLayer& owner, eng::Node* face, eng::Vec2 position, int tag);
};
