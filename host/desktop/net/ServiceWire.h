#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The messages between a player and the game service (subjects: ServiceSubjects.h). All numbers
// are big-endian; ids are 32 lower-case hex digits (PeerId); names are UTF-8 of at most 32 bytes.
//
// Ticket, request on PREFIX.svc.PLAYER.ticket; the reply is one byte, 1 accepted, 0 refused:
//   u8 version (1) | u32 search number | 32 bytes public key (Ed25519; PLAYER is its id)
//   | 16 bytes player info | u8 name length | name
// Cancel, request on PREFIX.svc.PLAYER.cancel, reply as above: u8 version | u32 search number
// Records, on PREFIX.svc.PLAYER.rec.MATCH: a WireRecord sealed with the player's key (RecordSeal).
// Notices, the service to a player on PREFIX.to.PLAYER: u8 version | u8 type | 32 bytes match id, then
//   1 matched: u32 search number | u8 first (1: this player moves first) | 32 bytes opponent's key
//              | 16 bytes opponent's info | u8 name length | opponent's name
//   2 record:  the opponent's sealed record, unchanged
//   3 clock:   u8 state (0 before the start, 1 running, 2 held) | u32 tenths of a second left
//              | u8 1 when the opponent has been silent past the blip time
//   4 result:  u8 outcome (0 draw, 1 this player won, 2 lost)
//              | u8 reason (1 a life at 0, 2 time, 3 a leave, 4 silence, 5 conceded)
// A message of another version, type or length is dropped.
inline constexpr std::uint8_t kServiceWireVersion = 1;

struct Ticket {
    std::uint32_t search = 0;
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> info;
    std::string name;

    std::vector<std::uint8_t> encode() const;
    static std::optional<Ticket> decode(const std::vector<std::uint8_t>& bytes);
};

std::vector<std::uint8_t> encodeCancel(std::uint32_t search);
std::optional<std::uint32_t> decodeCancel(const std::vector<std::uint8_t>& bytes);

struct ServiceNotice {
    enum class Type : std::uint8_t { Matched = 1, Record = 2, Clock = 3, Result = 4 };
    enum class ClockState : std::uint8_t { Before = 0, Running = 1, Held = 2 };
    enum class Outcome : std::uint8_t { Draw = 0, Won = 1, Lost = 2 };
    enum class Reason : std::uint8_t { Life = 1, Time = 2, Leave = 3, Silence = 4, Conceded = 5 };

    Type type = Type::Clock;
    std::string match;
    // Matched
    std::uint32_t search = 0;
    bool first = false;
    std::vector<std::uint8_t> opponentKey, opponentInfo;
    std::string opponentName;
    // Record
    std::vector<std::uint8_t> record;
    // Clock
    ClockState clock = ClockState::Before;
    std::uint32_t tenthsLeft = 0;
    bool opponentSilent = false;
    // Result
    Outcome outcome = Outcome::Draw;
    Reason reason = Reason::Time;

    std::vector<std::uint8_t> encode() const;
    static std::optional<ServiceNotice> decode(const std::vector<std::uint8_t>& bytes);
};
