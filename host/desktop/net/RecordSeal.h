#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PeerKey;

// RecordSeal: a record as it travels, its bytes followed by the sender's signature. The match and
// the sender's id are signed with the bytes, so a record cannot be replayed into another match or
// passed off under another sender.
struct RecordSeal {
    std::vector<std::uint8_t> body;
    std::vector<std::uint8_t> signature;

    static std::vector<std::uint8_t> seal(const PeerKey& key, const std::string& match,
                                          const std::vector<std::uint8_t>& body);
    // Null for data too short to carry a signature.
    static std::optional<RecordSeal> split(const std::vector<std::uint8_t>& data);
    bool isFrom(const std::vector<std::uint8_t>& publicKey, const std::string& match, const std::string& sender) const;
};
