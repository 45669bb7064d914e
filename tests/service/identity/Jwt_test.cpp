/*
 * Signs claims with a freshly made account key, reads them back through verification, and then
 * hands verification a row of tokens it must refuse. The bad tokens are mostly assembled from a
 * good one: it is cut at its dots and joined again around other claims, so the header and
 * signature stay well formed while the claims no longer belong to them.
 */
#include "service/identity/Jwt.h"
#include <gtest/gtest.h>
#include <sodium.h>

using identity::NKey;
using identity::NKeyKind;

namespace {

// Takes what lies between the first and the last dot, so for "h.c.s" the dots are at 1 and 3 and
// the result is "c".
std::string claimsPart(const std::string& token)
{
    const std::size_t a = token.find('.'), b = token.rfind('.');
    return token.substr(a + 1, b - a - 1);
}

std::string base64url(const std::string& text)
{
    // The length macro counts the closing NUL: "[1]" is 3 bytes and needs 4 characters plus 1. The
    // resize below therefore finds a NUL to cut at.
    std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(out.find('\0'));
    return out;
}

} // namespace

TEST(Jwt, SignedClaimsComeBackWithIssuerTimeAndId)
{
    const NKey account = NKey::generate(NKeyKind::Account);
    Json::Value claims;
    claims["sub"] = "someone";
    // Signing has to replace an id the caller brought along; the last check of this test looks for
    // that.
    claims["jti"] = "stale";
    const std::string token = identity::jwt::sign(claims, account, 1700000000);
    const std::optional<Json::Value> back = identity::jwt::verify(token);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["sub"].asString(), "someone");
    EXPECT_EQ((*back)["iss"].asString(), account.publicText());
    EXPECT_EQ((*back)["iat"].asInt64(), 1700000000);
    EXPECT_EQ((*back)["jti"].asString().size(), 52U);
    EXPECT_NE((*back)["jti"].asString(), "stale");
}

TEST(Jwt, ATokenNotSignedByItsIssuerIsRefused)
{
    const NKey account = NKey::generate(NKeyKind::Account), other = NKey::generate(NKeyKind::Account);
    Json::Value claims;
    claims["sub"] = "someone";
    const std::string token = identity::jwt::sign(claims, account, 1);
    // The head is cut without its dot and the signature keeps the one before it, hence the joins
    // below add a single dot.
    const std::string head = token.substr(0, token.find('.')), sig = token.substr(token.rfind('.'));

    const std::string body = claimsPart(token);
    std::string tampered = token;
    tampered.replace(tampered.find(body), body.size(),
                     base64url(R"({"iss":")" + account.publicText() + R"(","sub":"me"})"));
    const std::string claimsOfOther = base64url(R"({"iss":")" + other.publicText() + R"(","sub":"someone"})");
    for (const std::string& bad :
         {tampered, head + "." + claimsOfOther + sig, token.substr(0, token.size() - 3), std::string("a.b.c"),
          std::string("..."), std::string(""), head + "." + base64url(R"({"iss":["x"]})") + sig,
          head + "." + base64url("[1]") + sig})
        EXPECT_FALSE(identity::jwt::verify(bad)) << bad;
}
