#pragma once
#include <optional>
#include <string>

// SecretFile: a file only its owner may read (keys, credentials), written whole or not at all:
// the text goes to a private temporary file beside it, is synced, and is renamed over the old one.
namespace identity {

bool writeSecretFile(const std::string& path, const std::string& text);
std::optional<std::string> readWholeFile(const std::string& path);

} // namespace identity
