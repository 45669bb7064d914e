/*
 * Supplies the promotion settings and records what the game asks of the promotion host. The
 * constructor fixes the feed URLs and locale, install() schedules one delivery, and
 * deliverSettings() passes each feed on separately. Store and analytics calls only add a line to
 * _calls, so nothing leaves the program through them.
 */
#include "host/desktop/DesktopPromoHost.h"
#include "core/GameSettings.h"
#include "core/bridge/CrossBridge.h"
#include "core/bridge/PromoEntryPoints.h"
#include "engine/director/Director.h"

namespace {

constexpr const char* kDeliverKey = "desktop_promo_settings";
// What a phone host of this app passes: Android store ids, PNG images, portrait screens.
constexpr const char* kOsField = "AOS_PACKAGE";
constexpr const char* kImageType = "png";
constexpr const char* kImageField = "IMG_720";
constexpr int kPushFeed = 0, kPortrait = 1;

} // namespace

DesktopPromoHost::DesktopPromoHost(DesktopPromoOptions options)
    : _options(std::move(options)), _locale(DeviceLocale::fromEnvironment(_options.language, _options.country))
{
    const GameSettings* settings = GameSettings::getInstance();
    // A URL given in the options wins. The result is written back to _options, so the getters
    // report the URL really used.
    if (_options.crossFeedUrl.empty()) _options.crossFeedUrl = settings->getCrossFeedUrl();
    if (_options.moreFeedUrl.empty()) _options.moreFeedUrl = settings->getMoreFeedUrl();
}

DesktopPromoHost::~DesktopPromoHost() { uninstall(); }

void DesktopPromoHost::install()
{
    CrossBridge::setHost(this);
    // Fires once with no delay. This object is the target, so uninstall() also cancels a delivery
    // that has not run yet.
    eng::Director::getInstance()->getScheduler()->schedule([this](float) { deliverSettings(); }, this, 0, 0, 0, false,
                                                           kDeliverKey);
}

void DesktopPromoHost::uninstall()
{
    if (CrossBridge::getHost() == this) CrossBridge::setHost(nullptr);
    if (eng::Director::hasInstance()) eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void DesktopPromoHost::deliverSettings()
{
    const std::string& appId = GameSettings::getInstance()->getStorePackage();
    // Still empty here means that neither the options nor the settings had a URL. The two feeds
    // are independent, so one can be delivered without the other.
    if (!_options.crossFeedUrl.empty()) {
        PromoEntryPoints::NativeCrossSet(kOsField, kImageType, kImageField, kPushFeed, appId, _options.crossFeedUrl,
                                         kPortrait);
    }
    if (!_options.moreFeedUrl.empty()) {
        PromoEntryPoints::NativeMoreSet(kOsField, kImageType, _locale.country, appId, _options.moreFeedUrl, kPortrait,
                                        0);
    }
}

void DesktopPromoHost::goMarketApp(int kind, const std::string& package)
{
    // For example, kind 1 and package "com.example" are recorded as "store 1 com.example".
    _calls.push_back("store " + std::to_string(kind) + " " + package);
}

void DesktopPromoHost::sendAnalytics(const std::string& event, const std::string& json)
{
    _calls.push_back("analytics " + event + " " + json);
}
