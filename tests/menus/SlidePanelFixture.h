#pragma once
#include <string>
#include "consent/GdprManager.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Sprite.h"
#include "menus/SlidePopup.h"
#include "popups/PopupFixture.h"

// The popups' fixture plus blank side-panel art of the real sizes and a fresh key-value store
// (the consent flags); helpers to open a panel, let it settle and drive a finger on it.
class SlidePanelFixture : public PopupFixture {
protected:
    // A little over the 0.2 s slide.
    static constexpr int kSlideFrames = 14;

    void SetUp() override
    {
        PopupFixture::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({artDir().path(), panelArtDir().path()});
        eng::KeyValueStore::setPath(dir.path() + "store.sqlite");
    }

    void TearDown() override
    {
        PopupFixture::TearDown();
        GdprManager::purgeGdprManager();
        eng::KeyValueStore::reset();
    }

    static const TempDir& panelArtDir()
    {
        static TempDir art;
        static const bool written = (writePanelArt(art), true);
        (void)written;
        return art;
    }

    static void writePanelArt(const TempDir& art)
    {
        writeImage(art, "res/main_menu/slide.webp", 360, 1280);
        writeImage(art, "res/main_menu/menu_google.webp", 80, 80);
        writeImage(art, "res/main_menu/slide_option.webp", 80, 80);
        writeImage(art, "res/gdpr/bt_option_gdpr.webp", 300, 100);
        for (const char* pill : {"multi", "achieve", "leader", "friends", "invite", "signin", "signout", "facebook",
                                 "youtube", "reward", "review", "help", "share"}) {
            writeImage(art, std::string("res/main_menu/slide_") + pill + ".webp", 300, 100);
        }
    }

    // Opens the panel on the screen and lets it finish sliding in.
    template <class Panel>
    Panel* openSettled(eng::RefPtr<Panel> made)
    {
        Panel* panel = open(made);
        step(kSlideFrames);
        clearRecords();
        return panel;
    }

    static std::string imageOf(const Button* button)
    {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(button->getNormal());
        return sprite ? sprite->getImagePath() : std::string();
    }
    // The x scale a node is drawn with on screen: negative when it shows mirrored.
    static float worldScaleX(const eng::Node* node) { return node->getNodeToWorldTransform().a; }
    static eng::Vec2 worldPosition(const eng::Node* node)
    {
        return node->getParent()->getNodeToWorldTransform().apply(node->getPosition());
    }

    static void swipe(eng::Vec2 from, eng::Vec2 to)
    {
        auto* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(0, from);
        events->dispatchTouchMoved(0, to);
        events->dispatchTouchEnded(0, to);
    }
};
