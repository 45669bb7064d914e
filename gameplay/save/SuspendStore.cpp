/*
 * Moves a stage or classic game between the scene and one file per mode. Saving copies the live
 * state into a record, encodes it and hands the bytes to BackgroundWriter. Loading settles that
 * writer for the path, reads and decodes, and touches the scene only once the whole record is
 * accepted. Pieces, block level and squares go back before finishRestore, which looks at the tray
 * to decide whether a deal is due. The resume question runs the same decoding as the load, so both
 * agree on which files count.
 */
#include "gameplay/save/SuspendStore.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "gameplay/GameScene.h"
#include "gameplay/modes/TutorialLevels.h"
#include "gameplay/suspend/SuspendRecords.h"

namespace {

using tess::suspend::SavedSquare;

bool isMode(int mode) { return GameManager::getInstance()->isCorrectMode(mode); }

// Read only when its size can be right: a huge or special file is never read whole.
std::string readTempData(int mode)
{
    const std::string path = SuspendStore::tempDataPath(mode);
    if (path.empty()) return {};
    // Saves to this path go through the same writer in the background, so reading without settling
    // first could meet the file of an earlier move.
    eng::BackgroundWriter::getInstance()->settle(path);
    const std::size_t size =
        (mode & GameScene::kModeStage) ? tess::suspend::kStageFileSize : tess::suspend::kClassicFileSize;
    std::string bytes;
    // The outcome of the read is not looked at here: bytes of an unexpected length, none included,
    // are refused by bodyStart during decoding.
    eng::FileUtils::readRegularFile(path, size, bytes);
    return bytes;
}

// A stage beyond the next one to play was never opened from the map: such a file is not ours.
std::optional<tess::suspend::StageRecord> readStage()
{
    std::optional<tess::suspend::StageRecord> r = tess::suspend::decodeStage(readTempData(GameScene::kModeStage));
    // With a clear level of 4, a record for level 5 is accepted and one for level 6 is refused.
    if (r && r->level > PlayerInfo::getInstance()->getClearLevel() + 1) return std::nullopt;
    return r;
}

// A mode without the stage bit is taken as classic here; hasTempData turns other modes away first
// by their empty path.
bool isUsable(int mode)
{
    return (mode & GameScene::kModeStage) ? readStage().has_value()
                                          : tess::suspend::decodeClassic(readTempData(mode)).has_value();
}

// Saved after every move: written off the frame thread, so a slow disk never holds a frame.
void writeTempData(int mode, std::string bytes)
{
    const std::string path = SuspendStore::tempDataPath(mode);
    if (!path.empty()) eng::BackgroundWriter::getInstance()->write(path, std::move(bytes));
}

// Serves both record types, as each has a squares array in board index order, which loadSquares
// relies on. The coin is copied for stages too, but encodeStage leaves it out of the file.
template <class Squares>
void saveSquares(GameScene& scene, Squares& out)
{
    const tess::rules::Board& board = scene.board();
    for (size_t i = 0; i < out.size(); ++i) {
        const tess::rules::Square& s = board[static_cast<int>(i)];
        out[i] = SavedSquare{s.value, s.life, s.tile, s.gold};
    }
}

template <class Squares>
void loadSquares(GameScene& scene, const Squares& squares)
{
    tess::rules::Board& board = scene.board();
    for (size_t i = 0; i < squares.size(); ++i) {
        tess::rules::Square& s = board[static_cast<int>(i)];
        // Clearing comes first because setBlock keeps the present life of a square whose value is
        // kTile: a saved life of 3 would be lost on a tile that has 1 left.
        s.clearCell();
        if (squares[i].value != tess::rules::kEmpty) s.setBlock(squares[i].value, squares[i].life, squares[i].tile);
        // Set after clearCell, which drops the coin; a coin recorded on an empty square is
        // ignored.
        s.gold = squares[i].gold && squares[i].value != tess::rules::kEmpty;
    }
    scene.refreshBoard();
}

// The scene deals when the tray is empty, so a restored game with no piece left gets its deal.
void finishRestore(GameScene& scene)
{
    scene.setCreateAbleBlockList();
    // A record whose three tray ids are all 0 leaves no piece to play, so a new tray is dealt on
    // the restored board. With even one piece left, the tray stays as saved.
    if (scene.isNeedMoreDPBlock()) scene.createDPBlock(false);
}

} // namespace

std::unique_ptr<GamePart> SuspendStore::create(GameScene&)
{
    if (!isMode(GameScene::kModeStage | GameScene::kModeClassic)) return nullptr;
    return std::make_unique<SuspendStore>();
}

bool SuspendStore::startGame(GameScene& scene)
{
    if (isMode(GameScene::kModeStage)) return loadStageTempData(scene);
    if (isMode(GameScene::kModeClassic)) return loadClassicTempData(scene);
    return false;
}

// Each save is a whole snapshot of the game, so a later one replaces an earlier one with nothing
// to merge.
void SuspendStore::onMoveDone(GameScene& scene)
{
    if (isMode(GameScene::kModeStage)) saveStageTempData(scene);
    else if (isMode(GameScene::kModeClassic)) saveClassicTempData(scene);
}

std::string SuspendStore::tempDataPath(int gameMode)
{
    // The stage bit is tested first, as in readTempData and isUsable, so the path, the expected
    // size and the decoder agree even for a mask with both bits.
    const char* name = (gameMode & GameScene::kModeStage)     ? tess::suspend::kStageFileName
                       : (gameMode & GameScene::kModeClassic) ? tess::suspend::kClassicFileName
                                                              : nullptr;
    if (!name) return {};
    return eng::FileUtils::getInstance()->getWritablePath() + name;
}

// Decoded, not just found: a file that cannot be restored must not lead to the resume question.
bool SuspendStore::hasTempData(int gameMode) { return !tempDataPath(gameMode).empty() && isUsable(gameMode); }

void SuspendStore::removeTempData(int gameMode)
{
    const std::string path = tempDataPath(gameMode);
    if (path.empty()) return;
    // A save still waiting in the writer has to be cancelled before the file goes, or it could be
    // written afterwards and bring the discarded game back.
    eng::BackgroundWriter::getInstance()->cancel(path);
    eng::FileUtils::getInstance()->removeFile(path);
}

// ---------------------------------------------------------------- stage

void SuspendStore::saveStageTempData(GameScene& scene)
{
    if (isTutorial()) return;
    tess::suspend::StageRecord r;
    r.level = PlayerInfo::getInstance()->getLevel();
    r.continueCount = GameManager::getInstance()->getContinueCount();
    for (int slot = 0; slot < 3; ++slot) r.trayIds[static_cast<size_t>(slot)] = scene.getCandidate(slot)->getShapeId();
    r.blockLevel = scene.getBlockLevel();
    const tess::rules::Mission& m = scene.mission();
    r.missionType = m.missionType;
    r.missionTarget = m.missionTarget;
    r.missionProgress = m.missionProgress;
    r.colorTargets = m.colorTargets;
    r.colorProgress = m.colorProgress;
    saveSquares(scene, r.squares);
    writeTempData(GameScene::kModeStage, tess::suspend::encodeStage(r));
}

bool SuspendStore::loadStageTempData(GameScene& scene)
{
    const std::optional<tess::suspend::StageRecord> r = readStage();
    if (!r) return false;
    PlayerInfo::getInstance()->setLevel(r->level);
    GameManager::getInstance()->setContinueCount(r->continueCount);
    for (int slot = 0; slot < 3; ++slot) {
        const int32_t id = r->trayIds[static_cast<size_t>(slot)];
        // Id 0 marks an empty slot. It is not in the shape table, and createBlock gives unknown
        // ids the single cell, so passing it on would put an extra piece in the tray.
        if (id != 0) scene.getCandidate(slot)->createBlock(id);
    }
    scene.loadBlockLevelInfo(r->blockLevel);
    tess::rules::Mission& m = scene.mission();
    m.missionType = r->missionType;
    m.missionTarget = r->missionTarget;
    m.missionProgress = r->missionProgress;
    m.colorTargets = r->colorTargets;
    m.colorProgress = r->colorProgress;
    loadSquares(scene, r->squares);
    // In a score mission missionProgress is the score itself (see Mission::countScore), so the
    // stage file has no score field. For the other kinds the scene's score is not set here.
    if (m.missionType == tess::rules::MISSION_SCORE) scene.setScore(m.missionProgress);
    finishRestore(scene);
    return true;
}

// ---------------------------------------------------------------- classic

void SuspendStore::saveClassicTempData(GameScene& scene)
{
    tess::suspend::ClassicRecord r;
    r.score = scene.getScore();
    r.coinScore = scene.getCoinScore();
    r.earnedCoins = scene.getEarnedCoins();
    for (int slot = 0; slot < 3; ++slot) {
        const Block* piece = scene.getCandidate(slot);
        r.tray[static_cast<size_t>(slot)] = {piece->getShapeId(), piece->isGold()};
    }
    r.blockLevel = scene.getBlockLevel();
    saveSquares(scene, r.squares);
    writeTempData(GameScene::kModeClassic, tess::suspend::encodeClassic(r));
}

bool SuspendStore::loadClassicTempData(GameScene& scene)
{
    // There is no limit by player progress as for stages: decodeClassic alone decides whether the
    // file is accepted.
    const std::optional<tess::suspend::ClassicRecord> r =
        tess::suspend::decodeClassic(readTempData(GameScene::kModeClassic));
    if (!r) return false;
    scene.setScore(r->score);
    scene.setCoinScore(r->coinScore);
    scene.loadClassicInfo(r->score);
    scene.setEarnedCoins(r->earnedCoins);
    for (int slot = 0; slot < 3; ++slot) {
        const tess::suspend::SavedPiece& saved = r->tray[static_cast<size_t>(slot)];
        if (saved.shapeId == 0) continue;
        scene.getCandidate(slot)->createBlock(saved.shapeId);
        // The coin must follow createBlock, which resets it along with the shape.
        scene.getCandidate(slot)->setGold(saved.gold);
    }
    scene.loadBlockLevelInfo(r->blockLevel);
    loadSquares(scene, r->squares);
    finishRestore(scene);
    return true;
}
