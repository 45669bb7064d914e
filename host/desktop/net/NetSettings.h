#pragma once
#include <string>
#include <vector>

// NetSettings: where and how the network opponent meets other players through the game
// service. The names are the game service's (a deployment may change them); the times are
// seconds of the wall clock.
struct NetSettings {
    std::vector<std::string> servers; // nats:// or tls:// URLs, a cluster's seeds
    std::string subjectPrefix = "tessaroo.versus";
    double heartbeatInterval = 1.0;
    double blipTime = 3.0;       // silence after which a link shows as lost
    double resendAfter = 1.5;    // unacknowledged records are sent again
    double requestTimeout = 2.0; // one ticket or cancel request
    double connectTimeout = 5.0; // one connection attempt: a slow link needs several round trips
    double ticketRenew = 3.0;    // a waiting ticket is sent again (the service forgets it after 8 s)
    double reconnectWait = 0.25;
    std::string playerName = "Player";
    // Signing in, each optional: the deployment's credentials (the player's own, or shared guest
    // credentials that may only ask the service for the player's own), where the player's own are
    // kept once the service issued them, and the CA that signed the servers' certificates.
    std::string credentialsFile;
    std::string keptCredentials;
    std::string caFile;
};
