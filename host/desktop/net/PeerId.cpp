#include "host/desktop/net/PeerId.h"
#include <random>

namespace {
constexpr char kDigits[] = "0123456789abcdef";
} // namespace

std::string makePeerId()
{
    static thread_local std::random_device device;
    std::string id;
    id.reserve(kPeerIdLength);
    while (id.size() < kPeerIdLength) {
        unsigned bits = device();
        for (int i = 0; i < 8 && id.size() < kPeerIdLength; ++i, bits >>= 4) id += kDigits[bits & 0xF];
    }
    return id;
}

bool isPeerId(std::string_view text)
{
    if (text.size() != kPeerIdLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
