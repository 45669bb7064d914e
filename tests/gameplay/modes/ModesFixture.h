#pragma once
#include <gtest/gtest.h>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/io/BackgroundWriter.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameParts.h"
#include "gameplay/save/SuspendStore.h"
#include "gameplay/scene/GameSceneFixture.h"

// A game screen with the registered stage and classic parts, at stage 20 (no tutorial, every
// item shown) unless a test says otherwise.
class ModesFixture : public GameSceneFixture {
protected:
    static constexpr int kStage = 20;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        GamePartRegistry::reset(); // every part, the stage mode's among them, once
        registerGameParts();
        PlayerInfo::getInstance()->setLevel(kStage);
        // A player who has reached it, so its suspended games resume.
        PlayerInfo::getInstance()->setClearLevel(kStage - 1);
        writeFile("res/data/Stage_Data.csv", "stage|level|min|max\n1|1|1|1\n12|1|1|1\n13|1|1|1\n14|1|1|1\n15|1|1|1\n"
                                             "16|1|1|1\n20|1|1|1\n");
        writeStage(kStage, {});
    }

    // The level file of `stage`: squares (x, y, value, life), a mission, its score or colour targets.
    void writeStage(int stage, const std::vector<Placed>& squares, int missionType = 1, int target = 100000,
                    std::array<int32_t, 8> colorTargets = {}) const
    {
        tess::rules::LevelFile level;
        level.missionType = missionType;
        level.scoreTarget = target;
        level.colorTargets = colorTargets;
        for (const Placed& s : squares) level.board[static_cast<size_t>(s.x * 8 + s.y)] = {s.value, s.life};
        writeFile(tess::rules::levelFilePath(stage), tess::rules::serializeLevelFile(level));
    }

    GameScene* startStage(int stage)
    {
        GameManager::getInstance()->setGameMode(GameScene::kModeStage);
        PlayerInfo::getInstance()->setLevel(stage);
        return start();
    }

    GameScene* startClassic()
    {
        GameManager::getInstance()->setGameMode(GameScene::kModeClassic);
        PlayerInfo::getInstance()->setLevel(0);
        return start();
    }

    // Ends the running screen so that the next start() builds a new one; with `discard` the
    // suspended games go too, so the next screen starts afresh.
    void closeGame(bool discard = true)
    {
        sceneRoot = nullptr;
        game = nullptr;
        eng::Director::destroyInstance();
        if (!discard) return;
        SuspendStore::removeTempData(GameScene::kModeStage);
        SuspendStore::removeTempData(GameScene::kModeClassic);
    }

    template <class T>
    T* part() const
    {
        return findPart<T>(*game);
    }
    // The part, which the test needs: a game without it fails the test here.
    template <class T>
    T& requirePart() const
    {
        T* found = findPart<T>(*game);
        if (!found) throw std::logic_error("the game has no such part");
        return *found;
    }

    // The game saves in the background: the files are looked at once those saves are done.
    static std::string writablePath(const std::string& name)
    {
        return eng::FileUtils::getInstance()->getWritablePath() + name;
    }
    std::string readWritable(const std::string& name) const
    {
        eng::BackgroundWriter::getInstance()->flush();
        return eng::FileUtils::getInstance()->getDataFromFile(writablePath(name));
    }
    bool writableExists(const std::string& name) const
    {
        eng::BackgroundWriter::getInstance()->flush();
        return eng::FileUtils::getInstance()->isFileExist(writablePath(name));
    }
    void writeWritable(const std::string& name, const std::string& bytes) const
    {
        eng::BackgroundWriter::getInstance()->flush();
        ASSERT_TRUE(eng::FileUtils::getInstance()->writeFileAtomically(writablePath(name), bytes));
    }

    // Row y filled with `value` except at column `gap`.
    static std::vector<Placed> rowWithGap(int y, int gap, int value)
    {
        std::vector<Placed> row;
        for (int x = 0; x < 8; ++x)
            if (x != gap) row.push_back({x, y, value, 1});
        return row;
    }
};
