/*
 * Runs the real game without a player so that the delete and shuffle items can be used from code.
 * prepareFiles() writes a small stage and points the file paths at it; start() then loads the
 * player, builds the game scene and finds its ItemController. The item calls press the button,
 * feed touches straight to the controller and step the Director by hand to let time pass. They and
 * the getters use the pointers set by start() without checking them, so they need a start() that
 * returned true and no close() since.
 */
#include "tools/crashtest/ItemGame.h"

#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "gameplay/FindPart.h"
#include "gameplay/GamePartRegistry.h"
#include "gameplay/GameParts.h"
#include "gameplay/GameScene.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/rules/Random.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kDataFolder = "items-res/";

// Creates the folders up to the last slash first, as names such as "res/data/BlockLv_Data.csv" lie
// below folders that a new directory does not have.
void writeData(const std::string& root, const std::string& name, const std::string& bytes)
{
    const std::string path = root + name;
    std::error_code ec;
    std::filesystem::create_directories(path.substr(0, path.rfind('/') + 1), ec);
    eng::FileUtils::writeFileAtomically(path, bytes);
}

// Columns 0..6 of stones, column 7 open, so single cells always fit and nothing dies for long.
tess::rules::LevelFile stoneLevel()
{
    tess::rules::LevelFile level;
    level.missionType = tess::rules::MISSION_STONE;
    // Fills indices 0 to 55, as 7 * 8 = 56; column 7 is 56 to 63 and keeps the default square.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            level.board[static_cast<size_t>(x * 8 + y)] = {tess::rules::kStone, ItemGame::kStoneLife};
    return level;
}

tess::rules::LevelFile emptyLevel()
{
    tess::rules::LevelFile level;
    level.missionType = tess::rules::MISSION_SCORE;
    // A target this high keeps the score mission open while pieces are being shuffled.
    level.scoreTarget = 100000000;
    return level;
}

} // namespace

void ItemGame::prepareFiles(const std::string& dir, Item item)
{
    const std::string root = dir + kDataFolder;
    // The delete deals single cells only (they fit in the open column); the shuffle deals anything.
    writeData(root, "res/data/BlockLv_Data.csv",
              item == Item::Delete ? "level|excluded\n1|131,132,243,246,247,391,421,422,533,534,641,644,645,742,753,"
                                     "851,852\n"
                                   : "level|excluded\n1|0\n");
    // The stage uses level 1, the one level that the block table above has a row for.
    writeData(root, "res/data/Stage_Data.csv", "stage|level|min|max\n" + std::to_string(kStage) + "|1|1|1\n");
    writeData(root, tess::rules::levelFilePath(kStage),
              tess::rules::serializeLevelFile(item == Item::Delete ? stoneLevel() : emptyLevel()));
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The prepared folder is listed ahead of the build folder. Saves go to dir itself, beside the
    // prepared data and not among it.
    files->setSearchPaths({root, TESS_BUILD_DIR "/"});
    files->setWritablePath(dir);
}

bool ItemGame::start(Item item)
{
    HostBridge::getInstance()->setHost(nullptr);
    PlayerInfo::reset();
    PlayerInfo* player = PlayerInfo::getInstance();
    player->load();
    // Version 0 is taken to mean that nothing has been saved yet. Only then is the stock handed
    // out, so a later start on the same folder goes on with what the earlier one left.
    if (player->getVersion() == 0) {
        setItemStock(item, kStock);
        player->setClearLevel(kStage); // the stage's saved games resume
    }
    // Emptied before registering, so that starting again in the same process does not add the
    // parts a second time.
    GamePartRegistry::reset();
    registerGameParts();
    // createScene() takes no arguments, so the mode and level must be set before it is called.
    GameManager::getInstance()->setGameMode(GameScene::kModeStage);
    player->setLevel(kStage);
    _root = GameScene::createScene();
    if (!_root) return false;
    eng::Director::getInstance()->runWithScene(_root);
    _game = dynamic_cast<GameScene*>(_root->getChildren().front().get());
    _items = _game ? findPart<ItemController>(*_game) : nullptr;
    // Half a second, about 30 frames, for the new scene to get going before the first item is
    // used.
    advance(0.5f);
    return _items != nullptr;
}

// Lets go of the scene and the pointers into it before the Director is destroyed, so none is left
// dangling.
void ItemGame::close()
{
    _game = nullptr;
    _items = nullptr;
    _root = nullptr;
    eng::Director::destroyInstance();
}

std::array<int32_t, 3> ItemGame::tray() const
{
    std::array<int32_t, 3> ids{};
    for (int slot = 0; slot < 3; ++slot) ids[static_cast<size_t>(slot)] = _game->getCandidate(slot)->getShapeId();
    return ids;
}

// Draws from the current board with the given seed but leaves the tray alone, to tell what
// shuffle() with that seed should deal. It does reseed the shared generator; shuffle() seeds again
// itself, so asking first does not alter its result.
std::array<int32_t, 3> ItemGame::nextShuffle(long seed) const
{
    tess::rules::Random::seedRandom(seed);
    tess::rules::Random random;
    return _game->dealer().drawDPBlock(_game->board(), random).ids;
}

void ItemGame::shuffle(long seed)
{
    // Seeded right before the press, since a draw in between would shift the sequence away from
    // nextShuffle().
    tess::rules::Random::seedRandom(seed);
    press(Item::Shuffle);
    advance(0.3f);
}

void ItemGame::deleteAt(int x, int y)
{
    press(Item::Delete);
    advance(0.35f);
    // The touch point for square (x, y): its position plus a fixed offset, lowered by kLift.
    const eng::Vec2 target = GameScene::index2pos(eng::Vec2(static_cast<float>(x), static_cast<float>(y))) +
                             eng::Vec2(31, 230) - eng::Vec2(0, GameScene::kLift);
    // The drag starts at the home of slot 1, the middle one, and runs began, moved, ended with no
    // frame in between.
    _items->onTouchBegan(*_game, _game->getCandidate(1)->getHomePosition());
    _items->onTouchMoved(*_game, target);
    _items->onTouchEnded(*_game, target);
    advance(0.4f);
}

int ItemGame::missionProgress() const { return _game->mission().missionProgress; }

void ItemGame::settle() { eng::BackgroundWriter::getInstance()->flush(); }

// No button object is passed; the item's tag tells the controller which item was pressed.
void ItemGame::press(Item item) { _items->onButton(*_game, nullptr, static_cast<TAG_BTN>(itemKind(item).tag)); }

void ItemGame::advance(float seconds)
{
    // Steps game time in fixed frames without sleeping, so 0.3 seconds takes about 18 loops
    // however fast the machine is. Zero or less runs none.
    for (float t = 0; t < seconds; t += kFrame) eng::Director::getInstance()->mainLoop(kFrame);
}
