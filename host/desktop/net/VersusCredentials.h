#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "service/identity/Credentials.h"
#include "service/identity/NKey.h"

// VersusCredentials: the player's credentials for the versus service, kept in the data folder
// (readable by the player only, written whole). A guest sends its public key to the service
// and keeps the token that comes back only if it is well signed, names that very key and has
// not run out: a hostile reply cannot make the game keep someone else's token.
class VersusCredentials {
public:
    explicit VersusCredentials(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    // The kept credentials if they still hold `margin` seconds from now.
    std::optional<identity::Credentials> load(std::int64_t now, std::int64_t margin) const;
    // The player's key from kept credentials, even ones that ran out (to ask for new ones).
    std::optional<identity::NKey> keptKey() const;

    static std::string signupRequest(const identity::NKey& key) { return key.publicText(); }
    // Keeps the token of a signup reply; the reason when it is refused.
    std::optional<std::string> acceptSignupReply(const std::string& reply, const identity::NKey& key,
                                                 std::int64_t now) const;

private:
    std::string _path;
};
