/*
 * Answers one request at a time: trim, check the key, check the rates, then issue the token.
 */
#include "SignupDesk.h"
#include "JsonText.h"

namespace identity {

SignupDesk::SignupDesk(UserIssuer issuer, NameOf nameOf, const Limits& limits)
    : _issuer(std::move(issuer)), _nameOf(std::move(nameOf)), _lifetime(limits.lifetimeSeconds),
      _perKey(limits.perKeyPerSecond, limits.perKeyBurst, limits.keysTracked),
      _all(limits.allPerSecond, limits.allBurst, 1)
{}

std::string SignupDesk::refuse(const char* why)
{
    ++_refused;
    Json::Value reply(Json::objectValue);
    reply["error"] = why;
    return json::compact(reply);
}

std::string SignupDesk::answer(std::string_view request, std::int64_t now, double steady)
{
    // If the text is all blanks, npos + 1 wraps to 0 and the empty key is refused below.
    const std::string key(request.substr(0, request.find_last_not_of(" \r\n") + 1));
    const auto raw = NKey::parsePublic(key, NKeyKind::User);
    if (!raw) return refuse("not a user key");
    // Malformed keys were turned away before this, so they spend no tokens and take no bucket. The
    // shared limit comes first, so a request refused by it leaves the key's own bucket untouched.
    if (!_all.allow("all", steady) || !_perKey.allow(key, steady)) return refuse("too many requests");
    Json::Value reply(Json::objectValue);
    reply["jwt"] = _issuer.issue(key, _nameOf(*raw), now, now + _lifetime);
    return json::compact(reply);
}

} // namespace identity
