#pragma once
#include <json/json.h>
#include <optional>
#include <string_view>

// Parses text that must hold one JSON object (comments allowed). Any other text, however broken
// or deeply nested, gives nothing: the reader's own exceptions never escape.
std::optional<Json::Value> parseJsonObject(std::string_view text);
