/*
 * Turns tickets, cancels and service notices into bytes and back. Each encode writes its fields in
 * the order the matching decode reads them, so both must change together. Encoding trims names and
 * player info to fit, while decoding repairs nothing and returns null for the whole message. The
 * reads are not checked one by one: the length is judged by in.done() after the last of them.
 */
#include "host/desktop/net/ServiceWire.h"
#include "host/desktop/net/ByteCodec.h"
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/WireRecord.h"

namespace {

using Notice = ServiceNotice;

// A name passes only if fitting would leave it unchanged, which holds for the names encode writes.
bool cleanName(const std::string& name) { return name.size() <= WireRecord::kMaxName && fitPlayerName(name) == name; }

// Must cover the values of ServiceNotice::Type: a type added there but not here is dropped by
// decode.
bool knownType(std::uint8_t t) { return t >= 1 && t <= 4; }

} // namespace

std::vector<std::uint8_t> Ticket::encode() const
{
    // The key goes out as given and without a length, so it must already be
    // PeerKey::kPublicKeySize bytes, or the fields after it shift.
    return ByteWriter()
        .u8(kServiceWireVersion)
        .u32(search)
        .raw(key)
        .raw(fitPlayerInfo(info))
        .shortText(fitPlayerName(name))
        .take();
}

std::optional<Ticket> Ticket::decode(const std::vector<std::uint8_t>& bytes)
{
    ByteReader in(bytes);
    if (in.u8() != kServiceWireVersion) return std::nullopt;
    Ticket t;
    t.search = in.u32();
    t.key = in.raw(PeerKey::kPublicKeySize);
    t.info = in.raw(WireRecord::kInfoSize);
    t.name = in.shortText();
    if (!in.done() || !cleanName(t.name)) return std::nullopt;
    return t;
}

std::vector<std::uint8_t> encodeCancel(std::uint32_t search)
{
    return ByteWriter().u8(kServiceWireVersion).u32(search).take();
}

std::optional<std::uint32_t> decodeCancel(const std::vector<std::uint8_t>& bytes)
{
    ByteReader in(bytes);
    if (in.u8() != kServiceWireVersion) return std::nullopt;
    const std::uint32_t search = in.u32();
    if (!in.done()) return std::nullopt;
    return search;
}

std::vector<std::uint8_t> ServiceNotice::encode() const
{
    ByteWriter out;
    // The match id has no length byte either; decode takes exactly kPeerIdLength characters.
    out.u8(kServiceWireVersion).u8(static_cast<std::uint8_t>(type)).text(match);
    switch (type) {
    case Type::Matched:
        out.u32(search)
            .u8(first ? 1 : 0)
            .raw(opponentKey)
            .raw(fitPlayerInfo(opponentInfo))
            .shortText(fitPlayerName(opponentName));
        break;
    case Type::Record: out.raw(record); break;
    case Type::Clock: out.u8(static_cast<std::uint8_t>(clock)).u32(tenthsLeft).u8(opponentSilent ? 1 : 0); break;
    case Type::Result: out.u8(static_cast<std::uint8_t>(outcome)).u8(static_cast<std::uint8_t>(reason)); break;
    }
    return out.take();
}

std::optional<ServiceNotice> ServiceNotice::decode(const std::vector<std::uint8_t>& bytes)
{
    ByteReader in(bytes);
    if (in.u8() != kServiceWireVersion) return std::nullopt;
    const std::uint8_t type = in.u8();
    if (!knownType(type)) return std::nullopt;
    Notice n;
    n.type = static_cast<Type>(type);
    n.match = in.text(kPeerIdLength);
    if (!isPeerId(n.match)) return std::nullopt;
    switch (n.type) {
    case Type::Matched: {
        n.search = in.u32();
        // Kept as a byte so that a value such as 2 can be refused below instead of passing for
        // false.
        const std::uint8_t first = in.u8();
        n.first = first == 1;
        n.opponentKey = in.raw(PeerKey::kPublicKeySize);
        n.opponentInfo = in.raw(WireRecord::kInfoSize);
        n.opponentName = in.shortText();
        if (first > 1 || !cleanName(n.opponentName)) return std::nullopt;
        break;
    }
    case Type::Record:
        // Takes all remaining bytes without looking inside; VersusSession::onRecord splits the
        // seal and checks the signature.
        n.record = in.rest();
        if (n.record.empty()) return std::nullopt;
        break;
    case Type::Clock: {
        const std::uint8_t state = in.u8();
        n.tenthsLeft = in.u32();
        const std::uint8_t silent = in.u8();
        // The ranges are tested before the casts, so no value without an enumerator reaches the
        // notice.
        if (state > 2 || silent > 1) return std::nullopt;
        n.clock = static_cast<ClockState>(state);
        n.opponentSilent = silent == 1;
        break;
    }
    case Type::Result: {
        // The declarators run left to right, so outcome is read first, as encode wrote it.
        const std::uint8_t outcome = in.u8(), reason = in.u8();
        if (outcome > 2 || reason < 1 || reason > 5) return std::nullopt;
        n.outcome = static_cast<Outcome>(outcome);
        n.reason = static_cast<Reason>(reason);
        break;
    }
    }
    if (!in.done()) return std::nullopt;
    return n;
}
