/*
 * Turns match records into bytes and back, and trims player info and names to their wire sizes.
 * decode() checks in layers: length, version, kind, sequence number, then the payload by kind; the
 * first failure ends it with a reason. encode() checks nothing, so a badly built record is caught
 * only when it is decoded.
 */
#include "host/desktop/net/WireRecord.h"
#include "engine/base/Utf8.h"
#include "host/desktop/net/ByteCodec.h"

namespace {

constexpr std::uint8_t kAttackType = 3;
constexpr std::size_t kAttackSize = 5;

// "" when the payload fits the kind.
std::string checkPayload(WireRecord::Kind kind, const std::vector<std::uint8_t>& p)
{
    switch (kind) {
    case WireRecord::Ready:
    case WireRecord::Win:
    case WireRecord::Lose:
    case WireRecord::Leave: return p.empty() ? "" : "unexpected payload";
    case WireRecord::Beat: return p.size() == WireRecord::kBeatSize ? "" : "heartbeat without its number";
    case WireRecord::Data:
        // The size is tested before p[0] is read, so an empty payload is refused without being
        // indexed.
        if (p.size() != kAttackSize) return "attack record of " + std::to_string(p.size()) + " bytes";
        return p[0] == kAttackType ? "" : "attack record of type " + std::to_string(p[0]);
    case WireRecord::Rematch:
    case WireRecord::Info: return p.size() == WireRecord::kInfoSize ? "" : "player info of wrong size";
    }
    return "unknown kind";
}

// Guards the cast to Kind in decode(). A new kind must be added here and in checkPayload(), or its
// records are refused.
bool isKnownKind(std::uint8_t k)
{
    switch (k) {
    case WireRecord::Ready:
    case WireRecord::Data:
    case WireRecord::Rematch:
    case WireRecord::Win:
    case WireRecord::Lose:
    case WireRecord::Info:
    case WireRecord::Leave:
    case WireRecord::Beat: return true;
    default: return false;
    }
}

} // namespace

std::optional<WireRecord::Kind> WireRecord::fromBridgeCode(int code)
{
    switch (code) {
    case Ready:
    case Data:
    case Rematch:
    case Win:
    case Lose:
    case Info:
    // Beat is left out on purpose of the cases: code 102 from the game gives null, so a heartbeat
    // cannot be made from a bridge code.
    case Leave: return static_cast<Kind>(code);
    default: return std::nullopt;
    }
}

std::uint32_t WireRecord::beatNumber() const
{
    // The fields are public, so the payload size is checked again here before four bytes are read.
    if (kind != Beat || payload.size() != kBeatSize) return 0;
    return ByteReader(payload.data(), payload.size()).u32();
}

std::vector<std::uint8_t> WireRecord::encode() const
{
    return ByteWriter().u8(kVersion).u8(kind).u32(seq).u32(ack).raw(payload).take();
}

std::optional<WireRecord> WireRecord::decode(const std::uint8_t* bytes, std::size_t length, std::string& error)
{
    if (bytes == nullptr || length < kHeaderSize) {
        error = "record of " + std::to_string(length) + " bytes";
        return std::nullopt;
    }
    if (bytes[0] != kVersion) {
        error = "record version " + std::to_string(bytes[0]);
        return std::nullopt;
    }
    if (!isKnownKind(bytes[1])) {
        error = "unknown code " + std::to_string(bytes[1]);
        return std::nullopt;
    }
    ByteReader in(bytes + 2, length - 2);
    WireRecord r;
    r.kind = static_cast<Kind>(bytes[1]);
    r.seq = in.u32();
    r.ack = in.u32();
    r.payload = in.rest();
    // Sequenced kinds need a nonzero number and heartbeats need zero. Data with seq 0 compares
    // true with true and is refused, as is Beat with seq 5, false with false; Data with seq 1
    // passes.
    if ((r.seq == 0) == isSequenced(r.kind)) {
        error = "sequence number " + std::to_string(r.seq) + " for code " + std::to_string(r.kind);
        return std::nullopt;
    }
    error = checkPayload(r.kind, r.payload);
    if (!error.empty()) return std::nullopt;
    return r;
}

std::vector<std::uint8_t> fitPlayerInfo(const std::vector<std::uint8_t>& info)
{
    // The copy stops at the shorter length, then resize pads: 20 bytes keep the first 16, and 10
    // bytes gain six zeros.
    std::vector<std::uint8_t> out(
        info.begin(), info.begin() + static_cast<std::ptrdiff_t>(std::min(info.size(), WireRecord::kInfoSize)));
    out.resize(WireRecord::kInfoSize, 0);
    return out;
}

std::string fitPlayerName(const std::string& name)
{
    std::string clean;
    for (char32_t cp : eng::decodeUtf8(name)) {
        if (cp < 0x20 || cp == 0x7F) continue;
        std::string piece;
        eng::appendUtf8(piece, cp);
        // Whole characters are measured, so none is split: with 31 bytes held, a two-byte
        // character would make 33 and ends the name. Stopping, not skipping, keeps a shorter later
        // character from closing the gap.
        if (clean.size() + piece.size() > WireRecord::kMaxName) break;
        clean += piece;
    }
    return clean;
}
