#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "NKey.h"
#include "UserRole.h"

namespace identity {

// TrustChain: the operator the servers trust, its system account and the game's account with
// JetStream, the account's roles (each a scoped signing key) and its revoked users. Makes the
// tokens of each and the server settings that preload them into a memory resolver. Owns every
// secret key of the chain; a role's key goes to whoever issues that role's users.
class TrustChain {
public:
    // The operator's and system account's tokens carry `createdAt`, so the servers see the same
    // ones in every configuration (they refuse a reload that changes the operator).
    explicit TrustChain(std::int64_t createdAt);

    const NKey& account() const { return _account; }
    void addRole(UserRole role);
    const NKey& roleKey(const std::string& name) const;
    // Tokens of this user issued at or before `at` are refused from then on.
    void revoke(const std::string& userPublic, std::int64_t at);

    std::string operatorJwt() const;
    std::string systemAccountJwt() const;
    std::string accountJwt(std::int64_t now) const;
    // Server configuration lines: the operator, the system account and the resolver preload.
    std::string serverConfig(std::int64_t now) const;

private:
    struct Role {
        UserRole role;
        NKey key;
    };

    std::int64_t _createdAt;
    NKey _operator;
    NKey _system;
    NKey _account;
    std::vector<Role> _roles;
    std::map<std::string, std::int64_t> _revoked;
};

} // namespace identity
