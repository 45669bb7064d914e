#pragma once
#include <string>
#include "engine/base/Ref.h"

namespace eng {
class Node;
class Label;
} // namespace eng
class Button;

// Building blocks shared by the showcase screen and its popup.
eng::RefPtr<eng::Label> makeShowcaseLabel(const std::string& text, float size);
// A button from an image with a darker, slightly smaller copy as its pressed look.
eng::RefPtr<Button> makePressLookButton(const std::string& image);
