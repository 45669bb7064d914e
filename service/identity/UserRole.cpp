/*
 * Turns a role into two JSON forms and reads one of them back. settings and fromSettings are a
 * pair, used to store a role and restore it, so a field added to one needs the other; scopeClaims
 * writes the same permissions under the names NATS uses in an account's signing keys.
 */
#include "UserRole.h"

namespace identity {

namespace {

Json::Value listOf(const std::vector<std::string>& subjects)
{
    Json::Value list(Json::arrayValue);
    for (const std::string& s : subjects) list.append(s);
    return list;
}

Json::Value ruleClaims(const SubjectRule& rule)
{
    Json::Value out(Json::objectValue);
    // An empty list is left out, and subjectsOf turns the missing entry back into an empty list,
    // so a rule survives being stored and read.
    if (!rule.allow.empty()) out["allow"] = listOf(rule.allow);
    if (!rule.deny.empty()) out["deny"] = listOf(rule.deny);
    return out;
}

std::vector<std::string> subjectsOf(const Json::Value& list)
{
    std::vector<std::string> out;
    if (list.isArray())
        for (const Json::Value& s : list)
            if (s.isString()) out.push_back(s.asString());
    return out;
}

SubjectRule ruleOf(const Json::Value& settings)
{
    // Looking up a key in a JSON value that is neither an object nor null is an error in JsonCpp,
    // so other kinds must be turned away first.
    if (!settings.isObject()) return {};
    return {subjectsOf(settings["allow"]), subjectsOf(settings["deny"])};
}

// Anything but a whole number, a missing entry included, gives -1, the same as the fields'
// defaults in UserRole.
std::int64_t limitOf(const Json::Value& value) { return value.isIntegral() ? value.asInt64() : -1; }

} // namespace

std::optional<UserRole> UserRole::fromSettings(const Json::Value& settings)
{
    if (!settings.isObject() || !settings["name"].isString() || settings["name"].asString().empty())
        return std::nullopt;
    UserRole role;
    role.name = settings["name"].asString();
    role.publish = ruleOf(settings["publish"]);
    role.subscribe = ruleOf(settings["subscribe"]);
    role.maxPayload = limitOf(settings["max_payload"]);
    role.maxSubscriptions = limitOf(settings["max_subscriptions"]);
    role.bearer = settings["bearer"].isBool() && settings["bearer"].asBool();
    return role;
}

Json::Value UserRole::settings() const
{
    Json::Value out(Json::objectValue);
    out["name"] = name;
    out["publish"] = ruleClaims(publish);
    out["subscribe"] = ruleClaims(subscribe);
    out["max_payload"] = Json::Int64(maxPayload);
    out["max_subscriptions"] = Json::Int64(maxSubscriptions);
    out["bearer"] = bearer;
    return out;
}

Json::Value UserRole::scopeClaims(const std::string& signingKey) const
{
    Json::Value tmpl(Json::objectValue);
    tmpl["pub"] = ruleClaims(publish);
    tmpl["sub"] = ruleClaims(subscribe);
    tmpl["subs"] = Json::Int64(maxSubscriptions);
    tmpl["data"] = -1;
    tmpl["payload"] = Json::Int64(maxPayload);
    if (bearer) tmpl["bearer_token"] = true;
    Json::Value scope(Json::objectValue);
    scope["kind"] = "user_scope";
    scope["key"] = signingKey;
    scope["role"] = name;
    // The servers take a scoped user's permissions from this template, which is why
    // UserIssuer::issue puts none in the token.
    scope["template"] = tmpl;
    return scope;
}

} // namespace identity
