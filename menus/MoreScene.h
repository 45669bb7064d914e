#pragma once
#include <functional>
#include <string>
#include "engine/base/Ref.h"
#include "menus/MoreManager.h"
#include "ui/VelLayer.h"

namespace eng {
class Node;
class Scene;
class Sprite;
} // namespace eng

// MoreScene: the more-games screen, a grid of twelve promoted apps over the document's
// background, with "more", "play" and close buttons. Built from what MoreManager holds at
// creation (a fresh random twelve each time); keeps no state of its own beyond that copy.
class MoreScene : public VelLayer {
public:
    static constexpr int kTagMore = 21, kTagPlay = 54;
    using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;
    // Fractions of the visible size, by orientation.
    struct Layout;

    // Null while the manager is not ready.
    static eng::RefPtr<eng::Scene> createScene();
    // Where close and play lead (the main menu); unset, they stay on this screen.
    static void setMainMenuFactory(SceneFactory factory);
    static void gotoPackage(const std::string& package);

    bool init() override;
    void onEnter() override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    const char* getDescription() const override { return "MoreScene"; }

private:
    void addBackground();
    void addIcons(const Layout& layout);
    void addIcon(const _IconInfo& icon, eng::Vec2 corner);
    void addButtons(const Layout& layout);
    Button* addImageButton(int decor, eng::Vec2 anchor, eng::Vec2 position, TAG_BTN tag);
    void openMainMenu();

    _IconInfo _icons[MoreManager::kIconCount];
    _MoreEtcImgInfo _decor;
    eng::Size _visible;
    float _k = 1;
};
