/*
 * Runs popups inside a small live game. SetUp() clears the singletons, points the file paths at
 * blank art and a private writable directory, and starts a scene with one VelLayer; open() then
 * hangs a popup in that layer's container. Touches and the back key go in through the Director's
 * event dispatcher, and frames advance through step(). What a popup causes is read back from
 * host.requests, from sounds and from the node tree. TearDown() lets the scene go before the
 * Director and clears the singletons again, so that one test leaves nothing for the next.
 */
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerInfo.h"
#include "core/RecordingHost.h"
#include "core/SafeareaManager.h"
#include "core/SceneRoutes.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "gameplay/GamePartRegistry.h"
#include "ui/Button.h"
#include "ui/VelLayer.h"
#include "ui/VelPopup.h"

// A plain screen running on a fresh Director with the popups' images (blank, at the art's sizes)
// and texts in a temp dir, a recording host, and every sound the game asks for recorded.
class PopupFixture : public ::testing::Test {
protected:
    // A fixed frame time ties a test's timing to its frame count and not to the machine's speed:
    // 60 steps are one second.
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        // Has to come first: the paths, texts, sound observer and menu route set below live in
        // these singletons, and a later reset would undo them.
        resetSingletons();
        // The art is shared by the whole program, but the writable path lies in this fixture
        // object's own directory, so a profile saved by one test is not found by another.
        eng::FileUtils::getInstance()->setSearchPaths({artDir().path()});
        eng::FileUtils::getInstance()->setWritablePath(dir.path() + "data/");
        // A bracketed key takes the line after it as its text. The shop tests meet "Owned:" again
        // with a count behind it, as "Owned:2".
        StringUtil::getInstance()->loadFromText(
            "[NOT_ENOUGH_GOLD]\nneed gold\n[REQUIRED_GAMECENTER]\nsign in\n[QUIT_GAME]\nquit?\n"
            "[REVIEW_RECOMMAND]\nreview?\n[RESTART]\nrestart?\n[HAVE_SAVEDATA]\nresume?\n"
            "[QUIT_APPLICATION]\nleave?\n[ITEM_HAVE]\nOwned:\n");
        // The observer holds a pointer to this fixture, so it has to be gone before the fixture
        // is; TearDown() resets SoundManager while the fixture still exists.
        SoundManager::getInstance()->setEffectObserver([this](SoundType t) { sounds.push_back(t); });
        SceneRoutes::setMenuScene([] { return namedScene("menu"); });
        sceneRoot = eng::Scene::create();
        screen = eng::makeInitialized<VelLayer>();
        sceneRoot->addChild(screen);
        director()->runWithScene(sceneRoot);
        step();
    }

    void TearDown() override
    {
        // The fixture's own references go first, or they would keep the scene and its popups alive
        // past the Director and upset the rank check below.
        screen = nullptr;
        sceneRoot = nullptr;
        eng::Director::destroyInstance();
        // Checked before resetSingletons(), whose resetPopupGravity() would hide a rank that was
        // never given back.
        EXPECT_EQ(VelPopup::getPopupGravity(), 0) << "every popup gave its key rank back";
        resetSingletons();
    }

    static void resetSingletons()
    {
        GamePartRegistry::reset();
        SceneRoutes::reset();
        SoundManager::reset();
        PlayerInfo::reset();
        GameManager::reset();
        GameSettings::reset();
        SafeareaManager::reset();
        StringUtil::reset();
        VelPopup::resetPopupGravity();
        eng::TextureCache::reset();
        eng::FileUtils::reset();
    }

    // Written once for the whole program: the images never change.
    static const TempDir& artDir()
    {
        static TempDir dir;
        // The comma expression runs writeArt() and then yields true, as a void call alone cannot
        // initialise a bool. Being a static initialiser it runs on the first call only, and dir,
        // declared above it, already exists by then.
        static const bool written = (writeArt(dir), true);
        (void)written;
        return dir;
    }

    static void writeImage(const TempDir& dir, const std::string& name, int w, int h)
    {
        dir.write(name, "");
        // Four bytes of 255 a pixel make opaque white; a 120 x 120 image takes 57,600 bytes. The
        // data is PNG even under a .webp name, so loading has to go by content. A failed assertion
        // leaves this function only, and writeArt() goes on to the next image.
        ASSERT_TRUE(eng::writePng(std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255), w, h, dir.path() + name));
    }

    static void writeArt(const TempDir& dir)
    {
        struct Image {
            const char* name;
            int w, h;
        };
        static const Image images[] = {
            {"res/popup_bg.webp", 120, 120},
            {"res/popup/yes.webp", 150, 100},
            {"res/popup/no.webp", 150, 100},
            {"res/popup/more_game.webp", 150, 100},
            {"res/popup/ok.webp", 200, 100},
            {"res/popup/menu.webp", 380, 104},
            {"res/popup/retry.webp", 380, 104},
            {"res/popup/continue.webp", 380, 104},
            {"res/popup/stage_mode.webp", 340, 72},
            {"res/popup/classic_mode.webp", 340, 72},
            {"res/shop/shop_popup.webp", 704, 1200},
            {"res/shop/close.webp", 84, 84},
            {"res/shop/shop_coin.webp", 210, 60},
            {"res/shop/shop_btn_coin.webp", 330, 92},
            {"res/shop/shop_btn_coin2.webp", 330, 92},
            {"res/shop/shop_btn_item.webp", 330, 92},
            {"res/shop/shop_btn_item2.webp", 330, 92},
            {"res/main_menu/slide_soundon.webp", 300, 100},
            {"res/main_menu/slide_soundoff.webp", 300, 100},
        };
        for (const Image& image : images) writeImage(dir, image.name, image.w, image.h);
        // Cash and item images count from 0, block images from 1. The six cash images match the
        // shop's six packs.
        for (int i = 0; i < 6; ++i) writeImage(dir, "res/shop/shop_cash" + std::to_string(i) + ".webp", 620, 150);
        for (int i = 0; i < 3; ++i) writeImage(dir, "res/shop/shop_item" + std::to_string(i) + ".webp", 620, 300);
        for (int i = 1; i <= 3; ++i) writeImage(dir, "res/shop/shop_block" + std::to_string(i) + ".webp", 32, 32);
        // The comma needs a glyph as the digits do, since amounts are grouped: 1400 is shown as
        // "1,400".
        for (const char c : std::string("0123456789,"))
            writeImage(dir, std::string("res/ingame/num_top") + c + ".webp", 46, 64);
    }

    static eng::RefPtr<eng::Scene> namedScene(const std::string& name)
    {
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        scene->setName(name);
        return scene;
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    // Runs the frames before it returns. A 0.4 s fade takes 24 frames, so the 40 of finishFade()
    // leave 16 to spare.
    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
    }
    // Long enough for a 0.4 s fade to hand over its new screen.
    static void finishFade() { step(40); }
    static std::string runningSceneName() { return director()->getRunningScene()->getName(); }

    // The first button with the tag anywhere under root, or null.
    static Button* findButton(const eng::Node* root, int tag)
    {
        // Goes depth first: a child is looked at before its own descendants, and those before the
        // next sibling. Root itself is not tested, and visibility plays no part, so a button on a
        // hidden tab is found too.
        for (const auto& child : root->getChildren()) {
            auto* button = dynamic_cast<Button*>(child.get());
            if (button && button->getTag() == tag) return button;
            if (Button* found = findButton(child, tag)) return found;
        }
        return nullptr;
    }
    static eng::Vec2 centreOf(const Button* button)
    {
        // The same point serves as touch position, expected layout position and pixel to probe, so
        // getRect() has to answer in screen coordinates and not in those of the button's parent.
        const eng::Rect r = button->getRect();
        return {r.getMidX(), r.getMidY()};
    }
    static void tapAt(eng::Vec2 at)
    {
        // Both halves use touch 0 at one spot with no frame between them, so what needs time to
        // show, such as a fade, still needs step() afterwards.
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
    }
    // Taps the centre of the button with the tag under root; fails the test when there is none.
    void tap(const eng::Node* root, int tag)
    {
        Button* button = findButton(root, tag);
        // The assertion leaves tap() only; the calling test runs on after the failure.
        ASSERT_NE(button, nullptr) << "no button with tag " << tag;
        tapAt(centreOf(button));
    }
    static void pressBack() { director()->getEventDispatcher()->dispatchKeyReleased(eng::KeyCode::BACK); }

    // Null is recorded as a failure and handed back as null instead of being added to the
    // container.
    template <class Popup>
    Popup* open(eng::RefPtr<Popup> popup)
    {
        EXPECT_TRUE(popup);
        if (popup) screen->getPopupContainer()->addChild(popup);
        return popup.get();
    }
    // A missing popup fails the test.
    static bool isOpen(const eng::Node* popup)
    {
        // Without the added failure, EXPECT_FALSE(isOpen(popup)) would pass for a popup that was
        // never made.
        if (!popup) {
            ADD_FAILURE() << "no popup to look at";
            return false;
        }
        return popup->getParent() != nullptr;
    }

    // Keeps the order of sending and drops the arguments, so comparing the whole vector also
    // catches an extra or repeated request.
    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (const HostRequest& r : host.requests) out.push_back(r.code);
        return out;
    }
    // Called once a popup is set up, so that later checks see only what the test itself sets off.
    void clearRecords()
    {
        host.requests.clear();
        sounds.clear();
    }
    long countSound(SoundType type) const { return std::count(sounds.begin(), sounds.end(), type); }

    TempDir dir; // the writable directory
    RecordingHost host;
    std::vector<SoundType> sounds;
    eng::RefPtr<eng::Scene> sceneRoot;
    eng::RefPtr<VelLayer> screen;
};
