#pragma once
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include "engine/io/BackgroundWriter.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameParts.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/scene/GameSceneFixture.h"
#include "gameplay/suspend/SuspendRecords.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "popups/TutorialPopup.h"

// A stage game screen at a tutorial level with every game part and the tutorial popup wired as
// the program does. The level files and data tables are the shipped ones from the source tree;
// the images are blanks at the art's sizes.
class TutorialFixture : public GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // The shipped files come first, so the fixture's own level 1 and tables are not read.
        eng::FileUtils::getInstance()->setSearchPaths({TESS_SOURCE_DIR "/resources/", dir.path()});
        const struct {
            const char* name;
            int w, h;
        } images[] = {
            {"res/ingame/1stage/item_00.webp", 116, 116},
            {"res/tutorial_cursor.webp", 100, 124},
            {"res/tutorial_cross.webp", 150, 150},
            {"res/tutorial_itme02.webp", 176, 176},
            {"res/ingame/oo.webp", 42, 42},
        };
        for (const auto& image : images) writeBlankImage(dir, image.name, image.w, image.h);
        GamePartRegistry::reset(); // every part, the stage mode's among them, once
        registerGameParts();
        TutorialGuide::setPopupHook(&TutorialPopup::createFor);
        GameScene::setPausePopupHook([this](GameScene&) {
            ++pauseOpened;
            return eng::RefPtr<eng::Node>();
        });
    }

    void TearDown() override
    {
        TutorialGuide::setPopupHook(nullptr);
        GameSceneFixture::TearDown();
    }

    GameScene* startLevel(int level)
    {
        GameManager::getInstance()->setGameMode(GameScene::kModeStage);
        PlayerInfo::getInstance()->setLevel(level);
        return start();
    }

    // Ends the running screen, so that a table's next case starts a new one.
    void closeGame()
    {
        sceneRoot = nullptr;
        game = nullptr;
        eng::Director::destroyInstance();
    }

    TutorialPopup* popup() const
    {
        const TutorialGuide* guide = findPart<TutorialGuide>(*game);
        eng::Node* layer = guide ? guide->getTutorialLayer() : nullptr;
        return layer ? dynamic_cast<TutorialPopup*>(layer->getChildByName(TutorialGuide::kPopupName)) : nullptr;
    }
    // The game screen of every lesson has one; a missing one fails the test at once.
    ItemController& items() const
    {
        ItemController* part = findPart<ItemController>(*game);
        if (!part) throw std::logic_error("the game screen has no item controller");
        return *part;
    }
    // Every lesson's screen has one; a missing one fails the test at once.
    TutorialGuide& guide() const
    {
        TutorialGuide* part = findPart<TutorialGuide>(*game);
        if (!part) throw std::logic_error("the game screen has no tutorial guide");
        return *part;
    }
    Cell* cell(int x, int y) const { return game->getCell(x * 8 + y); }
    static eng::Vec2 squarePos(int x, int y)
    {
        return GameScene::index2pos(eng::Vec2(static_cast<float>(x), static_cast<float>(y))) + eng::Vec2(31, 230);
    }
    static void tap(eng::Vec2 p)
    {
        down(p);
        up(p);
    }
    // The delete marker dragged from the middle of the tray and let go over square (x, y).
    static void dragCross(int x, int y)
    {
        down(eng::Vec2(360, 130));
        const eng::Vec2 p = squarePos(x, y) - eng::Vec2(0, GameScene::kLift);
        move(p);
        up(p);
    }
    bool suspendFileWritten() const
    {
        eng::BackgroundWriter::getInstance()->flush();
        return eng::FileUtils::getInstance()->isFileExist(eng::FileUtils::getInstance()->getWritablePath() +
                                                          tess::suspend::kStageFileName);
    }

    int pauseOpened = 0;
};
