#pragma once
#include <array>
#include <string>
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

// AdOverlay: what the desktop host draws over the game in place of the phone's ads and system
// screens: framed, labelled areas on the director's overlay node (drawn above every scene, no
// touches). The banner lies in the band below the game area (y below 0), the window's own, as a
// phone keeps it outside the game's view. Owns its root; areas are built when first shown and
// removed when hidden.
class AdOverlay {
public:
    enum class Area { Banner, Popup, QuitAd, Interstitial, Rewarded, Panel, Notice };
    static constexpr std::size_t kAreaCount = 7;
    static constexpr float kBannerHeight = 96;

    AdOverlay();
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void install();
    // Leaves an overlay that someone else installed since.
    void uninstall();

    // Shows the area with the given text below its title, replacing what it showed.
    void show(Area area, const std::string& text = {});
    void hide(Area area);
    bool isShown(Area area) const;
    std::string getText(Area area) const;
    eng::Node* getRoot() const { return _root.get(); }
    // Where the area shows, in design units (the game area's coordinates).
    static eng::Rect getAreaRect(Area area);

    static const char* getAreaName(Area area);

private:
    eng::RefPtr<eng::Node> _root;
    std::array<eng::Node*, kAreaCount> _areas{};
    std::array<std::string, kAreaCount> _texts;
};
