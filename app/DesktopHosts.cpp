/*
 * Builds the host services from the options and installs them in a fixed order: the main host,
 * already holding its versus opponent, then consent, then promotion. The opponent comes from the
 * given factory when servers are named; the bot steps in when there are none or the factory
 * returns null.
 */
#include "app/DesktopHosts.h"
#include <cstdlib>
#include "host/desktop/DesktopGdprHost.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopPromoHost.h"
#include "host/desktop/VersusBot.h"

namespace {

constexpr const char* kKeptCredentials = "versus.creds";

NetSettings networkSettings(const Options& options, const DesktopHost& host)
{
    NetSettings settings;
    settings.servers = options.versusServers;
    settings.credentialsFile = options.versusCreds;
    settings.caFile = options.versusCa;
    settings.keptCredentials = host.dataFile(kKeptCredentials);
    // The option wins, then a USER variable that is not empty; failing both, playerName keeps the
    // default of NetSettings.
    if (!options.versusName.empty()) settings.playerName = options.versusName;
    else if (const char* user = std::getenv("USER"); user && *user) settings.playerName = user;
    return settings;
}

} // namespace

DesktopHosts::DesktopHosts(const Options& options, const OpponentFactory& network)
{
    DesktopHostOptions hostOptions;
    hostOptions.language = options.lang;
    hostOptions.country = options.country;
    hostOptions.dataDir = options.dataDir;
    hostOptions.hostLogPath = options.hostLogFile;
    _host = std::make_unique<DesktopHost>(hostOptions);
    if (!options.versusServers.empty()) {
        // The callbacks hold a bare pointer to the host, so the opponent using them must be gone
        // before _host is freed.
        const NetworkOpponentLog log{[host = _host.get()](const HostRequest& answer) { host->logAnswer(answer); },
                                     [host = _host.get()](const std::string& line) { host->logLine(line); },
                                     [host = _host.get()](const std::string& text) { host->showNotice(text); }};
        _network = network(networkSettings(options, *_host), log);
        _host->setVersusOpponent(_network.get());
    }
    if (!_network) {
        _bot = std::make_unique<VersusBot>();
        _host->setVersusOpponent(_bot.get());
        _bot->setAnswerObserver([host = _host.get()](const HostRequest& record) { host->logAnswer(record); });
    }
    _host->install();
    _gdpr = std::make_unique<DesktopGdprHost>(options.country);
    _gdpr->install();
    _promo = std::make_unique<DesktopPromoHost>(
        DesktopPromoOptions{options.lang, options.country, options.crossFeedUrl, options.moreFeedUrl});
    _promo->install();
}

DesktopHosts::~DesktopHosts()
{
    _promo.reset();
    _gdpr.reset();
    // The host was given a plain pointer, so it is cleared while the opponent still exists.
    _host->setVersusOpponent(nullptr);
    _network.reset();
    _bot.reset();
    _host.reset();
}
