#pragma once
#include <vector>
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "ui/Button.h"

// ButtonRouter: the button list of one screen or popup and the rules that pick, press and fire a
// button from a touch. Holds a count on each listed button and on the pressed one.
// Owned by VelLayer / VelPopup, which differ only in how a tie of global z-orders is broken.
class ButtonRouter {
public:
    enum class TieBreak {
        // Each button's order is its local z plus 10000 times its parent's.
        OwnParents,
        // As OwnParents, except that no parent term counts when the candidate's parent is at z 100.
        PopupContainer,
    };
    // The local z-order of the popup container and of the layers opened in it.
    static constexpr int kPopupZOrder = 100;

    explicit ButtonRouter(TieBreak rule) : _rule(rule) {}

    void addButton(Button* button);
    void removeButton(Button* button);
    const std::vector<eng::RefPtr<Button>>& getButtons() const { return _buttons; }
    Button* getPressedButton() const { return _pressed; }
    bool isTouchProcessing() const { return _touchProcessing; }
    void cancelTouch();

    // Presses the winning button under the location; true when one is pressed.
    bool touchBegan(eng::Vec2 location);
    void touchMoved(eng::Vec2 location);
    // Releases the pressed button and fires it when the location is over it.
    void touchEnded(eng::Vec2 location);

private:
    eng::RefPtr<Button> pickCandidate(eng::Vec2 location);
    bool outranks(const Button& later, const Button& candidate) const;

    TieBreak _rule;
    std::vector<eng::RefPtr<Button>> _buttons;
    eng::RefPtr<Button> _pressed;
    bool _touchProcessing = false;
};
