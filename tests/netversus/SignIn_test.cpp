#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include "SecureVersus.h"
#include "core/bridge/Message.h"
#include "service/identity/Jwt.h"
#include "service/identity/SecretFile.h"
#include "service/identity/TrustChain.h"
#include "service/identity/UserIssuer.h"

using identity::Credentials;
using identity::NKey;
using identity::NKeyKind;

namespace {

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string write(const std::string& path, const Credentials& creds)
{
    identity::writeSecretFile(path, creds.format());
    return path;
}

Credentials read(const std::string& path) { return *Credentials::parse(*identity::readWholeFile(path)); }

std::string nameIn(const std::string& path) { return (*identity::jwt::verify(read(path).jwt))["name"].asString(); }

std::size_t notedTimes(const std::vector<VersusSession::Event>& events, const std::string& part)
{
    std::size_t n = 0;
    for (const auto& e : TestPlayer::ofType(events, VersusSession::Event::Type::Note))
        n += e.text.find(part) != std::string::npos;
    return n;
}

} // namespace

class SignIn : public SecureVersus {};

// Two guests with the deployment's shared credentials ask the service for their own, keep them
// (readable by the player only, named after the session's id) and play through the service over
// TLS. Started again, a game signs in with what it kept: the same id, no new sign-up.
TEST_F(SignIn, GuestsGetTheirOwnCredentialsKeepThemAndPlay)
{
    const std::string keptA = ids().dir() + "/a.creds", keptB = ids().dir() + "/b.creds";
    std::string idA;
    {
        TestPlayer a(guest("Ana", keptA)), b(guest("Bo", keptB));
        pair(a, b);
        idA = a.session().id();
        EXPECT_EQ(nameIn(keptA), idA);
        EXPECT_EQ(nameIn(keptB), b.session().id());
        EXPECT_EQ(std::filesystem::status(keptA).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ready(a, b);
        send(a, {{MSG_MULTI_DATA, attack(200)}, {MSG_MULTI_DATA, attack(200)}});
        EXPECT_EQ(agreedResult(a, b), 1);
    }
    const std::string token = read(keptA).jwt;
    TestPlayer again(guest("Ana", keptA)), other(player("Cy"));
    EXPECT_EQ(again.session().id(), idA);
    pair(again, other);
    EXPECT_EQ(read(keptA).jwt, token) << "no new sign-up while the kept credentials hold";
}

// Credentials the servers do not take are told to their own game ("could not sign in"), and a
// match between others goes on undisturbed.
TEST_F(SignIn, CredentialsThatDoNotHoldAreToldAndChangeNothingForOthers)
{
    TestPlayer a(player("Ana")), b(player("Bo"));
    pair(a, b);
    ready(a, b);

    Credentials mine, theirs;
    const std::string expired = ids().newPlayer(now() - 60, &mine);
    ids().newPlayer(0, &theirs);
    const identity::TrustChain stranger(now());
    const NKey key = NKey::generate(NKeyKind::User);
    const std::string id = PeerKey::idOf({key.publicKey().begin(), key.publicKey().end()});
    const std::string dir = ids().dir();
    ClusterIdentity otherDeployment;
    struct Case {
        const char* what;
        NetSettings settings;
    };
    std::vector<Case> cases = {
        {"expired", player("x", expired)},
        {"another's token with one's own key", player("x", write(dir + "/mixed.creds", {theirs.jwt, mine.seed}))},
        {"a token of another account",
         player("x", write(dir + "/stranger.creds",
                           {identity::UserIssuer::issueUnscoped(stranger.account(), key.publicText(), id, now(), 0),
                            key.seedText()}))},
        {"no credentials", player("x")},
        {"a server of another CA", player("x")},
    };
    cases[3].settings.credentialsFile.clear();
    cases[4].settings.caFile = otherDeployment.caFile();
    for (Case& c : cases) {
        TestPlayer bad(c.settings);
        bad.session().search(TestPlayer::info("US"));
        EXPECT_TRUE(bad.waitFor(signInFailed())) << c.what;
        EXPECT_FALSE(TestPlayer::noted(bad.events(), "net matched")) << c.what;
    }

    send(a, {{MSG_MULTI_DATA, attack(200)}, {MSG_MULTI_DATA, attack(200)}});
    EXPECT_EQ(agreedResult(a, b), 1);
}

// A revoked player is dropped by the servers once they reload, told so, and cannot come back;
// its opponent wins when it falls silent.
TEST_F(SignIn, ARevokedPlayerIsDroppedAndToldSo)
{
    Credentials made;
    TestPlayer a(player("Ana", ids().newPlayer(0, &made))), b(player("Bo"));
    pair(a, b);
    ready(a, b);
    ASSERT_TRUE(ids().revoke(NKey::parseSeed(made.seed, NKeyKind::User)->publicText()));
    cluster.reload();
    EXPECT_TRUE(a.waitFor(signInFailed()));
    a.session().search(TestPlayer::info("KR"));
    ASSERT_TRUE(b.waitFor(has(Event::Type::Result)));
    EXPECT_EQ(results(b), std::vector<int>{1});
    EXPECT_EQ(notedTimes(a.events(), "net connected to"), 1u) << "the servers never took it back";
}
