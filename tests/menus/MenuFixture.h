/*
 * Gives the menu tests a prepared environment: art, storage, a way to open the main menu and a
 * finger to move on it. SetUp points the engine at the art folders and a store in the test's
 * directory; TearDown drops the shared objects so that one test's state does not reach the next.
 * openMenu fills menu and panel, which mapY and centreOf depend on, so it has to run before them.
 * Touches are dispatched at once and run no frame; time passes only when a test steps.
 */
#pragma once
#include <optional>
#include <string>
#include "consent/GdprManager.h"
#include "consent/IntroSceneFactory.h"
#include "core/GameClock.h"
#include "core/bridge/Message.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/HttpClient.h"
#include "gameplay/GameScene.h"
#include "menus/CrossManager.h"
#include "menus/MainScene.h"
#include "menus/MenuRoutes.h"
#include "menus/MoreManager.h"
#include "menus/MoreScene.h"
#include "menus/StageButton.h"
#include "menus/StageSelectUI.h"
#include "popups/PopupFixture.h"

// The popups' fixture plus blank menu art of the real sizes, a fresh key-value store and every
// menu singleton dropped afterwards; helpers to open the main menu and drive a finger on it.
class MenuFixture : public PopupFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so the search paths set below stand, whatever it has set itself.
        PopupFixture::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({artDir().path(), menuArtDir().path()});
        eng::KeyValueStore::setPath(dir.path() + "store.sqlite");
    }

    void TearDown() override
    {
        // The base is torn down while the menu singletons still exist, so whatever it touches on
        // its way out finds them in place. They are dropped afterwards.
        PopupFixture::TearDown();
        MenuRoutes::reset();
        IntroSceneFactory::setFactory(nullptr);
        MoreScene::setMainMenuFactory(nullptr);
        GdprManager::purgeGdprManager();
        MoreManager::reset();
        CrossManager::reset();
        eng::HttpClient::reset();
        eng::KeyValueStore::reset();
        // An empty value takes away a time that a test has fixed.
        GameClock::setFixed(std::nullopt);
    }

    static const TempDir& menuArtDir()
    {
        static TempDir art;
        // A static is initialised once, so the pictures are written on the first call and shared
        // by the later tests. The comma expression runs the writer and yields true. art must be
        // declared first, since this initialiser uses it.
        static const bool written = (writeMenuArt(art), true);
        (void)written;
        return art;
    }

    static void writeMenuArt(const TempDir& art)
    {
        struct Image {
            const char* name;
            int w, h;
        };
        // The pictures are blank, so their sizes are what matters: tests measure buttons by them.
        // A changed size can move edges that the tests check.
        static const Image images[] = {
            {"res/main_menu/stage_clear.webp", 120, 120},
            {"res/main_menu/stage_unlock.webp", 120, 120},
            {"res/main_menu/stage_lock.webp", 120, 120},
            {"res/main_menu/map_num.webp", 200, 30},
            {"res/main_menu/map_way1.webp", 36, 36},
            {"res/main_menu/menu_bg.webp", 72, 128},
            {"res/main_menu/title0.webp", 520, 150},
            {"res/main_menu/end.webp", 80, 80},
            {"res/main_menu/map_current.webp", 80, 80},
            {"res/main_menu/menu_common.webp", 720, 100},
            {"res/main_menu/menu_google.webp", 80, 80},
            {"res/main_menu/menu_option.webp", 80, 80},
            {"res/main_menu/menu_share.webp", 80, 80},
            {"res/main_menu/menu_more.webp", 80, 80},
            {"res/main_menu/menu_leader.webp", 80, 80},
            {"res/main_menu/menu_achieve.webp", 80, 80},
            {"res/adreward/ad_reward_main.webp", 170, 80},
            {"res/main_menu/ui_coin.webp", 240, 64},
            {"res/main_menu/ui_+.webp", 40, 40},
            {"res/main_menu/menu_mode.webp", 720, 150},
            {"res/main_menu/button_shop.webp", 130, 100},
            {"res/main_menu/button_classic.webp", 260, 100},
            {"res/main_menu/button_multiplay.webp", 260, 100},
            {"res/etc/CI_vantelo.png", 480, 320},
        };
        for (const Image& image : images) writeImage(art, image.name, image.w, image.h);
    }

    // Builds the main menu for the clear level and runs it (no fade), on screen and listening.
    MainScene* openMenu(int clearLevel)
    {
        PlayerInfo::getInstance()->setClearLevel(clearLevel);
        eng::RefPtr<eng::Scene> scene = MainScene::createScene();
        // ASSERT cannot be used in a function that returns a value, hence EXPECT and the explicit
        // return. Callers wrap the call in ASSERT_NE to stop there.
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        director()->replaceScene(scene);
        step();
        for (const auto& child : scene->getChildren()) {
            // Both pointers now refer to the new scene, so buttons taken from an earlier menu must
            // be fetched again.
            if (auto* layer = dynamic_cast<MainScene*>(child.get())) menu = layer;
            if (auto* ui = dynamic_cast<StageSelectUI*>(child.get())) panel = ui;
        }
        return menu;
    }

    static eng::EventDispatcher* events() { return director()->getEventDispatcher(); }
    // All three use touch id 0 and so act as one finger: a move or an up belongs to the last down.
    static void down(float x, float y) { events()->dispatchTouchBegan(0, {x, y}); }
    static void move(float x, float y) { events()->dispatchTouchMoved(0, {x, y}); }
    static void up(float x, float y) { events()->dispatchTouchEnded(0, {x, y}); }

    float mapY() const { return menu->getMapContainer()->getPositionY(); }
    using PopupFixture::centreOf;
    // The centre of a stage button in screen coordinates.
    eng::Vec2 centreOf(int row, int column) const
    {
        // Declaring this overload hides the centreOf functions of the base, which is why the using
        // line above brings them back.
        const eng::Rect area = menu->getStageButton(row, column)->getBoundingBox();
        return {area.getMidX(), area.getMidY()};
    }
    static bool isGameScreen(const eng::Node* scene)
    {
        // Looks one level deep, as the game is a layer placed directly in its scene.
        for (const auto& child : scene->getChildren()) {
            if (dynamic_cast<const GameScene*>(child.get())) return true;
        }
        return false;
    }

    // Plain pointers that own nothing: the scene holds both layers, so they are of use only while
    // it lives.
    MainScene* menu = nullptr;
    StageSelectUI* panel = nullptr;
};
