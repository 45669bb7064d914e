// The online-play module's entry point: the program opens the module and calls it when it builds
// the network opponent; everything else the opponent uses comes from the program itself.
#include "app/NetworkModule.h"
#include "host/desktop/net/NetworkOpponent.h"

extern "C" __attribute__((visibility("default"))) VersusOpponent*
tessCreateNetworkOpponent(const NetSettings& settings, const NetworkOpponentLog& log)
{
    auto* opponent = new NetworkOpponent(settings);
    opponent->setLog(log.answer, log.line, log.notice);
    return opponent;
}
