/*
 * Saves numbered suspend records and checks them by building them again. A version is expanded
 * into a full record, encoded and written to the file; loading decodes the bytes, takes the
 * version back from one field and compares the whole record with a fresh one. The builders must
 * therefore depend on the number alone. Saving relies on openForSaving having set the directory
 * and the starting version.
 */
#include "tools/crashtest/SuspendTarget.h"

#include <filesystem>
#include <limits>

#include "engine/io/FileUtils.h"
#include "gameplay/GameScene.h"
#include "gameplay/rules/ShapeTable.h"
#include "gameplay/save/SuspendStore.h"
#include "gameplay/suspend/SuspendRecords.h"

namespace {

using namespace tess::suspend;
using tess::rules::ShapeTable;

// Wraps around the id table, so n must not be negative.
int32_t shapeFor(int32_t n) { return ShapeTable::kAllIds[static_cast<size_t>(n) % ShapeTable::kAllIds.size()]; }

// Placed-piece codes (100..899) and lives cycle with the version, so each square tells it apart.
template <class Squares>
void fillSquares(Squares& squares, int32_t n, bool classic)
{
    for (size_t i = 0; i < squares.size(); ++i) {
        const auto k = static_cast<int32_t>(i) + n;
        // With n = 3 and i = 5 the code is 100 + 26 = 126 and k is 8, giving 0, false and false.
        // Stage records keep the last flag false for every square.
        squares[i] =
            SavedSquare{100 + (n * 7 + static_cast<int32_t>(i)) % 800, k % 4, k % 5 == 0, classic && k % 3 == 0};
    }
}

StageRecord stageRecord(int32_t n)
{
    StageRecord r;
    r.level = 1 + n % 999;
    r.continueCount = n % 3;
    r.trayIds = {shapeFor(n), 0, shapeFor(n + 7)};
    r.blockLevel = 1 + n % 10;
    r.missionType = 1;
    r.missionTarget = 100000;
    // Holds the version unreduced, as decode reads it back from here. The wrapping fields could
    // not serve: level is 2 for both n = 1 and n = 1000.
    r.missionProgress = n;
    for (size_t i = 0; i < r.colorTargets.size(); ++i) {
        r.colorTargets[i] = (n + static_cast<int32_t>(i)) % 50;
        r.colorProgress[i] = (n * 3 + static_cast<int32_t>(i)) % 50;
    }
    fillSquares(r.squares, n, false);
    return r;
}

ClassicRecord classicRecord(int32_t n)
{
    ClassicRecord r;
    // The classic counterpart of missionProgress: the field that carries the version unreduced.
    r.score = n;
    r.coinScore = n % 1000;
    r.earnedCoins = n % 77;
    r.tray = {SavedPiece{shapeFor(n), n % 2 == 0}, SavedPiece{0, false}, SavedPiece{shapeFor(n + 5), n % 3 == 0}};
    r.blockLevel = 1 + n % 10;
    fillSquares(r.squares, n, true);
    return r;
}

SaveTarget::Loaded whole(int32_t n) { return {SaveTarget::State::Whole, n, {}}; }
SaveTarget::Loaded damaged(const char* why) { return {SaveTarget::State::Damaged, 0, why}; }

} // namespace

std::string SuspendTarget::fileName() const { return _kind == Kind::Stage ? kStageFileName : kClassicFileName; }

// Also points the shared FileUtils at dir, on each call.
std::string SuspendTarget::path(const std::string& dir) const
{
    eng::FileUtils::getInstance()->setWritablePath(dir);
    return SuspendStore::tempDataPath(_kind == Kind::Stage ? GameScene::kModeStage : GameScene::kModeClassic);
}

std::string SuspendTarget::encode(std::int64_t version) const
{
    // The records count in 32 bits. Past that the result is empty, which saveNext treats as a
    // failed save.
    if (version > std::numeric_limits<int32_t>::max()) return {};
    const auto n = static_cast<int32_t>(version);
    return _kind == Kind::Stage ? encodeStage(stageRecord(n)) : encodeClassic(classicRecord(n));
}

SaveTarget::Loaded SuspendTarget::decode(const std::string& bytes) const
{
    if (_kind == Kind::Stage) {
        const std::optional<StageRecord> r = decodeStage(bytes);
        if (!r) return damaged("does not decode");
        // Decoding alone is not enough: a record mixing two versions could decode, but would
        // differ from the one rebuilt from its number.
        return *r == stageRecord(r->missionProgress) ? whole(r->missionProgress) : damaged("a record never written");
    }
    const std::optional<ClassicRecord> r = decodeClassic(bytes);
    if (!r) return damaged("does not decode");
    return *r == classicRecord(r->score) ? whole(r->score) : damaged("a record never written");
}

std::int64_t SuspendTarget::openForSaving(const std::string& dir)
{
    _dir = dir;
    const Loaded now = load(dir);
    // A missing or damaged file restarts the count at 0.
    _version = now.state == State::Whole ? now.version : 0;
    return _version;
}

std::int64_t SuspendTarget::saveNext()
{
    const std::string bytes = encode(_version + 1);
    // The version moves only after a successful write, so a failure returns the old number and the
    // next call tries the same one again.
    if (!bytes.empty() && eng::FileUtils::getInstance()->writeFileAtomically(path(_dir), bytes)) ++_version;
    return _version;
}

SaveTarget::Loaded SuspendTarget::load(const std::string& dir)
{
    const std::string file = path(dir);
    // Tested before reading, so that a file not yet saved counts as missing and not as damaged.
    if (!std::filesystem::exists(file)) return {};
    return decode(eng::FileUtils::getInstance()->getDataFromFile(file));
}
