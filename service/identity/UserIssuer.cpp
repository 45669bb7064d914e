/*
 * Makes user tokens in two ways from the same basic claims. issue signs with a role's key and
 * leaves permissions to the role's scope in the account's claims; issueUnscoped signs with the
 * account's own key and so writes the permissions and limits into the token.
 */
#include "UserIssuer.h"
#include "Jwt.h"

namespace identity {

namespace {

Json::Value userClaims(const std::string& userPublic, const std::string& name, std::int64_t expiresAt)
{
    Json::Value claims(Json::objectValue);
    claims["sub"] = userPublic;
    claims["name"] = name;
    // Without "exp" a token doesn't expire, so 0 or less must leave it out.
    if (expiresAt > 0) claims["exp"] = Json::Int64(expiresAt);
    claims["nats"]["type"] = "user";
    claims["nats"]["version"] = 2;
    return claims;
}

} // namespace

UserIssuer::UserIssuer(NKey roleKey, std::string accountPublic)
    : _roleKey(std::move(roleKey)), _account(std::move(accountPublic))
{}

std::string UserIssuer::issue(const std::string& userPublic, const std::string& name, std::int64_t now,
                              std::int64_t expiresAt) const
{
    // A scoped user carries no permissions or limits of its own: the servers refuse one that does.
    Json::Value claims = userClaims(userPublic, name, expiresAt);
    // The signer is a role's key, not the account, so the token has to name the account it belongs
    // to.
    claims["nats"]["issuer_account"] = _account;
    return jwt::sign(std::move(claims), _roleKey, now);
}

std::string UserIssuer::issueUnscoped(const NKey& account, const std::string& userPublic, const std::string& name,
                                      std::int64_t now, std::int64_t expiresAt)
{
    Json::Value claims = userClaims(userPublic, name, expiresAt);
    // No scope fills these in: empty rules restrict no subject, and -1 is no limit.
    claims["nats"]["pub"] = Json::objectValue;
    claims["nats"]["sub"] = Json::objectValue;
    for (const char* limit : {"subs", "data", "payload"}) claims["nats"][limit] = -1;
    return jwt::sign(std::move(claims), account, now);
}

} // namespace identity
