/*
 * Builds a folder of certificates and keys by running the certificate script and the identity
 * program, then serves paths, configuration text and credentials out of it. The constructor fills
 * both subfolders, and the other methods derive their paths from that one directory. A player's
 * token is signed in this process from the stored trust chain, while revoking goes through the
 * identity program.
 */
#include "ClusterIdentity.h"
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include "host/desktop/net/PeerKey.h"
#include "service/identity/SecretFile.h"
#include "service/identity/TrustChain.h"
#include "service/identity/UserIssuer.h"

using identity::NKey;
using identity::NKeyKind;

namespace {

void run(const std::string& command)
{
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

} // namespace

ClusterIdentity::ClusterIdentity()
{
    std::string pattern = std::string(TESS_BUILD_DIR) + "/identity-XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, so the string must be writable and
    // is copied to _dir only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the identity folder");
    _dir = pattern;
    run("bash " + std::string(TESS_SOURCE_DIR) + "/scripts/make_certs.sh " + _dir + "/certs");
    run(std::string(TESS_IDENTITY_PATH) + " init " + _dir + "/identity " + TESS_SOURCE_DIR + "/service/roles.json");
}

ClusterIdentity::~ClusterIdentity()
{
    if (!_owned) return;
    // With an error_code a failed removal is not thrown out of the destructor, which would end the
    // process.
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

std::string ClusterIdentity::routeTls() const
{
    return "tls { cert_file: \"" + _dir + "/certs/server.pem\", key_file: \"" + _dir +
           "/certs/server-key.pem\", ca_file: \"" + caFile() + "\", timeout: 10 }\n";
}

// The servers read an include only beside their own configuration: the chain's lines are copied in.
std::string ClusterIdentity::serverConfig() const
{
    return identity::readWholeFile(_dir + "/identity/auth.conf").value_or("") + "\n" + routeTls();
}

std::vector<std::string> ClusterIdentity::serviceArgs() const
{
    return {"--creds",      _dir + "/identity/service.creds",   "--ca", caFile(),
            "--signup-key", _dir + "/identity/role-player.seed"};
}

std::string ClusterIdentity::newPlayer(std::int64_t expiresAt, identity::Credentials* made) const
{
    const std::optional<identity::TrustChain> chain = identity::TrustChain::load(_dir + "/identity");
    if (!chain) throw std::runtime_error("no trust chain in " + _dir);
    const identity::UserIssuer issuer(*NKey::parseSeed(chain->roleKey("player").seedText(), NKeyKind::Account),
                                      chain->account().publicText());
    const NKey key = NKey::generate(NKeyKind::User);
    const std::string id = PeerKey::idOf({key.publicKey().begin(), key.publicKey().end()});
    const identity::Credentials creds{issuer.issue(key.publicText(), id, std::time(nullptr), expiresAt),
                                      key.seedText()};
    const std::string path = _dir + "/" + id + ".creds";
    if (!identity::writeSecretFile(path, creds.format())) throw std::runtime_error("cannot write " + path);
    // Filled in only once the file is written, so a throw above leaves the caller's object as it
    // was.
    if (made) *made = creds;
    return path;
}

bool ClusterIdentity::revoke(const std::string& userPublic) const
{
    // A failed command comes back as false here, where run would throw.
    return std::system((std::string(TESS_IDENTITY_PATH) + " revoke " + _dir + "/identity " + userPublic).c_str()) == 0;
}
