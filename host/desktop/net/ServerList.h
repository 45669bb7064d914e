#pragma once
#include <optional>
#include <string>
#include <vector>

// The --versus-server value: comma-separated URLs of one cluster, each SCHEME://HOST:PORT in a
// scheme the build's link speaks (netLinkSchemes: nats:// or tls:// on the desktop; no user
// part, no path). Null, with the reason in error, for anything else.
std::optional<std::vector<std::string>> parseServerList(const std::string& text, std::string& error);
