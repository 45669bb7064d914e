#include "app/DesktopHosts.h"
#include "host/desktop/DesktopGdprHost.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopPromoHost.h"
#include "host/desktop/VersusBot.h"

DesktopHosts::DesktopHosts(const Options& options)
{
    DesktopHostOptions hostOptions;
    hostOptions.language = options.lang;
    hostOptions.country = options.country;
    hostOptions.dataDir = options.dataDir;
    hostOptions.hostLogPath = options.hostLogFile;
    _bot = std::make_unique<VersusBot>();
    _host = std::make_unique<DesktopHost>(hostOptions);
    _host->setVersusOpponent(_bot.get());
    _bot->setAnswerObserver([host = _host.get()](const HostRequest& record) { host->logAnswer(record); });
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
    _host->setVersusOpponent(nullptr);
    _host.reset();
    _bot.reset();
}
