#pragma once
#include <functional>
#include <memory>
#include <string>
#include "host/desktop/VersusOpponent.h"
#include "host/desktop/net/NetSettings.h"

class VersusSession;

// NetworkOpponent: a real player met through the game service on NATS, behind the same interface
// as the desktop bot. Requests go to a VersusSession (its own thread); what the session reports
// is handed to the game each frame on the engine's thread, through NativeEntryPoints, and to the
// host log. Owned by the program; owns the session.
class NetworkOpponent : public VersusOpponent {
public:
    explicit NetworkOpponent(NetSettings settings);
    ~NetworkOpponent() override;
    NetworkOpponent(const NetworkOpponent&) = delete;
    NetworkOpponent& operator=(const NetworkOpponent&) = delete;

    // Every answer handed to the game, and every line about the network, for the host log; a
    // notice shown to the player.
    void setLog(std::function<void(const HostRequest&)> answer, std::function<void(const std::string&)> line,
                std::function<void(const std::string&)> notice);

    bool search(const HostRequest& request) override;
    void relay(const HostRequest& request) override;
    // Hands what arrived to the game; runs every frame.
    void deliver();

private:
    void answer(HostRequest request);
    void answerInt(int code, int value);

    std::unique_ptr<VersusSession> _session;
    std::function<void(const HostRequest&)> _logAnswer;
    std::function<void(const std::string&)> _logLine;
    std::function<void(const std::string&)> _notice;
};
