/*
 * Makes and checks ids of two hex digits per byte, high half first, so 0xA7 becomes "a7".
 */
#include "host/desktop/net/PeerId.h"
#include <random>

namespace {
constexpr char kDigits[] = "0123456789abcdef";
} // namespace

std::string makePeerId()
{
    // One device per thread, so callers need no lock. Each draw fills one byte with its low 8
    // bits.
    static thread_local std::random_device device;
    std::uint8_t bytes[kPeerIdLength / 2];
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(device());
    return peerIdOf(bytes);
}

std::string peerIdOf(const std::uint8_t* bytes)
{
    std::string id;
    id.reserve(kPeerIdLength);
    for (std::size_t i = 0; i < kPeerIdLength / 2; ++i) {
        id += kDigits[bytes[i] >> 4];
        id += kDigits[bytes[i] & 0xF];
    }
    return id;
}

bool isPeerId(std::string_view text)
{
    // Upper-case digits fail too, so ids can be compared as plain text.
    if (text.size() != kPeerIdLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
