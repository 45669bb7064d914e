/*
 * Turns a reply body into a JSON object and reads its members with defaults in place of errors.
 */
#include "menus/PromoJson.h"
#include "core/util/JsonObject.h"

std::optional<Json::Value> parsePromoObject(const std::string& body) { return parseJsonObject(body); }

std::string promoField(const Json::Value& object, const std::string& name)
{
    if (!object.isObject() || name.empty()) return "empty";
    const Json::Value& v = object[name];
    return v.isString() ? v.asString() : "empty";
}

int promoNumber(const Json::Value& object, const char* name, int fallback)
{
    // A missing member looks up as null, which fails isInt.
    const Json::Value& v = object[name];
    return v.isInt() ? v.asInt() : fallback;
}
