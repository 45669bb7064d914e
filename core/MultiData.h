#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// MULTI_DATA: one opponent message of versus play, a type byte and four value bytes kept as
// received (a big-endian signed 32-bit number). Plain value; the wire form is 5 bytes.
struct MULTI_DATA {
    static constexpr std::size_t kWireSize = 5;
    // The one record a versus game acts on: points of an attack on the receiver's life.
    static constexpr int kAttackType = 3;

    int type = 0;
    std::array<std::uint8_t, 4> value{};

    static MULTI_DATA make(int type, std::int32_t number);
    // Fewer than 5 bytes is not a message; bytes after the fifth are ignored.
    static std::optional<MULTI_DATA> fromBytes(const std::uint8_t* bytes, std::size_t length);

    std::int32_t getValue() const;
    // An attack of at least one point; anything else can change nothing on arrival.
    bool isAttack() const { return type == kAttackType && getValue() > 0; }
    std::array<std::uint8_t, kWireSize> toBytes() const;
};

inline MULTI_DATA MULTI_DATA::make(int type, std::int32_t number)
{
    const auto bits = static_cast<std::uint32_t>(number);
    MULTI_DATA data;
    data.type = type;
    data.value = {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                  static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
    return data;
}

inline std::optional<MULTI_DATA> MULTI_DATA::fromBytes(const std::uint8_t* bytes, std::size_t length)
{
    if (bytes == nullptr || length < kWireSize) {
        return std::nullopt;
    }
    MULTI_DATA data;
    data.type = bytes[0];
    data.value = {bytes[1], bytes[2], bytes[3], bytes[4]};
    return data;
}

inline std::int32_t MULTI_DATA::getValue() const
{
    const std::uint32_t bits = (std::uint32_t{value[0]} << 24) | (std::uint32_t{value[1]} << 16) |
                               (std::uint32_t{value[2]} << 8) | std::uint32_t{value[3]};
    return static_cast<std::int32_t>(bits);
}

inline std::array<std::uint8_t, MULTI_DATA::kWireSize> MULTI_DATA::toBytes() const
{
    return {static_cast<std::uint8_t>(type), value[0], value[1], value[2], value[3]};
}
