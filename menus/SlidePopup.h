#pragma once
#include <cstdint>
#include <string>
#include "engine/base/Geometry.h"
#include "ui/VelPopup.h"

namespace eng {
class Sprite;
}

// SlidePopup: a side panel over a dimmed screen. The panel slides in from one screen edge when
// built; the dimmer, the tab (tag 1), the back key or a swipe towards the edge slides it out and
// removes the popup. Subclasses add their buttons to the panel. Owns its nodes through the tree.
class SlidePopup : public VelPopup {
public:
    enum class Edge { Left, Right };
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kSwipeDistance = 100;
    static constexpr std::uint8_t kDimOpacity = 204;
    static constexpr int kTagDimmer = 2;
    static constexpr int kPanelZ = 5;
    static constexpr int kButtonZ = 10;
    static constexpr const char* kPanelImage = "res/main_menu/slide.webp";

    void slideIn();
    void slideOut();
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;

    bool isSliding() const { return _isSliding; }
    Button* getDimmer() const { return _dimmer; }
    Button* getPanel() const { return _panel; }
    Button* getStateButton() const { return _stateButton; }
    float getPanelWidth() const { return _panelWidth; }
    eng::Vec2 shownPosition() const;
    eng::Vec2 hiddenPosition() const;

protected:
    // Builds the dimmer and the panel at its hidden position; the caller adds buttons, then start().
    bool initSlide(Edge edge);
    // Starts the per-frame step and the slide in.
    void start();
    // A button on the panel at (distance from the edge, y), firing callback_btn with its tag.
    Button* addPanelButton(const std::string& image, int tag, float x, float y);
    Button* addPanelButton(const std::string& image, int tag, float y);
    // Makes a node on the panel read the right way round on a mirrored panel.
    void unmirror(eng::Node* node) const;
    // The tab, the dimmer and the back key: the back sound, then out.
    void close();
    eng::Sprite* getPanelImage() const { return _panelImage; }

    bool _isSliding = false;
    Button* _dimmer = nullptr;
    Button* _panel = nullptr;
    Button* _stateButton = nullptr;
    float _panelWidth = 0;

private:
    void setActionFinish() { _isSliding = false; }
    void closePopup() { removeFromParent(); }
    bool isSwipeTowardsEdge(const eng::Touch& touch) const;
    void addDimmer();
    void addPanel();

    Edge _edge = Edge::Left;
    eng::Sprite* _panelImage = nullptr;
};
