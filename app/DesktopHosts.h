#pragma once
#include <memory>
#include "app/CommandLine.h"

class DesktopHost;
class DesktopGdprHost;
class DesktopPromoHost;
class VersusBot;
class VersusOpponent;

// DesktopHosts: every host service of the desktop program behind the bridges (phone services,
// consent country, cross promotion, the versus opponent: the bot, or real players on a NATS
// cluster with --versus-server). Installed together once the Director exists; the destructor
// takes them out again in reverse order.
class DesktopHosts {
public:
    explicit DesktopHosts(const Options& options);
    ~DesktopHosts();
    DesktopHosts(const DesktopHosts&) = delete;
    DesktopHosts& operator=(const DesktopHosts&) = delete;

private:
    std::unique_ptr<VersusBot> _bot;
    std::unique_ptr<VersusOpponent> _network; // from the online-play module
    std::unique_ptr<DesktopHost> _host;
    std::unique_ptr<DesktopGdprHost> _gdpr;
    std::unique_ptr<DesktopPromoHost> _promo;
};
