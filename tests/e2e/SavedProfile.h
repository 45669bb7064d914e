#pragma once
#include <json/json.h>
#include <optional>
#include <string>

// SavedProfile: the player file in a data directory (text length, JSON text, checksum of its
// bytes; both numbers 8 bytes little-endian), read to check progress and written to set up a
// player. Plain functions over a path.
namespace SavedProfile {

std::optional<Json::Value> read(const std::string& path);
bool write(const std::string& path, const Json::Value& profile);

} // namespace SavedProfile
