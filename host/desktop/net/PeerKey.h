#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// PeerKey: a client's signing key (Ed25519): new for one session from the system's random source,
// or the key of the player's credentials, so the servers and the opponent know the same key.
// Its id, the PeerId the client uses in subjects and the lobby, is the hex of the first 16 bytes
// of the SHA-256 of the public key, so an id can only speak for whoever holds its key.
class PeerKey {
public:
    static constexpr std::size_t kPublicKeySize = 32;
    static constexpr std::size_t kSignatureSize = 64;

    static constexpr std::size_t kSeedSize = 32;

    PeerKey();
    explicit PeerKey(const std::array<std::uint8_t, kSeedSize>& seed);
    ~PeerKey();
    PeerKey(const PeerKey&) = delete;
    PeerKey& operator=(const PeerKey&) = delete;

    const std::string& id() const { return _id; }
    const std::vector<std::uint8_t>& publicKey() const { return _public; }
    std::vector<std::uint8_t> sign(const std::vector<std::uint8_t>& message) const;

    // The id a public key speaks for; "" for a key of the wrong size.
    static std::string idOf(const std::vector<std::uint8_t>& publicKey);
    // The id made of any bytes: the hex of the first 16 bytes of their SHA-256.
    static std::string hashId(const std::vector<std::uint8_t>& bytes);
    static bool verify(const std::vector<std::uint8_t>& publicKey, const std::vector<std::uint8_t>& message,
                       const std::vector<std::uint8_t>& signature);

private:
    std::vector<std::uint8_t> _secret;
    std::vector<std::uint8_t> _public;
    std::string _id;
};
