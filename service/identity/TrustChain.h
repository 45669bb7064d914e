#pragma once
#include <cstdint>
#include <map>
#include <optional>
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

    // The chain kept in a folder: its settings in chain.json, each secret key in a file of its
    // own that only the owner may read. Nothing when a part is missing or damaged.
    bool save(const std::string& dir) const;
    static std::optional<TrustChain> load(const std::string& dir);

    const NKey& account() const { return _account; }
    void addRole(UserRole role);
    const NKey& roleKey(const std::string& name) const;
    const UserRole& role(const std::string& name) const;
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
    TrustChain(std::int64_t createdAt, NKey op, NKey system, NKey account);
    const Role& find(const std::string& name) const;

    std::int64_t _createdAt;
    NKey _operator;
    NKey _system;
    NKey _account;
    std::vector<Role> _roles;
    std::map<std::string, std::int64_t> _revoked;
};

} // namespace identity
