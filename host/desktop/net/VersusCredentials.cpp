/*
 * Loads, checks and stores the credentials file, which pairs a token with the seed of the player's
 * key. Both load and acceptSignupReply pass the token through faultOf, so a kept token is judged
 * again on each load. Nothing is cached: every call reads or writes the file at _path.
 */
#include "host/desktop/net/VersusCredentials.h"
#include "service/identity/JsonText.h"
#include "service/identity/Jwt.h"
#include "service/identity/SecretFile.h"

using identity::Credentials;
using identity::NKey;
using identity::NKeyKind;

namespace {

// Why a token is not one to connect with as `key` at `now`, or nothing.
std::optional<std::string> faultOf(const std::string& jwt, const NKey& key, std::int64_t now)
{
    const std::optional<Json::Value> claims = identity::jwt::verify(jwt);
    if (!claims) return "the token is not well signed";
    // A missing sub reads as JSON null and so differs from the key's text too.
    if ((*claims)["sub"] != Json::Value(key.publicText())) return "the token is for another key";
    const Json::Value& exp = (*claims)["exp"];
    // A token whose exp equals now has already run out. One without exp is not limited in time
    // here.
    if (exp.isIntegral() && exp.asInt64() <= now) return "the token has run out";
    return std::nullopt;
}

} // namespace

std::optional<NKey> VersusCredentials::keptKey() const
{
    const std::optional<std::string> text = identity::readWholeFile(_path);
    const std::optional<Credentials> creds = text ? Credentials::parse(*text) : std::nullopt;
    if (!creds) return std::nullopt;
    // The token is deliberately not judged, so a player whose token ran out can sign up again
    // under the same key.
    return NKey::parseSeed(creds->seed, NKeyKind::User);
}

std::optional<Credentials> VersusCredentials::load(std::int64_t now, std::int64_t margin) const
{
    const std::optional<std::string> text = identity::readWholeFile(_path);
    std::optional<Credentials> creds = text ? Credentials::parse(*text) : std::nullopt;
    const std::optional<NKey> key = creds ? NKey::parseSeed(creds->seed, NKeyKind::User) : std::nullopt;
    // Adding the margin moves the clock forward: with now 1000 and margin 60, a token with exp
    // 1060 is refused and one with 1061 is kept.
    if (!key || faultOf(creds->jwt, *key, now + margin)) return std::nullopt;
    return creds;
}

std::optional<std::string> VersusCredentials::acceptSignupReply(const std::string& reply, const NKey& key,
                                                                std::int64_t now) const
{
    const std::optional<Json::Value> answer = identity::json::parseObject(reply);
    if (!answer) return "the service's reply is not readable";
    if ((*answer)["error"].isString()) return "the service refused: " + (*answer)["error"].asString();
    if (!(*answer)["jwt"].isString()) return "the service's reply holds no token";
    const std::string jwt = (*answer)["jwt"].asString();
    if (const std::optional<std::string> fault = faultOf(jwt, key, now)) return fault;
    // Reached only after every check, so a refused reply leaves the earlier file in place. The
    // seed comes from the caller's key, not from the reply.
    if (!identity::writeSecretFile(_path, Credentials{jwt, key.seedText()}.format())) return "cannot write " + _path;
    return std::nullopt;
}
