#include "TrustChain.h"
#include <stdexcept>
#include "Jwt.h"

namespace identity {

namespace {

Json::Value accountClaims(const NKey& account, const std::string& name)
{
    Json::Value claims(Json::objectValue);
    claims["sub"] = account.publicText();
    claims["name"] = name;
    Json::Value& limits = claims["nats"]["limits"];
    for (const char* limit : {"subs", "data", "payload", "imports", "exports", "conn", "leaf"}) limits[limit] = -1;
    limits["wildcards"] = true;
    claims["nats"]["type"] = "account";
    claims["nats"]["version"] = 2;
    return claims;
}

} // namespace

TrustChain::TrustChain(std::int64_t createdAt)
    : _createdAt(createdAt), _operator(NKey::generate(NKeyKind::Operator)), _system(NKey::generate(NKeyKind::Account)),
      _account(NKey::generate(NKeyKind::Account))
{}

void TrustChain::addRole(UserRole role) { _roles.push_back({std::move(role), NKey::generate(NKeyKind::Account)}); }

const NKey& TrustChain::roleKey(const std::string& name) const
{
    for (const Role& r : _roles)
        if (r.role.name == name) return r.key;
    throw std::out_of_range("no role " + name);
}

void TrustChain::revoke(const std::string& userPublic, std::int64_t at) { _revoked[userPublic] = at; }

std::string TrustChain::operatorJwt() const
{
    Json::Value claims(Json::objectValue);
    claims["sub"] = _operator.publicText();
    claims["name"] = "tessaroo";
    claims["nats"]["system_account"] = _system.publicText();
    claims["nats"]["type"] = "operator";
    claims["nats"]["version"] = 2;
    return jwt::sign(std::move(claims), _operator, _createdAt);
}

std::string TrustChain::systemAccountJwt() const
{
    return jwt::sign(accountClaims(_system, "system"), _operator, _createdAt);
}

std::string TrustChain::accountJwt(std::int64_t now) const
{
    Json::Value claims = accountClaims(_account, "game");
    Json::Value& limits = claims["nats"]["limits"];
    for (const char* limit : {"mem_storage", "disk_storage", "streams", "consumer"}) limits[limit] = -1;
    Json::Value& keys = claims["nats"]["signing_keys"];
    keys = Json::arrayValue;
    for (const Role& r : _roles) keys.append(r.role.scopeClaims(r.key.publicText()));
    for (const auto& [user, at] : _revoked) claims["nats"]["revocations"][user] = Json::Int64(at);
    return jwt::sign(std::move(claims), _operator, now);
}

std::string TrustChain::serverConfig(std::int64_t now) const
{
    return "operator: " + operatorJwt() + "\nsystem_account: " + _system.publicText() +
           "\nresolver: MEMORY\nresolver_preload: {\n  " + _system.publicText() + ": " + systemAccountJwt() + "\n  " +
           _account.publicText() + ": " + accountJwt(now) + "\n}\n";
}

} // namespace identity
