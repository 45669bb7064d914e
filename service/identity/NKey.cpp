/*
 * Holds Ed25519 keys and their text forms. Both forms share one path: prefix bytes and key bytes
 * go through withChecksum to become letters, and checked reverses that before a parser looks at
 * the prefix. The libsodium secret key is the one store of the secret, from which the seed is
 * copied when asked for. Since the secret lives in a plain array, the moves and the destructor
 * wipe it by hand.
 */
#include "NKey.h"
#include <algorithm>
#include <sodium.h>
#include <stdexcept>
#include "Base32.h"
#include "Crc16.h"

namespace identity {

namespace {

// Base32 takes five bits per letter, so a value shifted left by three fills the first letter
// exactly; 18 is the index of S.
constexpr std::uint8_t kSeedPrefix = 18 << 3; // "S"

void ensureSodium()
{
    // sodium_init returns 1 when the library is already running, so repeated calls are harmless;
    // only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
}

std::string withChecksum(std::vector<std::uint8_t> raw)
{
    const std::uint16_t crc = crc16(raw);
    // The checksum goes in low byte first, the order in which checked puts it together again.
    raw.push_back(static_cast<std::uint8_t>(crc & 0xFFU));
    raw.push_back(static_cast<std::uint8_t>(crc >> 8));
    return base32::encode(raw);
}

// The bytes before the checksum, when the text decodes to `size` of them and its checksum holds.
std::optional<std::vector<std::uint8_t>> checked(std::string_view text, std::size_t size)
{
    std::optional<std::vector<std::uint8_t>> raw = base32::decode(text);
    // The exact length is required before the checksum bytes are indexed. A public key has 1 + 32
    // + 2 = 35 bytes, or 56 letters; a seed has 36 bytes, or 58 letters.
    if (!raw || raw->size() != size + 2) return std::nullopt;
    const unsigned stored = (*raw)[size] | (static_cast<unsigned>((*raw)[size + 1]) << 8);
    // The stored checksum is cut off before the sum is computed, as it does not cover itself.
    raw->resize(size);
    if (crc16(*raw) != stored) return std::nullopt;
    return raw;
}

bool isKind(std::uint8_t prefix)
{
    return prefix == static_cast<std::uint8_t>(NKeyKind::Operator) ||
           prefix == static_cast<std::uint8_t>(NKeyKind::Account) ||
           prefix == static_cast<std::uint8_t>(NKeyKind::User);
}

} // namespace

NKey::NKey(NKeyKind kind, const Seed& seed) : _kind(kind)
{
    ensureSodium();
    crypto_sign_seed_keypair(_public.data(), _secret.data(), seed.data());
}

NKey::Seed NKey::seed() const
{
    Seed out{};
    std::copy_n(_secret.begin(), kSeedSize, out.begin());
    return out;
}

NKey::~NKey() { sodium_memzero(_secret.data(), _secret.size()); }

NKey::NKey(NKey&& other) noexcept : _kind(other._kind), _secret(other._secret), _public(other._public)
{
    // Moving an array copies it, so the source's secret has to be wiped explicitly. The moved-from
    // key keeps its kind and public key but can no longer sign for them.
    sodium_memzero(other._secret.data(), other._secret.size());
}

NKey& NKey::operator=(NKey&& other) noexcept
{
    // Without this test, assigning a key to itself would wipe its own secret.
    if (this != &other) {
        _kind = other._kind;
        _secret = other._secret;
        _public = other._public;
        sodium_memzero(other._secret.data(), other._secret.size());
    }
    return *this;
}

NKey NKey::generate(NKeyKind kind)
{
    ensureSodium();
    Seed seed;
    randombytes_buf(seed.data(), seed.size());
    NKey key(kind, seed);
    sodium_memzero(seed.data(), seed.size());
    return key;
}

NKey NKey::fromSeed(NKeyKind kind, const Seed& seed) { return NKey(kind, seed); }

std::optional<NKey> NKey::parseSeed(std::string_view text, NKeyKind kind)
{
    std::optional<std::vector<std::uint8_t>> raw = checked(text, 2 + kSeedSize);
    if (!raw) return std::nullopt;
    // Puts the role byte back together from the three low bits of the first byte and the five high
    // bits of the second. For a user seed, 0x95 and 0x00 give 5 << 5 = 160, which is 20 << 3.
    const std::uint8_t role = static_cast<std::uint8_t>(((*raw)[0] & 7U) << 5 | ((*raw)[1] & 0xF8U) >> 3);
    // This has to be settled before raw is wiped below, as it reads the prefix bytes.
    const bool fits =
        ((*raw)[0] & 0xF8U) == kSeedPrefix && ((*raw)[1] & 7U) == 0 && role == static_cast<std::uint8_t>(kind);
    Seed seed;
    std::copy(raw->begin() + 2, raw->end(), seed.begin());
    sodium_memzero(raw->data(), raw->size());
    std::optional<NKey> key;
    // The key is built here and then moved in, because std::optional cannot call the private
    // constructor.
    if (fits) key.emplace(NKey(kind, seed));
    sodium_memzero(seed.data(), seed.size());
    return key;
}

std::string NKey::publicText(NKeyKind kind, const std::array<std::uint8_t, kPublicSize>& key)
{
    std::vector<std::uint8_t> raw{static_cast<std::uint8_t>(kind)};
    raw.insert(raw.end(), key.begin(), key.end());
    return withChecksum(std::move(raw));
}

std::string NKey::publicText() const { return publicText(_kind, _public); }

std::string NKey::seedText() const
{
    const auto role = static_cast<std::uint8_t>(_kind);
    // The S takes five bits, so the role byte starts at the sixth and is split over two bytes. For
    // an operator, 112 becomes 0x90 | 3 = 0x93 and 16 << 3 = 0x80, which reads as "SO".
    std::vector<std::uint8_t> raw{static_cast<std::uint8_t>(kSeedPrefix | role >> 5),
                                  static_cast<std::uint8_t>((role & 31U) << 3)};
    // libsodium keeps the seed as the first half of its secret key.
    raw.insert(raw.end(), _secret.begin(), _secret.begin() + kSeedSize);
    std::string text = withChecksum(raw);
    sodium_memzero(raw.data(), raw.size());
    return text;
}

std::vector<std::uint8_t> NKey::sign(std::string_view message) const
{
    std::vector<std::uint8_t> signature(crypto_sign_BYTES);
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), _secret.data());
    return signature;
}

std::optional<std::array<std::uint8_t, NKey::kPublicSize>> NKey::parsePublic(std::string_view text, NKeyKind kind)
{
    const std::optional<std::vector<std::uint8_t>> raw = checked(text, 1 + kPublicSize);
    // A well-formed key of another role is refused, unlike in verify, which takes any of the
    // three.
    if (!raw || (*raw)[0] != static_cast<std::uint8_t>(kind)) return std::nullopt;
    std::array<std::uint8_t, kPublicSize> key;
    std::copy(raw->begin() + 1, raw->end(), key.begin());
    return key;
}

bool NKey::verify(std::string_view text, std::string_view message, const std::vector<std::uint8_t>& signature)
{
    const std::optional<std::vector<std::uint8_t>> raw = checked(text, 1 + kPublicSize);
    // libsodium reads a fixed 64 bytes of signature and is given no length, so the size must be
    // checked first.
    if (!raw || !isKind((*raw)[0]) || signature.size() != crypto_sign_BYTES) return false;
    // A static call may come before any key was made, so the library is started here as well.
    ensureSodium();
    return crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), raw->data() + 1) == 0;
}

} // namespace identity
