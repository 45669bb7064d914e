/*
 * Converts between bytes and letters through a small bit buffer: encode takes in eight bits and
 * gives out five, decode the reverse. Spent bits stay in the buffer's upper part, where the masks
 * ignore them.
 */
#include "Base32.h"

namespace identity::base32 {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    // The digits follow the 26 letters, so '2' is 26 and '7' is 31.
    if (c >= '2' && c <= '7') return c - '2' + 26;
    return -1;
}
} // namespace

std::string encode(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    unsigned buffer = 0;
    int bits = 0;
    for (const std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text += kAlphabet[(buffer >> bits) & 31U];
        }
    }
    // The last bits are padded with zeros on the right: the byte 0xFF gives 31, then 111 becomes
    // 11100, so the text is "74".
    if (bits > 0) text += kAlphabet[(buffer << (5 - bits)) & 31U];
    return text;
}

// "74" decodes to 0xFF with two zero bits left over. "75" leaves 01 and "7" leaves five unused
// bits, so both are refused; empty text gives an empty vector.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = valueOf(c);
        if (v < 0) return std::nullopt;
        buffer = (buffer << 5) | static_cast<unsigned>(v);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFFU));
        }
    }
    // A canonical text ends on fewer than a byte of zero bits.
    if (bits >= 5 || (buffer & ((1U << bits) - 1U)) != 0) return std::nullopt;
    return bytes;
}

} // namespace identity::base32
