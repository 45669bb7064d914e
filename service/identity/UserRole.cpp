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
    if (!rule.allow.empty()) out["allow"] = listOf(rule.allow);
    if (!rule.deny.empty()) out["deny"] = listOf(rule.deny);
    return out;
}

} // namespace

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
    scope["template"] = tmpl;
    return scope;
}

} // namespace identity
