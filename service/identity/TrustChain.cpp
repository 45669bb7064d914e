/*
 * Builds the NATS tokens of an operator, a system account and a game account, and keeps their keys
 * and settings in a folder. Each token starts as JSON claims and is signed with the operator's
 * key; the game account's claims also carry the roles and the revoked users. The public
 * constructor makes new keys, while load rebuilds a chain from the files that save wrote. addRole
 * and revoke change memory alone: save must follow to keep the change, and a new accountJwt or
 * serverConfig to pass it to the servers.
 */
#include "TrustChain.h"
#include <stdexcept>
#include "JsonText.h"
#include "Jwt.h"
#include "SecretFile.h"

namespace identity {

namespace {

Json::Value accountClaims(const NKey& account, const std::string& name)
{
    Json::Value claims(Json::objectValue);
    claims["sub"] = account.publicText();
    claims["name"] = name;
    // The reference points into claims and creates the nested objects on the way. In NATS claims
    // -1 means no limit.
    Json::Value& limits = claims["nats"]["limits"];
    for (const char* limit : {"subs", "data", "payload", "imports", "exports", "conn", "leaf"}) limits[limit] = -1;
    limits["wildcards"] = true;
    claims["nats"]["type"] = "account";
    claims["nats"]["version"] = 2;
    return claims;
}

std::string seedPath(const std::string& dir, const std::string& name) { return dir + "/" + name + ".seed"; }

std::optional<NKey> loadKey(const std::string& dir, const std::string& name, NKeyKind kind)
{
    const std::optional<std::string> text = readWholeFile(seedPath(dir, name));
    if (!text) return std::nullopt;
    // save ends the seed with a line break, which is no part of the key. Without a break
    // find_first_of gives npos, and substr keeps the whole text.
    return NKey::parseSeed(text->substr(0, text->find_first_of("\r\n")), kind);
}

std::optional<Json::Value> loadSettings(const std::string& path)
{
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) return std::nullopt;
    return json::parseObject(*text);
}

} // namespace

TrustChain::TrustChain(std::int64_t createdAt)
    : TrustChain(createdAt, NKey::generate(NKeyKind::Operator), NKey::generate(NKeyKind::Account),
                 NKey::generate(NKeyKind::Account))
{}

TrustChain::TrustChain(std::int64_t createdAt, NKey op, NKey system, NKey account)
    : _createdAt(createdAt), _operator(std::move(op)), _system(std::move(system)), _account(std::move(account))
{}

bool TrustChain::save(const std::string& dir) const
{
    Json::Value settings(Json::objectValue);
    settings["created"] = Json::Int64(_createdAt);
    settings["roles"] = Json::arrayValue;
    for (const Role& r : _roles) settings["roles"].append(r.role.settings());
    settings["revoked"] = Json::objectValue;
    for (const auto& [user, at] : _revoked) settings["revoked"][user] = Json::Int64(at);
    // The && chain stops at the first file that can't be written, and the roles' loop then writes
    // nothing more. chain.json comes last: in a new folder it appears only once the keys are in
    // place, so load finds no half-written chain there.
    bool ok = writeSecretFile(seedPath(dir, "operator"), _operator.seedText() + "\n") &&
              writeSecretFile(seedPath(dir, "system"), _system.seedText() + "\n") &&
              writeSecretFile(seedPath(dir, "account"), _account.seedText() + "\n");
    for (const Role& r : _roles)
        ok = ok && writeSecretFile(seedPath(dir, "role-" + r.role.name), r.key.seedText() + "\n");
    return ok && writeSecretFile(dir + "/chain.json", json::compact(settings));
}

std::optional<TrustChain> TrustChain::load(const std::string& dir)
{
    const std::optional<Json::Value> settings = loadSettings(dir + "/chain.json");
    std::optional<NKey> op = loadKey(dir, "operator", NKeyKind::Operator);
    std::optional<NKey> system = loadKey(dir, "system", NKeyKind::Account);
    std::optional<NKey> account = loadKey(dir, "account", NKeyKind::Account);
    if (!settings || !op || !system || !account || !(*settings)["created"].isIntegral()) return std::nullopt;
    TrustChain chain((*settings)["created"].asInt64(), std::move(*op), std::move(*system), std::move(*account));
    for (const Json::Value& entry : (*settings)["roles"]) {
        std::optional<UserRole> role = UserRole::fromSettings(entry);
        // The role's name gives the key's file, so the entry has to parse first: "player" is read
        // from role-player.seed. One unreadable role gives up the load, since account tokens made
        // without it would lack its signing key.
        std::optional<NKey> key = role ? loadKey(dir, "role-" + role->name, NKeyKind::Account) : std::nullopt;
        if (!key) return std::nullopt;
        chain._roles.push_back({std::move(*role), std::move(*key)});
    }
    const Json::Value& revoked = (*settings)["revoked"];
    if (revoked.isObject())
        for (const std::string& user : revoked.getMemberNames())
            if (revoked[user].isIntegral()) chain._revoked[user] = revoked[user].asInt64();
    return chain;
}

void TrustChain::addRole(UserRole role) { _roles.push_back({std::move(role), NKey::generate(NKeyKind::Account)}); }

// The result points into _roles, which a later addRole may reallocate: copy the key or role if it
// must last longer. An unknown name throws.
const TrustChain::Role& TrustChain::find(const std::string& name) const
{
    for (const Role& r : _roles)
        if (r.role.name == name) return r;
    throw std::out_of_range("no role " + name);
}

const NKey& TrustChain::roleKey(const std::string& name) const { return find(name).key; }

const UserRole& TrustChain::role(const std::string& name) const { return find(name).role; }

void TrustChain::revoke(const std::string& userPublic, std::int64_t at) { _revoked[userPublic] = at; }

std::string TrustChain::operatorJwt() const
{
    Json::Value claims(Json::objectValue);
    claims["sub"] = _operator.publicText();
    claims["name"] = "tessaroo";
    claims["nats"]["system_account"] = _system.publicText();
    claims["nats"]["type"] = "operator";
    claims["nats"]["version"] = 2;
    // The operator signs its own token, being the root of the chain. _createdAt in place of the
    // present time keeps the token's issue time fixed between calls.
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
    // These JetStream limits are added here and not in accountClaims, so the system account's
    // token goes without them.
    for (const char* limit : {"mem_storage", "disk_storage", "streams", "consumer"}) limits[limit] = -1;
    Json::Value& keys = claims["nats"]["signing_keys"];
    keys = Json::arrayValue;
    for (const Role& r : _roles) keys.append(r.role.scopeClaims(r.key.publicText()));
    for (const auto& [user, at] : _revoked) claims["nats"]["revocations"][user] = Json::Int64(at);
    return jwt::sign(std::move(claims), _operator, now);
}

std::string TrustChain::serverConfig(std::int64_t now) const
{
    // A memory resolver knows the accounts it is preloaded with, so both tokens are written out
    // under their accounts' public keys.
    return "operator: " + operatorJwt() + "\nsystem_account: " + _system.publicText() +
           "\nresolver: MEMORY\nresolver_preload: {\n  " + _system.publicText() + ": " + systemAccountJwt() + "\n  " +
           _account.publicText() + ": " + accountJwt(now) + "\n}\n";
}

} // namespace identity
