/*
 * Turns stage and classic records into bytes and back. The encoders write a header and then the
 * fields through Writer; the decoders locate the body with bodyStart, read the same fields in the
 * same order through Reader and return a record only if every check passes. The bytes carry no
 * field names or lengths, so a change of order or width has to be made in the encoder, the decoder
 * and the body size together.
 */
#include "gameplay/suspend/SuspendRecords.h"
#include "gameplay/rules/Mission.h"
#include "gameplay/rules/ShapeTable.h"
#include "gameplay/rules/Square.h"

namespace tess::suspend {

namespace {

// kVersionHeaderSize has to cover these four characters and the four bytes of the version after
// them.
constexpr std::string_view kMagic = "TSUS";

class Writer {
public:
    void header()
    {
        _out.append(kMagic);
        i32(kRecordVersion);
    }
    // Lowest byte first, whatever the byte order of the machine: 2100 (0x834) is written as 34 08
    // 00 00 in hex. The unsigned copy keeps the shifts plain for negative values.
    void i32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) _out.push_back(static_cast<char>((u >> shift) & 0xFF));
    }
    void flag(bool b) { _out.push_back(b ? 1 : 0); }
    std::string take() { return std::move(_out); }

private:
    std::string _out;
};

// Does no bounds checks of its own: bodyStart must have matched the exact length before a body is
// read, and the decoder must consume no more than that body.
class Reader {
public:
    explicit Reader(std::string_view in, size_t start) : _in(in), _pos(start) {}
    int32_t i32()
    {
        uint32_t u = 0;
        // The step through uint8_t matters where char is signed: byte 0x83 would otherwise widen
        // to 0xFFFFFF83 and overwrite the higher bytes of the result.
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(static_cast<uint8_t>(_in[_pos++])) << (8 * k);
        return static_cast<int32_t>(u);
    }
    bool flag() { return _in[_pos++] != 0; }

private:
    std::string_view _in;
    size_t _pos;
};

// Where the body starts: after the header of a known version, or at 0 in a first file (the body
// alone); nothing for any other length or an unknown version.
std::optional<size_t> bodyStart(std::string_view bytes, size_t bodySize)
{
    // A file of exactly the body's length is taken as headerless without looking at its contents;
    // the field checks in the decoder still apply.
    if (bytes.size() == bodySize) return 0;
    if (bytes.size() != kVersionHeaderSize + bodySize || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    // The version sits right after the magic. The length test above guarantees that its four bytes
    // exist.
    if (Reader(bytes, kMagic.size()).i32() != kRecordVersion) return std::nullopt;
    return kVersionHeaderSize;
}

// What a square of a running game can hold: empty, a level colour, a placed piece cell, a stone,
// a fixed block or a tile.
bool isContentCode(int32_t v)
{
    // Square::colour divides by 100, so 100 to 899 gives colours 1 to 8, one for each entry of the
    // mission's colour targets.
    return v == rules::kEmpty || (v >= 100 && v <= 899) || v == rules::kStone || v == rules::kFixedBlock ||
           v == rules::kTile;
}

// Unknown ids must be caught here, since ShapeTable::get would quietly turn them into the single
// cell.
bool isTraySlot(int32_t id) { return id == 0 || rules::ShapeTable::contains(id); }

bool inRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

template <class Squares>
bool squaresValid(const Squares& squares)
{
    // Value and life are checked separately, so an empty square with life 3 passes; loadSquares
    // then leaves it cleared.
    for (const SavedSquare& s : squares)
        if (!isContentCode(s.value) || !inRange(s.life, 0, kMaxLife)) return false;
    return true;
}

bool isMissionType(int32_t type)
{
    using namespace rules;
    // The kinds are single bits, compared for equality so that 0 or a combination such as 3 is
    // refused.
    return type == MISSION_SCORE || type == MISSION_STONE || type == MISSION_TILE || type == MISSION_COLOR;
}

// Progress may run past a target, and colour progress is only ever compared with its target.
bool stageFieldsValid(const StageRecord& r)
{
    if (!inRange(r.level, 1, kMaxStage) || !inRange(r.continueCount, 0, kMaxContinues) || r.blockLevel < 0)
        return false;
    if (!isMissionType(r.missionType) || r.missionTarget < 0 || r.missionProgress < 0) return false;
    for (int32_t t : r.colorTargets)
        if (t < 0) return false;
    return true;
}

bool classicFieldsValid(const ClassicRecord& r)
{
    // Earned coins may not exceed the score: at score 50, 50 coins pass and 51 do not.
    return r.score >= 0 && r.coinScore >= 0 && inRange(r.earnedCoins, 0, r.score) && r.blockLevel >= 0;
}

} // namespace

std::string encodeStage(const StageRecord& r)
{
    Writer w;
    w.header();
    w.i32(r.level);
    w.i32(r.continueCount);
    for (int32_t id : r.trayIds) w.i32(id);
    w.i32(r.blockLevel);
    w.i32(r.missionType);
    w.i32(r.missionTarget);
    w.i32(r.missionProgress);
    for (int32_t t : r.colorTargets) w.i32(t);
    for (int32_t p : r.colorProgress) w.i32(p);
    // A stage square takes 9 bytes, two numbers and the tile flag; a classic square takes a tenth
    // for its coin.
    for (const SavedSquare& s : r.squares) {
        w.i32(s.value);
        w.i32(s.life);
        w.flag(s.tile);
    }
    return w.take();
}

std::string encodeClassic(const ClassicRecord& r)
{
    Writer w;
    w.header();
    w.i32(r.score);
    w.i32(r.coinScore);
    w.i32(r.earnedCoins);
    for (const SavedPiece& p : r.tray) {
        w.i32(p.shapeId);
        w.flag(p.gold);
    }
    w.i32(r.blockLevel);
    for (const SavedSquare& s : r.squares) {
        w.i32(s.value);
        w.i32(s.life);
        w.flag(s.tile);
        w.flag(s.gold);
    }
    return w.take();
}

std::optional<StageRecord> decodeStage(std::string_view bytes)
{
    const std::optional<size_t> start = bodyStart(bytes, kStageBodySize);
    if (!start) return std::nullopt;
    Reader in(bytes, *start);
    StageRecord r;
    r.level = in.i32();
    r.continueCount = in.i32();
    for (int32_t& id : r.trayIds) id = in.i32();
    r.blockLevel = in.i32();
    r.missionType = in.i32();
    r.missionTarget = in.i32();
    r.missionProgress = in.i32();
    for (int32_t& t : r.colorTargets) t = in.i32();
    for (int32_t& p : r.colorProgress) p = in.i32();
    for (SavedSquare& s : r.squares) {
        s.value = in.i32();
        s.life = in.i32();
        s.tile = in.flag();
    }
    // The checks run on a local record after all the reading, so the caller gets a full record or
    // nothing.
    for (int32_t id : r.trayIds)
        if (!isTraySlot(id)) return std::nullopt;
    if (!squaresValid(r.squares) || !stageFieldsValid(r)) return std::nullopt;
    return r;
}

std::optional<ClassicRecord> decodeClassic(std::string_view bytes)
{
    const std::optional<size_t> start = bodyStart(bytes, kClassicBodySize);
    if (!start) return std::nullopt;
    Reader in(bytes, *start);
    ClassicRecord r;
    r.score = in.i32();
    r.coinScore = in.i32();
    r.earnedCoins = in.i32();
    for (SavedPiece& p : r.tray) {
        p.shapeId = in.i32();
        p.gold = in.flag();
    }
    r.blockLevel = in.i32();
    for (SavedSquare& s : r.squares) {
        s.value = in.i32();
        s.life = in.i32();
        s.tile = in.flag();
        s.gold = in.flag();
    }
    // Only the id is checked: a coin on an empty slot passes, and loadClassicTempData skips that
    // slot together with its coin.
    for (const SavedPiece& p : r.tray)
        if (!isTraySlot(p.shapeId)) return std::nullopt;
    if (!squaresValid(r.squares) || !classicFieldsValid(r)) return std::nullopt;
    return r;
}

} // namespace tess::suspend
