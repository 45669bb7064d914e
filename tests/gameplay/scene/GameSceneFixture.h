#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/render/TextureCache.h"
#include "gameplay/GamePartRegistry.h"
#include "gameplay/GameScene.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/modes/StageMode.h"
#include "gameplay/scene/SceneArt.h"
#include "ui/VelPopup.h"

// A stage game screen running on a fresh Director with only the stage mode's part (which loads
// the level), its data read from a temp dir written by the test; every sound the game asks for
// is recorded. Touch ids: 1 the first finger, 2 a second.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        resetSingletons();
        writeBlockArt(dir);
        writeBlankImage(dir, "res/ingame/pause.webp", 80, 80);
        eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
        eng::FileUtils::getInstance()->setWritablePath(dir.path() + "data/");
        SoundManager::getInstance()->setEffectObserver([this](SoundType t) { sounds.push_back(t); });
        GameManager::getInstance()->setGameMode(GameScene::kModeStage);
        GamePartRegistry::add(&StageMode::create);
        PlayerInfo::getInstance()->setLevel(1);
        // Only single cells are dealt unless a test says otherwise.
        writeFile("res/data/BlockLv_Data.csv",
                  "level|excluded\n1|131,132,243,246,247,391,421,422,533,534,641,644,645,742,753,851,852\n");
        writeFile("res/data/Stage_Data.csv", "stage|level|min|max\n1|1|1|1\n");
        writeLevel({});
    }

    void TearDown() override
    {
        sceneRoot = nullptr;
        eng::Director::destroyInstance();
        resetSingletons();
    }

    static void resetSingletons()
    {
        GamePartRegistry::reset();
        GameScene::setPausePopupHook(nullptr);
        GameScene::setResultsPopupHook(nullptr);
        SoundManager::reset();
        PlayerInfo::reset();
        GameManager::reset();
        SafeareaManager::reset();
        VelPopup::resetPopupGravity();
        eng::TextureCache::reset();
        eng::FileUtils::reset();
    }

    void writeFile(const std::string& name, const std::string& bytes) const { dir.write(name, bytes); }

    // Level 1's file: squares given as (x, y, value, life).
    struct Placed {
        int x, y, value, life;
    };
    // A score mission out of reach unless a test sets its target.
    void writeLevel(const std::vector<Placed>& squares, int missionType = 1, int target = 100000) const
    {
        tess::rules::LevelFile level;
        level.missionType = missionType;
        level.scoreTarget = target;
        for (const Placed& s : squares) level.board[static_cast<size_t>(s.x * 8 + s.y)] = {s.value, s.life};
        writeFile(tess::rules::levelFilePath(1), tess::rules::serializeLevelFile(level));
    }

    // Builds and runs the screen; the tray has slid in and is selectable afterwards.
    GameScene* start()
    {
        sceneRoot = GameScene::createScene();
        if (!sceneRoot) return nullptr;
        director()->runWithScene(sceneRoot);
        game = dynamic_cast<GameScene*>(sceneRoot->getChildren().front().get());
        advance(0.4f);
        return game;
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void advance(float seconds)
    {
        for (float t = 0; t < seconds; t += kFrame) director()->mainLoop(kFrame);
    }

    static eng::EventDispatcher* touches() { return director()->getEventDispatcher(); }
    static void down(eng::Vec2 p, int id = 1) { touches()->dispatchTouchBegan(id, p); }
    static void move(eng::Vec2 p, int id = 1) { touches()->dispatchTouchMoved(id, p); }
    static void up(eng::Vec2 p, int id = 1) { touches()->dispatchTouchEnded(id, p); }

    // The touch that puts the held piece's anchor cell over square (x, y).
    eng::Vec2 fingerFor(int x, int y) const
    {
        const eng::Vec2 target =
            GameScene::index2pos(eng::Vec2(static_cast<float>(x), static_cast<float>(y))) + eng::Vec2(31, 230);
        const Block* held = game->getHeldBlock();
        const eng::Vec2 anchorOffset = held ? held->getCenterPos() - held->getPosition() : eng::Vec2();
        return target - anchorOffset - eng::Vec2(0, GameScene::kLift);
    }

    // Picks tray piece `slot` and lets it go over square (x, y).
    void dragTo(int slot, int x, int y)
    {
        down(game->getCandidate(slot)->getHomePosition());
        const eng::Vec2 finger = fingerFor(x, y);
        move(finger);
        up(finger);
    }

    long countSound(SoundType type) const { return std::count(sounds.begin(), sounds.end(), type); }
    void clearSounds() { sounds.clear(); }

    TempDir dir;
    std::vector<SoundType> sounds;
    eng::RefPtr<eng::Scene> sceneRoot;
    GameScene* game = nullptr;
};
