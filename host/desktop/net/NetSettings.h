#pragma once
#include <string>
#include <vector>

// NetSettings: where and how the network opponent meets other players. The names are the game
// service's (a deployment may change them); the times are seconds of the wall clock.
struct NetSettings {
    std::vector<std::string> servers; // nats:// or tls:// URLs, a cluster's seeds
    std::string subjectPrefix = "tessaroo.versus";
    std::string bucket = "tessaroo_versus_lobby";
    std::string slotKey = "waiting";
    int replicas = 3;     // falls back to 1 on a single server
    double slotTtl = 4.0; // a waiting entry nobody renews is gone after this
    double renewInterval = 1.0;
    double lookInterval = 0.1; // a waiter checks that its entry still holds the slot
    double heartbeatInterval = 1.0;
    double presenceTimeout = 3.0;  // silence after which the opponent has left
    double handshakeTimeout = 3.0; // a taken waiter that never answers is given up
    double resendAfter = 1.5;      // unacknowledged records are sent again
    double requestTimeout = 2.0;   // one key-value request
    double reconnectWait = 0.25;
    std::string playerName = "Player";
};
