#pragma once
#include <functional>
#include <memory>
#include <string>
#include "core/bridge/HostRequest.h"
#include "host/desktop/VersusOpponent.h"
#include "host/desktop/net/NetSettings.h"

// What the network opponent writes to the host log: every answer handed to the game, and every
// line about the network.
struct NetworkOpponentLog {
    std::function<void(const HostRequest&)> answer;
    std::function<void(const std::string&)> line;
    // A short notice to the player (the sign-in failed).
    std::function<void(const std::string&)> notice;
};

// The online-play module's one entry point (NATS client, TLS and signing live only there).
using NetworkOpponentFactory = VersusOpponent* (*)(const NetSettings&, const NetworkOpponentLog&);
inline constexpr const char* kNetworkOpponentFactory = "tessCreateNetworkOpponent";

// NetworkModule: opens the online-play module beside the program when the first network opponent
// is built, so sessions against the desktop bot never load it. Null, with the reason on standard
// error, when the module cannot be opened.
class NetworkModule {
public:
    static std::unique_ptr<VersusOpponent> createOpponent(const NetSettings& settings, const NetworkOpponentLog& log);
};
