#pragma once
#include <memory>
#include "OnlineVersus.h"

// The identity comes first, so the cluster of the fixture below can be made with it.
struct SecureVersusIdentity {
    ClusterIdentity identity;
};

// Online versus as a deployment runs it: TLS everywhere, the servers let every identity use only
// its role's subjects, the service signs in with its own and gives guests theirs.
class SecureVersus : private SecureVersusIdentity, public OnlineVersus {
protected:
    SecureVersus() : OnlineVersus(&identity) {}

    const ClusterIdentity& ids() const { return identity; }
    // A player signing in with its own credentials (or, given, those).
    NetSettings player(const std::string& name, std::string credentials = {}) const
    {
        NetSettings s;
        s.servers = cluster.urlList();
        s.playerName = name;
        s.caFile = identity.caFile();
        s.credentialsFile = credentials.empty() ? identity.newPlayer(0) : std::move(credentials);
        return s;
    }
    // A guest keeping the player's credentials it is given at `kept`.
    NetSettings guest(const std::string& name, const std::string& kept) const
    {
        NetSettings s = player(name, identity.guestCredentials());
        s.keptCredentials = kept;
        return s;
    }
    static TestPlayer::Check signInFailed()
    {
        return [](const std::vector<Event>& e) { return !TestPlayer::ofType(e, Event::Type::SignInFailed).empty(); };
    }
};
