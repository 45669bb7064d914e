#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace identity {

// The role a key plays in the trust chain; the value is the key's prefix byte (its first letter).
enum class NKeyKind : std::uint8_t { Operator = 14 << 3, Account = 0, User = 20 << 3 };

// NKey: an Ed25519 key pair with the role it plays (operator, account or user), in the nkey text
// forms the servers read: a public key ("O…", "A…", "U…", 56 letters) and a seed ("SO…", "SA…",
// "SU…", 58 letters) that holds the secret. The secret is wiped when the key goes.
class NKey {
public:
    static constexpr std::size_t kSeedSize = 32;
    static constexpr std::size_t kPublicSize = 32;
    using Seed = std::array<std::uint8_t, kSeedSize>;

    static NKey generate(NKeyKind kind);
    // The key of an Ed25519 seed, say a session key's.
    static NKey fromSeed(NKeyKind kind, const Seed& seed);
    // Nothing for a damaged seed text or one of another role.
    static std::optional<NKey> parseSeed(std::string_view text, NKeyKind kind);

    ~NKey();
    NKey(NKey&& other) noexcept;
    NKey& operator=(NKey&& other) noexcept;
    NKey(const NKey&) = delete;
    NKey& operator=(const NKey&) = delete;

    NKeyKind kind() const { return _kind; }
    const std::array<std::uint8_t, kPublicSize>& publicKey() const { return _public; }
    std::string publicText() const;
    std::string seedText() const;
    // The raw Ed25519 seed, for a signer of the same key (the session's); a secret.
    Seed seed() const;
    std::vector<std::uint8_t> sign(std::string_view message) const;

    // The raw public key of a text of the given role; nothing when the text is damaged.
    static std::optional<std::array<std::uint8_t, kPublicSize>> parsePublic(std::string_view text, NKeyKind kind);
    static std::string publicText(NKeyKind kind, const std::array<std::uint8_t, kPublicSize>& key);
    static bool verify(std::string_view publicText, std::string_view message,
                       const std::vector<std::uint8_t>& signature);

private:
    NKey(NKeyKind kind, const Seed& seed);

    NKeyKind _kind;
    std::array<std::uint8_t, 64> _secret{};
    std::array<std::uint8_t, kPublicSize> _public{};
};

} // namespace identity
