#include "menus/PromoJson.h"
#include <sstream>

std::optional<Json::Value> parsePromoObject(const std::string& body)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(body);
    // The reader throws when a document nests deeper than its stack limit.
    try {
        if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) return std::nullopt;
    } catch (const Json::Exception&) {
        return std::nullopt;
    }
    return root;
}

std::string promoField(const Json::Value& object, const std::string& name)
{
    if (!object.isObject() || name.empty()) return "empty";
    const Json::Value& v = object[name];
    return v.isString() ? v.asString() : "empty";
}

int promoNumber(const Json::Value& object, const char* name, int fallback)
{
    const Json::Value& v = object[name];
    return v.isInt() ? v.asInt() : fallback;
}
