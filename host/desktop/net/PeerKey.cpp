/*
 * Builds an Ed25519 key pair from a seed with libsodium, then signs with it and derives its id.
 * Both constructors end in the seeded one, so a random key and a given one are set up alike. The
 * static functions work on public bytes alone, so they also serve another peer's key.
 */
#include "host/desktop/net/PeerKey.h"
#include <sodium.h>
#include <stdexcept>
#include "host/desktop/net/PeerId.h"

// A size that differs from libsodium's stops the build, since the library writes into buffers of
// these sizes.
static_assert(PeerKey::kPublicKeySize == crypto_sign_PUBLICKEYBYTES);
static_assert(PeerKey::kSignatureSize == crypto_sign_BYTES);
static_assert(PeerKey::kSeedSize == crypto_sign_SEEDBYTES);

namespace {

std::array<std::uint8_t, PeerKey::kSeedSize> randomSeed()
{
    // A repeated sodium_init returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("cannot make a signing key");
    std::array<std::uint8_t, PeerKey::kSeedSize> seed{};
    randombytes_buf(seed.data(), seed.size());
    return seed;
}

} // namespace

PeerKey::PeerKey() : PeerKey(randomSeed()) {}

PeerKey::PeerKey(const std::array<std::uint8_t, kSeedSize>& seed)
    : _secret(crypto_sign_SECRETKEYBYTES), _public(kPublicKeySize)
{
    // A caller may come here directly with a seed, so the library is initialised here too, before
    // the key pair is made.
    if (sodium_init() < 0 || crypto_sign_seed_keypair(_public.data(), _secret.data(), seed.data()) != 0)
        throw std::runtime_error("cannot make a signing key");
    _id = idOf(_public);
}

// sodium_memzero is not optimised away, as a plain fill before freeing could be.
PeerKey::~PeerKey() { sodium_memzero(_secret.data(), _secret.size()); }

std::vector<std::uint8_t> PeerKey::sign(const std::vector<std::uint8_t>& message) const
{
    std::vector<std::uint8_t> signature(kSignatureSize);
    crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(), _secret.data());
    return signature;
}

std::string PeerKey::idOf(const std::vector<std::uint8_t>& publicKey)
{
    if (publicKey.size() != kPublicKeySize) return {};
    return hashId(publicKey);
}

std::string PeerKey::hashId(const std::vector<std::uint8_t>& bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    // The digest has 32 bytes; peerIdOf takes the first 16, giving 32 hex digits.
    return peerIdOf(digest);
}

bool PeerKey::verify(const std::vector<std::uint8_t>& publicKey, const std::vector<std::uint8_t>& message,
                     const std::vector<std::uint8_t>& signature)
{
    // The sizes are tested first because libsodium reads fixed lengths from bare pointers and
    // would run past a short vector.
    return publicKey.size() == kPublicKeySize && signature.size() == kSignatureSize &&
           crypto_sign_verify_detached(signature.data(), message.data(), message.size(), publicKey.data()) == 0;
}
