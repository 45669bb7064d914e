#pragma once
#include <cstdint>
#include <json/value.h>
#include <optional>
#include <string>
#include <vector>

namespace identity {

// Subjects a user may or may not use; "{{subject()}}" in one stands for the user's own key.
struct SubjectRule {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
};

// UserRole: what every user issued by one scoped signing key may do, carried in the account's
// claims so the servers apply it whatever the issuer puts in the user's own token. Users of a
// bearer role connect with the token alone (shared guest credentials).
struct UserRole {
    std::string name;
    SubjectRule publish;
    SubjectRule subscribe;
    std::int64_t maxPayload = -1;
    std::int64_t maxSubscriptions = -1;
    bool bearer = false;

    // The signing key's entry in the account claims.
    Json::Value scopeClaims(const std::string& signingKey) const;
    // A role as a deployment's settings give it: {"name", "publish": {"allow", "deny"},
    // "subscribe": {...}, "max_payload", "max_subscriptions", "bearer"}; nothing without a name.
    static std::optional<UserRole> fromSettings(const Json::Value& settings);
    Json::Value settings() const;
};

} // namespace identity
