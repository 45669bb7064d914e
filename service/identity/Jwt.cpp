/*
 * Builds and checks three-part tokens. sign completes the claims, encodes header and claims, and
 * signs that encoded text; verify splits the token, decodes its parts and has NKey check the
 * signature against the key named in the claims themselves. A result from verify therefore proves
 * that the holder of the iss key signed these claims, and nothing about who that holder is.
 */
#include "Jwt.h"
#include <sodium.h>
#include "Base32.h"
#include "JsonText.h"

namespace identity::jwt {

namespace {

constexpr std::string_view kHeader = R"({"typ":"JWT","alg":"ed25519-nkey"})";

std::string base64url(const std::uint8_t* data, std::size_t size)
{
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string text(sodium_base64_ENCODED_LEN(size, variant), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, variant);
    // The encoded length includes libsodium's closing zero byte, which is cut off here: one byte
    // of data needs room for three characters and leaves two.
    text.resize(text.find('\0'));
    return text;
}

std::string base64url(std::string_view bytes)
{
    return base64url(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::optional<std::string> unbase64url(std::string_view text)
{
    // Decoded data is shorter than its text, so the text's size is room enough; size then tells
    // how much was filled.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &size, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

// A unique id for the token: the servers only carry it, so a SHA-256 of the claims serves.
std::string idOf(const Json::Value& claims)
{
    const std::string text = json::compact(claims);
    std::vector<std::uint8_t> hash(crypto_hash_sha256_BYTES);
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return base32::encode(hash);
}

} // namespace

std::string sign(Json::Value claims, const NKey& issuer, std::int64_t issuedAt)
{
    // An old jti must go before hashing, and iss and iat must be in place, so that the id covers
    // exactly the other claims as signed.
    claims.removeMember("jti");
    claims["iss"] = issuer.publicText();
    claims["iat"] = Json::Int64(issuedAt);
    claims["jti"] = idOf(claims);
    const std::string body = base64url(kHeader) + "." + base64url(json::compact(claims));
    const std::vector<std::uint8_t> signature = issuer.sign(body);
    return body + "." + base64url(signature.data(), signature.size());
}

std::optional<Json::Value> verify(std::string_view token)
{
    const std::size_t first = token.find('.');
    // When there is no first dot, npos is passed on, because npos + 1 would wrap to 0 and search
    // from the start.
    const std::size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::optional<std::string> header = unbase64url(token.substr(0, first));
    const std::optional<std::string> body = unbase64url(token.substr(first + 1, second - first - 1));
    const std::optional<std::string> signature = unbase64url(token.substr(second + 1));
    if (!header || !body || !signature) return std::nullopt;
    const std::optional<Json::Value> head = json::parseObject(*header);
    std::optional<Json::Value> claims = json::parseObject(*body);
    // The algorithm must be the one sign writes, and iss must be a string before it is read as
    // one.
    if (!head || !claims || (*head)["alg"] != Json::Value("ed25519-nkey") || !(*claims)["iss"].isString())
        return std::nullopt;
    const std::vector<std::uint8_t> sig(signature->begin(), signature->end());
    // The signature is checked over the text as received, since writing the claims out again could
    // give different bytes.
    if (!NKey::verify((*claims)["iss"].asString(), token.substr(0, second), sig)) return std::nullopt;
    return claims;
}

} // namespace identity::jwt
