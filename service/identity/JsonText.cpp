/*
 * Wraps JsonCpp for the token code. JsonCpp keeps an object's members sorted by name, so equal
 * claims give equal text, which the hash in a token's id relies on.
 */
#include "JsonText.h"
#include <json/reader.h>
#include <json/writer.h>
#include <memory>

namespace identity::json {

std::string compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

std::optional<Json::Value> parseObject(std::string_view text)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    // Valid JSON that is an array or a bare value is refused too, so callers can look up members
    // directly.
    if (!reader->parse(text.data(), text.data() + text.size(), &value, nullptr) || !value.isObject())
        return std::nullopt;
    return value;
}

} // namespace identity::json
