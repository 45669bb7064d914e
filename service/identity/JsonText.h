#pragma once
#include <json/value.h>
#include <optional>
#include <string>
#include <string_view>

// JsonText: JSON objects to and from text, compact (no spaces or new lines) as tokens carry them.
namespace identity::json {

std::string compact(const Json::Value& value);
// Nothing unless the text is one whole JSON object.
std::optional<Json::Value> parseObject(std::string_view text);

} // namespace identity::json
