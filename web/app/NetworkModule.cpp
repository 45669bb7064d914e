#include "app/NetworkModule.h"
#include "host/desktop/net/NetworkOpponent.h"

// The browser build links the network opponent in: its link speaks NATS over websocket.
std::unique_ptr<VersusOpponent> NetworkModule::createOpponent(const NetSettings& settings,
                                                              const NetworkOpponentLog& log)
{
    auto opponent = std::make_unique<NetworkOpponent>(settings);
    opponent->setLog(log.answer, log.line, log.notice);
    return opponent;
}
