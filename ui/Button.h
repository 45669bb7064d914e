#pragma once
#include <functional>
#include <string>
#include "engine/nodes/Node.h"

namespace eng {
class Action;
}

// Button: a node showing a normal image and, optionally, a pressed one; both are its children.
// It does not listen to touches: the owning VelLayer / VelPopup presses it and calls callback().
// Holds its callback; the images are owned through the node tree.
class Button : public eng::Node {
public:
    using Callback = std::function<void(Button*)>;

    // Tag of an image whose opacity pressing never changes.
    static constexpr int kKeepOpacityTag = 999;
    static constexpr uint8_t kPressedOpacity = 130;

    // Null when normal is absent (or the normal path empty).
    static eng::RefPtr<Button> create(eng::Node* normal, eng::Node* click, Callback callback);
    static eng::RefPtr<Button> create(eng::Node* normal, Callback callback);
    static eng::RefPtr<Button> create(const std::string& normalPath, const std::string& clickPath, Callback callback);
    static eng::RefPtr<Button> create(const std::string& normalPath, Callback callback);

    bool initWithNode(eng::Node* normal, eng::Node* click, Callback callback);
    bool initWithFile(const std::string& normalPath, const std::string& clickPath, Callback callback);

    // Replace both images; an absent node or empty path leaves that image absent.
    void setButton(eng::Node* normal, eng::Node* click);
    void setButton(const std::string& normalPath, const std::string& clickPath);
    void setSprite(const std::string& normalPath, const std::string& clickPath);
    void setButtonAction(eng::Action* forNormal, eng::Action* forClick);
    // Two-state toggle: only with both images, exchanges them (and their visibility).
    void swapButton();

    // The normal image's box in world coordinates: the hit rectangle (zero without a normal image).
    eng::Rect getRect() const;
    eng::Node* getNormal() const { return _normal; }
    eng::Node* getClick() const { return _click; }

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Fires only while the button is visible in the tree.
    void callback();
    // The button and every ancestor are visible.
    bool isVisible() const override;
    void setClick(bool pressed);

    const char* getDescription() const override { return "Button"; }

private:
    static void applyPressedOpacity(eng::Node* node, bool pressed);

    eng::Node* _normal = nullptr;
    eng::Node* _click = nullptr;
    Callback _callback;
};
