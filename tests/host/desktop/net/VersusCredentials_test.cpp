/*
 * Follows a sign-up reply into the credentials file and back out. Kept plays both ends: its role
 * key signs tokens as the service would, while its player key is the one the reply has to match.
 * acceptSignupReply returns nothing on success and a reason otherwise, and load is then asked
 * whether the file can be used at a given time.
 */
#include "host/desktop/net/VersusCredentials.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>
#include "service/identity/JsonText.h"
#include "service/identity/SecretFile.h"
#include "service/identity/UserIssuer.h"

using identity::NKey;
using identity::NKeyKind;

namespace {

// Passed in wherever a time is needed, so expiry does not depend on the day the tests run.
constexpr std::int64_t kNow = 1800000000;

struct Kept {
    // Must stay declared before store: members are initialised in declaration order, and store's
    // path is built from dir.
    std::string dir;
    VersusCredentials store;
    NKey role = NKey::generate(NKeyKind::Account);
    NKey player = NKey::generate(NKeyKind::User);
    Kept() : dir(makeDir()), store(dir + "/versus.creds") {}
    ~Kept()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static std::string makeDir()
    {
        // mkdtemp replaces the six X in place, so it needs a writable string.
        std::string pattern = std::string(TESS_BUILD_DIR) + "/creds-XXXXXX";
        return mkdtemp(pattern.data());
    }
    std::string reply(const std::string& forKey, std::int64_t expires) const
    {
        const identity::UserIssuer issuer(*NKey::parseSeed(role.seedText(), NKeyKind::Account), "ACCOUNT");
        Json::Value r;
        r["jwt"] = issuer.issue(forKey, "id", kNow, expires);
        return identity::json::compact(r);
    }
};

} // namespace

TEST(VersusCredentials, AGoodReplyIsKeptPrivatelyAndLoadsUntilItRunsOut)
{
    Kept k;
    ASSERT_EQ(k.store.acceptSignupReply(k.reply(k.player.publicText(), kNow + 3600), k.player, kNow), std::nullopt);
    struct stat st {};
    ASSERT_EQ(stat(k.store.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);

    const std::optional<identity::Credentials> creds = k.store.load(kNow, 60);
    ASSERT_TRUE(creds);
    EXPECT_EQ(creds->seed, k.player.seedText());
    // 30 seconds are left and 60 are demanded, so the token is refused before it has run out.
    EXPECT_FALSE(k.store.load(kNow + 3600 - 30, 60)) << "too close to its end to connect with";
    ASSERT_TRUE(k.store.keptKey());
    EXPECT_EQ(k.store.keptKey()->publicText(), k.player.publicText()) << "the key outlives its token";
}

TEST(VersusCredentials, AHostileOrFailedReplyKeepsNothing)
{
    Kept k;
    // An expiry of 0 means the token does not run out; ADamagedFileLoadsNothing has such a reply
    // accepted at kNow.
    const std::string good = k.reply(k.player.publicText(), 0);
    std::string forged = good;
    // B is chosen when an A is already there, so the reply really changes.
    forged[forged.size() / 2] = forged[forged.size() / 2] == 'A' ? 'B' : 'A';
    const std::pair<std::string, std::string> replies[] = {
        {R"({"error":"too many requests"})", "the service refused: too many requests"},
        {"not json", "the service's reply is not readable"},
        {R"({"jwt": 7})", "the service's reply holds no token"},
        {forged, "the token is not well signed"},
        {k.reply(NKey::generate(NKeyKind::User).publicText(), 0), "the token is for another key"},
        {k.reply(k.player.publicText(), kNow - 1), "the token has run out"},
    };
    for (const auto& [reply, why] : replies) {
        EXPECT_EQ(k.store.acceptSignupReply(reply, k.player, kNow), why) << reply;
        EXPECT_FALSE(std::filesystem::exists(k.store.path())) << reply;
    }
}

TEST(VersusCredentials, ADamagedFileLoadsNothing)
{
    Kept k;
    ASSERT_EQ(k.store.acceptSignupReply(k.reply(k.player.publicText(), 0), k.player, kNow), std::nullopt);
    const std::string text = *identity::readWholeFile(k.store.path());
    for (const std::string& damaged :
         {text.substr(0, text.size() / 2), std::string(""), text.substr(text.size() / 2)}) {
        ASSERT_TRUE(identity::writeSecretFile(k.store.path(), damaged));
        EXPECT_FALSE(k.store.load(kNow, 0));
    }
}
