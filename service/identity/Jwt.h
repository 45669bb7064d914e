#pragma once
#include <cstdint>
#include <json/value.h>
#include <optional>
#include <string>
#include <string_view>
#include "NKey.h"

// Jwt: claims signed as the servers' JWTs: a fixed header naming the ed25519-nkey algorithm,
// the claims as compact JSON, both in unpadded base64url, and the issuer's Ed25519 signature of
// "header.claims". Signing fills in iss, iat and jti (a hash of the other claims).
namespace identity::jwt {

std::string sign(Json::Value claims, const NKey& issuer, std::int64_t issuedAt);
// The claims of a token whose signature holds for the key its iss names; nothing otherwise.
std::optional<Json::Value> verify(std::string_view token);

} // namespace identity::jwt
