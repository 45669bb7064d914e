#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// WireRecord: one message between the two clients of a match: version, kind, the sender's
// sequence number (0 for unsequenced kinds), the last sequence number it has received, and the
// kind's payload; it travels sealed with the sender's signature (RecordSeal), through the game
// service, which reads it too. The relayed kinds carry the game's bridge codes and bytes
// unchanged; the heartbeat is the clients' own. A plain value; decode() rejects anything whose
// length or kind is not exactly right.
// Bytes: u8 version (3) | u8 kind | u32 seq | u32 ack | payload (big-endian).
struct WireRecord {
    enum Kind : std::uint8_t {
        Ready = 2,   // MSG_MULTI_READY
        Data = 3,    // MSG_MULTI_DATA, the 5-byte attack record
        Rematch = 5, // MSG_MULTI_REMATCH, player info
        Win = 6,     // MSG_MULTI_WIN
        Lose = 7,    // MSG_MULTI_LOSE
        Info = 31,   // MSG_MULTI_INFO, player info
        Leave = 37,  // MSG_MULTI_LEAVE
        Beat = 102,  // presence, with the acknowledgement and its own number
    };

    static constexpr std::uint8_t kVersion = 3;
    static constexpr std::size_t kHeaderSize = 10;
    static constexpr std::size_t kInfoSize = 16;
    static constexpr std::size_t kMaxName = 32;
    static constexpr std::size_t kBeatSize = 4; // a heartbeat's payload: its number, from 1

    Kind kind = Beat;
    std::uint32_t seq = 0;
    std::uint32_t ack = 0;
    std::vector<std::uint8_t> payload;

    // Relayed kinds are numbered and resent until acknowledged; the others are not.
    static bool isSequenced(Kind kind) { return kind != Beat; }
    // A relayed kind from the game's bridge code; null for a code that is not relayed.
    static std::optional<Kind> fromBridgeCode(int code);
    // A heartbeat's number (signed with it, so a replayed one is known); 0 for anything else.
    std::uint32_t beatNumber() const;

    std::vector<std::uint8_t> encode() const;
    // Null, with the reason in error, for a record that is not well formed.
    static std::optional<WireRecord> decode(const std::uint8_t* bytes, std::size_t length, std::string& error);
};

// The game's 16-byte player info, cut or zero-padded to its size.
std::vector<std::uint8_t> fitPlayerInfo(const std::vector<std::uint8_t>& info);
// A name fit to send: valid UTF-8 without control characters, at most kMaxName bytes.
std::string fitPlayerName(const std::string& name);
