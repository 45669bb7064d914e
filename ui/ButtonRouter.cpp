/*
 * Turns touch positions into button presses for one list of buttons. touchBegan lets pickCandidate
 * choose among the visible buttons under the point, with outranks settling overlaps, and keeps the
 * winner in _pressed. touchMoved and touchEnded then deal with that button alone, and cancelTouch
 * lets go of it without firing.
 */
#include "ui/ButtonRouter.h"
#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t kParentWeight = 10000;

// The 64-bit weight keeps large parent orders from overflowing. Local z 5 under a parent at 2
// gives 20005 in all, ahead of local z 9000 under a parent at 1, which gives 19000.
int64_t parentTerm(const Button& button)
{
    const eng::Node* parent = button.getParent();
    return parent ? kParentWeight * parent->getLocalZOrder() : 0;
}

bool hits(const Button& button, eng::Vec2 location)
{
    return button.getNormal() && button.getRect().containsPoint(location);
}

} // namespace

void ButtonRouter::addButton(Button* button)
{
    if (button) _buttons.emplace_back(button);
}

void ButtonRouter::removeButton(Button* button)
{
    const auto it = std::find(_buttons.begin(), _buttons.end(), button);
    if (it != _buttons.end()) _buttons.erase(it);
}

void ButtonRouter::cancelTouch()
{
    if (_pressed) {
        _pressed->setClick(false);
        _pressed = nullptr;
    }
    _touchProcessing = false;
}

bool ButtonRouter::touchBegan(eng::Vec2 location)
{
    const eng::RefPtr<Button> candidate = pickCandidate(location);
    if (!candidate) {
        // The search starts from the held button, so no candidate means none was held and this
        // only clears the flag.
        cancelTouch();
        return false;
    }
    _pressed = candidate;
    _pressed->setClick(true);
    _touchProcessing = true;
    return true;
}

// A button still held (another finger, or a cancelled touch in a popup) competes with the new ones.
eng::RefPtr<Button> ButtonRouter::pickCandidate(eng::Vec2 location)
{
    // The list may change while a replaced button is shown released; walk a copy.
    const auto buttons = _buttons;
    eng::RefPtr<Button> candidate = _pressed;
    for (const auto& button : buttons) {
        if (!button->isVisible() || !hits(*button, location)) continue;
        if (!candidate) {
            candidate = button;
        } else if (outranks(*button, *candidate)) {
            cancelTouch();
            candidate = button;
        }
    }
    return candidate;
}

bool ButtonRouter::outranks(const Button& later, const Button& candidate) const
{
    const int laterZ = static_cast<int>(later.getGlobalZOrder());
    const int candidateZ = static_cast<int>(candidate.getGlobalZOrder());
    if (laterZ != candidateZ) return laterZ > candidateZ;
    const eng::Node* candidateParent = candidate.getParent();
    // Example: the candidate has local z 1 under a parent at 100, the later button 2 under a
    // parent at 0. OwnParents compares 2 with 1000001 and keeps the candidate; PopupContainer
    // compares 2 with 1 and switches.
    const bool withParents =
        _rule == TieBreak::OwnParents || !candidateParent || candidateParent->getLocalZOrder() != kPopupZOrder;
    const int64_t laterOrder = later.getLocalZOrder() + (withParents ? parentTerm(later) : 0);
    const int64_t candidateOrder = candidate.getLocalZOrder() + (withParents ? parentTerm(candidate) : 0);
    // Strictly greater, so on a full tie the held or earlier listed button stays.
    return laterOrder > candidateOrder;
}

void ButtonRouter::touchMoved(eng::Vec2 location)
{
    // Sliding off only shows the button released; it stays held, so sliding back presses it again.
    if (_pressed) _pressed->setClick(hits(*_pressed, location));
}

void ButtonRouter::touchEnded(eng::Vec2 location)
{
    if (!_pressed) return;
    const eng::RefPtr<Button> released = std::move(_pressed);
    released->setClick(false);
    // Firing comes last because the callback may close the screen; no member is used after it.
    if (hits(*released, location)) released->callback();
}
