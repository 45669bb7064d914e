#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "service/identity/Credentials.h"

// ClusterIdentity: what a test cluster needs to run as a deployment does: a CA and the servers'
// certificate (scripts/make_certs.sh), and a trust chain with the game's roles (tess-identity
// init with service/roles.json), in a folder under the build directory removed when it goes.
// Gives the servers' configuration lines, the service's sign-in options, the guests' shared
// credentials, and makes or revokes a player's own.
class ClusterIdentity {
public:
    ClusterIdentity();
    // One made by another process, in its folder (left to its maker).
    explicit ClusterIdentity(std::string existingDir) : _dir(std::move(existingDir)), _owned(false) {}
    ~ClusterIdentity();
    ClusterIdentity(const ClusterIdentity&) = delete;
    ClusterIdentity& operator=(const ClusterIdentity&) = delete;

    // Lines for each server as they stand now: the trust chain and TLS for clients; `routeTls`
    // for the cluster block.
    std::string serverConfig() const;
    std::string routeTls() const;
    const std::string& dir() const { return _dir; }
    std::string caFile() const { return _dir + "/certs/ca.pem"; }
    std::string guestCredentials() const { return _dir + "/identity/guest.creds"; }
    // The service program's options: its credentials, the CA and the player role's key.
    std::vector<std::string> serviceArgs() const;
    // A player's own credentials: a new key, its token of the player role named after the key's
    // id, valid until `expiresAt` (0: no end). Written to a file named after the id, its path returned.
    std::string newPlayer(std::int64_t expiresAt, identity::Credentials* made = nullptr) const;
    // The user's tokens issued until now are refused once the servers take the new configuration.
    bool revoke(const std::string& userPublic) const;

private:
    std::string _dir;
    bool _owned = true;
};
