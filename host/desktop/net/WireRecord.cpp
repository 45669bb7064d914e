/*
 * Turns records into bytes and back, and checks them on the way in. A record is a version byte, a
 * kind byte, the sequence number and the acknowledgement as four bytes each, and then the payload.
 * encode() writes what it is given, while decode() refuses a wrong version, kind, sequence number
 * or payload. The greeting accessors rely on those checks and read at offsets without testing them
 * again. The two fit functions bring a player's info and name into a form the checks accept.
 */
#include "host/desktop/net/WireRecord.h"
#include "core/bridge/Utf8.h"
#include "engine/base/Utf8.h"

namespace {

// A Data payload is exactly five bytes and starts with this type, as in 3 0 0 0 9.
constexpr std::uint8_t kAttackType = 3;
constexpr std::size_t kAttackSize = 5;

// Highest byte first, whatever the machine's own order: 258 becomes 0 0 1 2.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t getU32(const std::uint8_t* p)
{
    // Each byte is widened before its shift; as a plain int, a first byte of 128 or more would run
    // into the sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The limit counts bytes, not characters, and an empty name passes.
bool isCleanName(const std::string& name)
{
    if (name.size() > WireRecord::kMaxName || toValidUtf8(name) != name) return false;
    // Unsigned matters: as signed chars, the bytes of multi-byte characters would be negative and
    // count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// "" when the payload fits the kind.
std::string checkPayload(WireRecord::Kind kind, const std::vector<std::uint8_t>& p)
{
    switch (kind) {
    case WireRecord::Ready:
    case WireRecord::Win:
    case WireRecord::Lose:
    case WireRecord::Leave:
    case WireRecord::Beat: return p.empty() ? "" : "unexpected payload";
    case WireRecord::Data:
        if (p.size() != kAttackSize) return "attack record of " + std::to_string(p.size()) + " bytes";
        return p[0] == kAttackType ? "" : "attack record of type " + std::to_string(p[0]);
    case WireRecord::Rematch:
    case WireRecord::Info: return p.size() == WireRecord::kInfoSize ? "" : "player info of wrong size";
    case WireRecord::Hello:
    case WireRecord::Welcome: {
        // Makes sure the name's length byte exists before it is read on the next line.
        if (p.size() < WireRecord::kInfoSize + 1) return "greeting too short";
        const std::size_t nameLength = p[WireRecord::kInfoSize];
        const std::size_t peer = kind == WireRecord::Welcome ? kPeerIdLength : 0;
        // The exact match keeps the accessors inside the payload. With a name of 4 bytes, a Hello
        // has kInfoSize + 5 + kKeySize bytes and a Welcome kPeerIdLength more.
        if (p.size() != WireRecord::kInfoSize + 1 + nameLength + WireRecord::kKeySize + peer)
            return "greeting of wrong size";
        const auto nameStart = p.begin() + static_cast<std::ptrdiff_t>(WireRecord::kInfoSize + 1);
        const std::string name(nameStart, nameStart + static_cast<std::ptrdiff_t>(nameLength));
        if (!isCleanName(name)) return "unusable name";
        // A Hello has no peer at its end, so the string is empty there and the peer == 0 test lets
        // it pass.
        return isPeerId(std::string(p.end() - static_cast<std::ptrdiff_t>(peer), p.end())) || peer == 0
                   ? ""
                   : "greeting names no player";
    }
    }
    return "unknown kind";
}

// Checked before a received byte is cast to Kind. A new kind needs a case here and in
// checkPayload().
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
    case WireRecord::Hello:
    case WireRecord::Welcome:
    case WireRecord::Beat: return true;
    default: return false;
    }
}

} // namespace

// Hello, Welcome and Beat belong to the session itself and are left out, so the game cannot send
// them.
std::optional<WireRecord::Kind> WireRecord::fromBridgeCode(int code)
{
    switch (code) {
    case Ready:
    case Data:
    case Rematch:
    case Win:
    case Lose:
    case Info:
    case Leave: return static_cast<Kind>(code);
    default: return std::nullopt;
    }
}

std::vector<std::uint8_t> WireRecord::encode() const
{
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + payload.size());
    out.push_back(kVersion);
    out.push_back(kind);
    putU32(out, seq);
    putU32(out, ack);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// On failure error holds the reason; on success it is left empty, whatever it held before.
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
    WireRecord r;
    r.kind = static_cast<Kind>(bytes[1]);
    r.seq = getU32(bytes + 2);
    r.ack = getU32(bytes + 6);
    r.payload.assign(bytes + kHeaderSize, bytes + length);
    // Refuses both mismatches: a sequenced kind with number 0 (true == true) and an unsequenced
    // kind with, say, number 5 (false == false).
    if ((r.seq == 0) == isSequenced(r.kind)) {
        error = "sequence number " + std::to_string(r.seq) + " for code " + std::to_string(r.kind);
        return std::nullopt;
    }
    error = checkPayload(r.kind, r.payload);
    if (!error.empty()) return std::nullopt;
    return r;
}

// Builds the payload that checkPayload() expects: info, name length, name, key and, for a Welcome,
// the accepted player's id. The key is added as it is, so a wrong size only shows up when the
// record is decoded.
std::vector<std::uint8_t> WireRecord::greeting(const std::vector<std::uint8_t>& info, const std::string& name,
                                               const std::vector<std::uint8_t>& key, const std::string& accepted)
{
    std::vector<std::uint8_t> out = fitPlayerInfo(info);
    const std::string clean = fitPlayerName(name);
    out.push_back(static_cast<std::uint8_t>(clean.size()));
    out.insert(out.end(), clean.begin(), clean.end());
    out.insert(out.end(), key.begin(), key.end());
    out.insert(out.end(), accepted.begin(), accepted.end());
    return out;
}

std::vector<std::uint8_t> WireRecord::greetingInfo() const
{
    return {payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(kInfoSize)};
}

std::string WireRecord::greetingName() const
{
    const auto start = payload.begin() + static_cast<std::ptrdiff_t>(kInfoSize) + 1;
    return {start, start + payload[kInfoSize]};
}

// The key's place depends on the name: after a name of 4 bytes it starts at kInfoSize + 5.
std::vector<std::uint8_t> WireRecord::greetingKey() const
{
    const auto start = payload.begin() + static_cast<std::ptrdiff_t>(kInfoSize) + 1 + payload[kInfoSize];
    return {start, start + static_cast<std::ptrdiff_t>(kKeySize)};
}

// For a Welcome only, counted from the end; in a Hello the last bytes belong to the key.
std::string WireRecord::acceptedPeer() const
{
    return {payload.end() - static_cast<std::ptrdiff_t>(kPeerIdLength), payload.end()};
}

std::vector<std::uint8_t> fitPlayerInfo(const std::vector<std::uint8_t>& info)
{
    std::vector<std::uint8_t> out(
        info.begin(), info.begin() + static_cast<std::ptrdiff_t>(std::min(info.size(), WireRecord::kInfoSize)));
    // Short info is filled up with zeros and long info was cut above, because decode() accepts
    // only the exact size.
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
        // Stops at a whole character, so the name stays valid UTF-8: with 2 bytes left, a 3-byte
        // character ends it. Stopping, not skipping, keeps a shorter character further on from
        // closing the gap.
        if (clean.size() + piece.size() > WireRecord::kMaxName) break;
        clean += piece;
    }
    return clean;
}
