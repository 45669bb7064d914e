/*
 * Sets up a results popup for tests and gives them the means to open, search and touch it. SetUp
 * fills the shared routes, texts and art files on top of the base fixture, and TearDown resets the
 * routes and texts. A popup comes either from endGame, which finishes the game held in game and
 * waits, or from openAlone, which builds one from a mode's results without a game. The search
 * helpers walk the node tree through findAll, and press turns a found button into a touch at its
 * centre.
 */
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "core/RecordingHost.h"
#include "core/SceneRoutes.h"
#include "core/StringUtil.h"
#include "core/bridge/Message.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/modes/ModesFixture.h"
#include "popups/ClassicResults.h"
#include "popups/GameoverPopup.h"
#include "popups/ResultsPopupHook.h"
#include "popups/StageResults.h"
#include "popups/VersusResults.h"
#include "ui/Button.h"
#include "ui/SpriteNumber.h"

// A game screen with the stage and classic parts and the results popup registered, the results
// art as blank images of the art's sizes, a recording host and a menu route to a scene named
// "menu". Stages 20 to 22 and 1000 have level files.
class GameoverPopupFixture : public ModesFixture {
protected:
    // The base runs first, and the routes and texts are reset before they are filled, so nothing
    // left by an earlier test shows through.
    void SetUp() override
    {
        ModesFixture::SetUp();
        SceneRoutes::reset();
        StringUtil::reset();
        StringUtil::getInstance()->loadFromText("[VERSUS_ME]\nME\n[VERSUS_LIFE]\nLIFE\n");
        writeResultsArt();
        writeFile("res/data/Stage_Data.csv", "stage|level|min|max\n20|1|1|1\n21|1|1|1\n22|1|1|1\n1000|1|1|1\n");
        for (const int stage : {21, 22, 1000}) writeStage(stage, {});
        // Builds a fresh scene on each call; its name is what runningName reports once the menu is
        // reached.
        SceneRoutes::setMenuScene([] {
            eng::RefPtr<eng::Scene> menu = eng::Scene::create();
            menu->setName("menu");
            return menu;
        });
        registerResultsPopup();
    }

    void TearDown() override
    {
        // The base is torn down while the routes and texts are still in place; they are reset
        // after it.
        ModesFixture::TearDown();
        SceneRoutes::reset();
        StringUtil::reset();
    }

    // The sizes matter although the images are blank: layout checks are worked out from them, such
    // as the coin line, which counts on a coin 64 wide and a cross 32 wide. Changing a size here
    // means working those expected positions out again.
    void writeResultsArt() const
    {
        struct Image {
            const char* name;
            int w, h;
        };
        static const Image images[] = {
            {"res/popup_bg.webp", 120, 120},
            {"res/popup/yes.webp", 150, 100},
            {"res/popup/no.webp", 150, 100},
            {"res/popup/ok.webp", 200, 100},
            {"res/ingame/1stage/item_00.webp", 116, 116},
            {"res/adreward/ad_reward_result_en.webp", 460, 130},
            {"res/adreward/ad_reward_result_ko.webp", 460, 130},
            {"res/ingame/result_popup2.webp", 570, 470},
            {"res/ingame/result_popup3.webp", 470, 76},
            {"res/ingame/result_share.webp", 84, 84},
            {"res/ingame/result_view.webp", 300, 84},
            {"res/ingame/result_retry.webp", 188, 108},
            {"res/ingame/result_multi.webp", 188, 108},
            {"res/ingame/result_continue.webp", 188, 108},
            {"res/ingame/resutl_main.webp", 188, 108},
            {"res/ingame/resutl_next_stage.webp", 188, 108},
            {"res/ingame/reward_coin.webp", 64, 64},
            {"res/ingame/reward_x.webp", 32, 32},
            {"res/ingame/num_topslash.webp", 27, 64},
            {"res/ingame/1stage/stage.webp", 200, 52},
            {"res/ingame/1stage/clear.webp", 520, 300},
            {"res/ingame/1stage/clear_star.webp", 120, 120},
            {"res/ingame/1stage/clear_star_empty.webp", 120, 120},
            {"res/ingame/1stage/fail.webp", 540, 190},
            {"res/ingame/1stage/continue_coin.webp", 160, 48},
            {"res/ingame/2classic/classic.webp", 440, 104},
            {"res/ingame/2classic/score.webp", 220, 56},
            {"res/ingame/2classic/best.webp", 100, 44},
            {"res/ingame/2classic/reward.webp", 240, 54},
            {"res/ingame/2classic/classic_trophy.webp", 52, 52},
            {"res/ingame/3multi/win.webp", 360, 130},
            {"res/ingame/3multi/lose.webp", 360, 130},
            {"res/ingame/3multi/draw.webp", 360, 130},
            {"res/flag_middle/KR.webp", 60, 45},
            {"res/flag_middle/none.webp", 60, 45},
            {"res/touch.webp", 160, 176},
        };
        for (const Image& image : images) writeBlankImage(dir, image.name, image.w, image.h);
        // Ten digits and the comma share one size, so a number's width is its glyph count times 45
        // times its scale: "1,234" at 0.6 is 5 * 27 = 135.
        for (const char c : std::string("0123456789,"))
            writeBlankImage(dir, std::string("res/ingame/num_top") + c + ".webp", 45, 64);
    }

    // Both are looked up on every call and not kept, so player() after PlayerInfo::reset() gives
    // the instance of that moment.
    static GameManager* manager() { return GameManager::getInstance(); }
    static PlayerInfo* player() { return PlayerInfo::getInstance(); }

    // Ends the running game with the win state and waits for the results popup.
    GameoverPopup* endGame(int win)
    {
        // Tests pass 1 for a cleared stage and -1 for a failed stage or a classic end. The popup
        // is looked for after 1.05 s of test time, and the result is null if it is not up by then.
        game->finishGame(win);
        advance(1.05f);
        return shownPopup();
    }
    GameoverPopup* shownPopup() const
    {
        // Null both when no child has that name and when the child is of another type.
        return dynamic_cast<GameoverPopup*>(game->getPopupContainer()->getChildByName("gameover"));
    }

    // A results popup for the mode's results made from `args`, drawn on a plain running screen
    // (no game behind it).
    template <class Mode, class... Args>
    GameoverPopup* openAlone(Args&&... args)
    {
        // A scene is started just when none is running, so later popups in the same test join the
        // one already there; callers remove the old popup themselves.
        if (!director()->getRunningScene()) {
            sceneRoot = eng::Scene::create();
            director()->runWithScene(sceneRoot);
            advance(kFrame);
        }
        eng::RefPtr<GameoverPopup> popup = GameoverPopup::create(std::make_unique<Mode>(std::forward<Args>(args)...));
        // Throws because gtest's ASSERT macros need a function returning void; gtest reports the
        // exception as a failure of the test.
        if (!popup) throw std::runtime_error("the results popup was not made");
        popup->drawResults();
        director()->getRunningScene()->addChild(popup);
        advance(kFrame);
        // The scene's child list keeps the popup alive after the local reference ends, so the
        // pointer is good until the popup is removed from its parent.
        return popup.get();
    }
    // The popup's results, which must be Mode's: other results fail the test here.
    template <class Mode>
    static Mode& modeOf(const GameoverPopup* popup)
    {
        // A null popup skips the cast and ends in the same throw as results of another type.
        Mode* mode = popup ? dynamic_cast<Mode*>(popup->getMode()) : nullptr;
        if (!mode) throw std::logic_error("the popup holds other results");
        return *mode;
    }

    // Every node of type T under root (depth first) that passes the test.
    template <class T>
    static std::vector<T*> findAll(const eng::Node* root, const std::function<bool(const T&)>& test = nullptr)
    {
        std::vector<T*> found;
        for (const auto& child : root->getChildren()) {
            if (T* node = dynamic_cast<T*>(child.get()); node && (!test || test(*node))) found.push_back(node);
            for (T* below : findAll<T>(child, test)) found.push_back(below);
        }
        return found;
    }
    static Button* buttonWithTag(const eng::Node* root, int tag)
    {
        const std::vector<Button*> buttons =
            findAll<Button>(root, [tag](const Button& b) { return b.getTag() == tag; });
        // When several buttons share the tag, the first in tree order wins.
        return buttons.empty() ? nullptr : buttons.front();
    }
    static std::vector<eng::Sprite*> spritesOf(const eng::Node* root, const std::string& image)
    {
        return findAll<eng::Sprite>(root, [&image](const eng::Sprite& s) { return s.getImagePath() == image; });
    }
    static std::vector<std::string> numberTexts(const eng::Node* root)
    {
        std::vector<std::string> texts;
        for (const SpriteNumber* number : findAll<SpriteNumber>(root)) texts.push_back(number->getText());
        return texts;
    }

    // The text of the number placed at `at` under root, or "none".
    static std::string numberAt(const eng::Node* root, eng::Vec2 at)
    {
        const std::vector<SpriteNumber*> found =
            findAll<SpriteNumber>(root, [at](const SpriteNumber& n) { return n.getPosition() == at; });
        // Two numbers on the same spot also give "none", so a number drawn twice fails a text
        // check instead of passing by luck.
        return found.size() == 1 ? found.front()->getText() : "none";
    }
    static std::string imageOf(const Button* button)
    {
        // A null button and a normal node that is not a sprite both end as "none", so callers can
        // compare without checking first.
        const auto* image = button ? dynamic_cast<const eng::Sprite*>(button->getNormal()) : nullptr;
        return image ? image->getImagePath() : "none";
    }

    // A finger on the centre of the button with the tag; fails the test when there is none.
    void press(const eng::Node* root, int tag)
    {
        const Button* button = buttonWithTag(root, tag);
        // ASSERT leaves just this helper: the test is marked failed, but its next lines still run.
        ASSERT_NE(button, nullptr) << "no button " << tag;
        const eng::Rect r = button->getRect();
        tapAt({r.getMidX(), r.getMidY()});
    }
    static void tapAt(eng::Vec2 at)
    {
        down(at);
        up(at);
    }
    static void pressBack() { touches()->dispatchKeyReleased(eng::KeyCode::BACK); }

    // The size is cast to a signed type so that EXPECT_EQ against a plain int does not mix
    // signedness. Counts add up over a test, since nothing here clears the host.
    long sentCount(int code) const { return static_cast<long>(host.withCode(code).size()); }
    // The running screen once a 0.4 s transition is over: a game screen, or null.
    static GameScene* runningGame()
    {
        eng::Scene* scene = director()->getRunningScene();
        // Guards the front() below, which is undefined on an empty list. Just the first child is
        // looked at, so a game screen placed further back gives null.
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<GameScene*>(scene->getChildren().front().get());
    }
    // Needs a running scene, as the pointer is used unchecked.
    static std::string runningName() { return director()->getRunningScene()->getName(); }

    // gtest builds a new fixture object for each test, so messages recorded in one test are not
    // counted in another.
    RecordingHost host;
};
