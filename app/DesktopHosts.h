#pragma once
#include <functional>
#include <memory>
#include "app/CommandLine.h"
#include "app/NetworkModule.h"

class DesktopHost;
class DesktopGdprHost;
class DesktopPromoHost;
class VersusBot;
class VersusOpponent;

// DesktopHosts: every host service of the desktop program behind the bridges (phone services,
// consent country, cross promotion, the versus opponent: the bot, or real players on a NATS
// cluster with --versus-server). Installed together once the Director exists; the destructor
// takes them out again in reverse order, the opponents (whose logs write through the host)
// before the host.
class DesktopHosts {
public:
    using OpponentFactory =
        std::function<std::unique_ptr<VersusOpponent>(const NetSettings&, const NetworkOpponentLog&)>;

    // network builds the opponent of --versus-server (the online-play module's; tests give theirs).
    explicit DesktopHosts(const Options& options, const OpponentFactory& network = &NetworkModule::createOpponent);
    ~DesktopHosts();
    DesktopHosts(const DesktopHosts&) = delete;
    DesktopHosts& operator=(const DesktopHosts&) = delete;

private:
    std::unique_ptr<DesktopHost> _host;
    std::unique_ptr<VersusBot> _bot;
    std::unique_ptr<VersusOpponent> _network; // from the online-play module
    std::unique_ptr<DesktopGdprHost> _gdpr;
    std::unique_ptr<DesktopPromoHost> _promo;
};
