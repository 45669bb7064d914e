#pragma once
#include <cstdint>
#include <string>
#include "NKey.h"

namespace identity {

// UserIssuer: signs user tokens with one of the account's scoped signing keys (a role), as the
// service does for each player's key. The role in the account's claims says what the user may
// do, so the token itself names only who it is, its account and until when it holds.
class UserIssuer {
public:
    UserIssuer(NKey roleKey, std::string accountPublic);

    // expiresAt 0: no expiry.
    std::string issue(const std::string& userPublic, const std::string& name, std::int64_t now,
                      std::int64_t expiresAt) const;
    // A token signed by the account's own key: no role, no limits (the service itself).
    static std::string issueUnscoped(const NKey& account, const std::string& userPublic, const std::string& name,
                                     std::int64_t now, std::int64_t expiresAt);

private:
    NKey _roleKey;
    std::string _account;
};

} // namespace identity
