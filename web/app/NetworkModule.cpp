#include "app/NetworkModule.h"
#include <cstdio>

// The browser build has no link to the versus servers yet: the desktop hosts fall back to the bot.
std::unique_ptr<VersusOpponent> NetworkModule::createOpponent(const NetSettings&, const NetworkOpponentLog&)
{
    std::fprintf(stderr, "tessaroo: online play is not available in the browser\n");
    return nullptr;
}
