#pragma once
#include <json/json.h>
#include <optional>
#include <string>

// Reading the promotion servers' JSON: any body, however broken or deep, gives a JSON object or
// nothing, and a member that is missing or not a text reads as "empty".

std::optional<Json::Value> parsePromoObject(const std::string& body);
std::string promoField(const Json::Value& object, const std::string& name);
// An integer member, or fallback when missing or of another type.
int promoNumber(const Json::Value& object, const char* name, int fallback);
