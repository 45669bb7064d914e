/*
 * Saves a trust chain to a folder and loads it again, first intact and then with one file at a
 * time spoiled. The sample chain has two different roles and a revocation, and equality is judged
 * by comparing the complete server configuration made from each chain. Both are asked for the same
 * fixed moment, since a later issue time would change the signed tokens.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>
#include "service/identity/SecretFile.h"
#include "service/identity/TrustChain.h"

using identity::TrustChain;

namespace {

// Gives each test an empty folder of its own and removes it with its contents at the end of the
// scope.
struct Folder {
    std::string path;
    Folder()
    {
        std::string pattern = std::string(TESS_BUILD_DIR) + "/chain-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TrustChain sampleChain()
{
    TrustChain chain(1700000000);
    identity::UserRole player;
    player.name = "player";
    player.publish.allow = {"game.svc.{{name()}}.>"};
    player.subscribe = {{"game.to.{{name()}}"}, {"$JS.API.>"}};
    player.maxPayload = 2048;
    identity::UserRole guest;
    guest.name = "guest";
    guest.publish.allow = {"game.signup"};
    guest.bearer = true;
    chain.addRole(player);
    chain.addRole(guest);
    // This is not a well-formed key text; it only has to survive the round trip so that the
    // comparison covers revocations.
    chain.revoke("UREVOKED", 1700000100);
    return chain;
}

} // namespace

TEST(TrustChainFolder, AChainSavedAndLoadedMakesTheSameTokens)
{
    const Folder dir;
    const TrustChain chain = sampleChain();
    ASSERT_TRUE(chain.save(dir.path));
    const std::optional<TrustChain> back = TrustChain::load(dir.path);
    ASSERT_TRUE(back);
    // Ed25519 signatures are deterministic: equal tokens mean equal keys, roles and revocations.
    EXPECT_EQ(back->serverConfig(1700000200), chain.serverConfig(1700000200));
    EXPECT_EQ(back->role("player").maxPayload, 2048);
    EXPECT_TRUE(back->role("guest").bearer);

    for (const auto& file : std::filesystem::directory_iterator(dir.path)) {
        struct stat st {};
        ASSERT_EQ(stat(file.path().c_str(), &st), 0);
        // The mask drops the file type and keeps the permission bits: read and write for the
        // owner, nothing for anyone else, on every file the save left.
        EXPECT_EQ(st.st_mode & 0777, 0600U) << file.path();
    }
}

TEST(TrustChainFolder, AFolderWithAPartMissingOrDamagedLoadsNothing)
{
    const Folder dir;
    ASSERT_TRUE(sampleChain().save(dir.path));
    // An emptied seed, a seed far too short, a text where a number belongs, and JSON that breaks
    // off.
    const std::pair<std::string, std::string> damages[] = {{"/account.seed", ""},
                                                           {"/role-guest.seed", "SAXYZ\n"},
                                                           {"/chain.json", "{\"created\": \"soon\"}"},
                                                           {"/chain.json", "[1"}};
    for (const auto& [file, text] : damages) {
        const std::string path = dir.path + file;
        // The good content is put back after each case, so a refusal comes from one damaged file
        // alone.
        const std::optional<std::string> kept = identity::readWholeFile(path);
        ASSERT_TRUE(identity::writeSecretFile(path, text));
        EXPECT_FALSE(TrustChain::load(dir.path)) << file << " as " << text;
        ASSERT_TRUE(identity::writeSecretFile(path, *kept));
    }
    // Loading works again, which shows that the refusals came from the damage and not from
    // rewriting the files.
    EXPECT_TRUE(TrustChain::load(dir.path));
}
