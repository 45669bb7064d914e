/*
 * Drives the signup desk as a plain function from request text to JSON reply, with the clock
 * handed in, so no server and no waiting are involved. Each call takes two times: whole seconds
 * for the token's dates, and a separate running time for the rate limits. One test reads the
 * issued token back, one sends requests that are not user keys, and one walks both limits step by
 * step.
 */
#include "service/identity/SignupDesk.h"
#include <gtest/gtest.h>
#include "service/identity/JsonText.h"
#include "service/identity/Jwt.h"

using identity::NKey;
using identity::NKeyKind;
using identity::SignupDesk;

namespace {

constexpr std::int64_t kNow = 1800000000;

// The keys are declared ahead of the desk because members are initialised in that order and the
// desk's issuer is built from both. A player's id comes from the first byte of its key, so a key
// starting with byte 200 is named "id200".
struct Desk {
    NKey role = NKey::generate(NKeyKind::Account);
    NKey account = NKey::generate(NKeyKind::Account);
    SignupDesk desk;
    explicit Desk(const SignupDesk::Limits& limits)
        : desk(
              identity::UserIssuer(*NKey::parseSeed(role.seedText(), NKeyKind::Account), account.publicText()),
              [](const auto& key) { return "id" + std::to_string(key[0]); }, limits)
    {}
};

// Refusals are read this way too, so the desk has to answer those with a JSON object as well.
Json::Value parsed(const std::string& reply) { return *identity::json::parseObject(reply); }

} // namespace

TEST(SignupDesk, AKeyGetsAPlayerTokenNamedAfterItsId)
{
    SignupDesk::Limits limits;
    limits.lifetimeSeconds = 3600;
    Desk d(limits);
    const NKey player = NKey::generate(NKeyKind::User);
    // The line ending stands for what a client may append; the subject checked below must be the
    // bare key.
    const Json::Value reply = parsed(d.desk.answer(player.publicText() + "\r\n", kNow, 0.0));
    ASSERT_TRUE(reply["jwt"].isString()) << reply.toStyledString();
    const std::optional<Json::Value> claims = identity::jwt::verify(reply["jwt"].asString());
    ASSERT_TRUE(claims);
    EXPECT_EQ((*claims)["sub"].asString(), player.publicText());
    EXPECT_EQ((*claims)["name"].asString(), "id" + std::to_string(player.publicKey()[0]));
    // The signer is the role's key, so the account has to be named separately in issuer_account.
    EXPECT_EQ((*claims)["iss"].asString(), d.role.publicText());
    EXPECT_EQ((*claims)["nats"]["issuer_account"].asString(), d.account.publicText());
    EXPECT_EQ((*claims)["exp"].asInt64(), kNow + 3600);
}

TEST(SignupDesk, WhatIsNotAUserKeyIsRefused)
{
    Desk d({});
    const NKey user = NKey::generate(NKeyKind::User);
    for (const std::string& bad :
         {user.seedText(), NKey::generate(NKeyKind::Account).publicText(), user.publicText().substr(1), std::string(""),
          std::string(100000, 'U'), std::string("{\"key\": 1}")})
        EXPECT_EQ(parsed(d.desk.answer(bad, kNow, 0.0))["error"].asString(), "not a user key") << bad.substr(0, 60);
    EXPECT_EQ(d.desk.refused(), 6U);
}

TEST(SignupDesk, RequestsAreLimitedPerKeyAndOverAll)
{
    SignupDesk::Limits limits;
    limits.perKeyBurst = 2;
    limits.perKeyPerSecond = 0.1;
    limits.allBurst = 5;
    limits.allPerSecond = 1;
    Desk d(limits);
    const NKey one = NKey::generate(NKeyKind::User);
    const auto ok = [&](const NKey& key, double at) {
        return parsed(d.desk.answer(key.publicText(), kNow, at))["jwt"].isString();
    };
    EXPECT_TRUE(ok(one, 0.0));
    EXPECT_TRUE(ok(one, 0.0));
    // This is the key's own limit of 2 at work: the overall bucket still holds 3 of its 5.
    EXPECT_FALSE(ok(one, 0.0));
    // Ten seconds at 0.1 a second give this key exactly one request back.
    EXPECT_TRUE(ok(one, 10.0));
    // The overall bucket refilled to 5 by then and gave one of them: four fresh keys fit, then one a second.
    std::vector<NKey> fresh;
    for (int i = 0; i < 6; ++i) fresh.push_back(NKey::generate(NKeyKind::User));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ok(fresh[static_cast<std::size_t>(i)], 10.0)) << i;
    // A key not used before, so only the empty overall bucket can refuse it: 5 less 1 less 4
    // leaves 0.
    EXPECT_FALSE(ok(fresh[4], 10.0));
    // One second later a single request has come back, again spent on an untouched key.
    EXPECT_TRUE(ok(fresh[5], 11.0));
}
