#pragma once
#include <string>
#include <vector>
#include "core/bridge/CrossHostInterface.h"
#include "host/desktop/DeviceLocale.h"

// Where the desktop program's promotion feeds come from; an empty URL falls back to the game
// settings, and a feed with no URL at all is not requested.
struct DesktopPromoOptions {
    std::string language;
    std::string country;
    std::string crossFeedUrl;
    std::string moreFeedUrl;
};

// DesktopPromoHost: the desktop program's cross-promotion host and the source of the settings a
// phone host hands the promotion managers at start (push feed, more-games document). Store
// pages, notices, analytics and topics are recorded, one line each. Owned by the program;
// install() puts it behind CrossBridge and hands the settings over on the next frame.
class DesktopPromoHost : public CrossHostInterface {
public:
    explicit DesktopPromoHost(DesktopPromoOptions options);
    ~DesktopPromoHost() override;
    DesktopPromoHost(const DesktopPromoHost&) = delete;
    DesktopPromoHost& operator=(const DesktopPromoHost&) = delete;

    void install();
    void uninstall();
    // The settings a phone host would hand over: NativeCrossSet and NativeMoreSet.
    void deliverSettings();

    void goMarketApp(int kind, const std::string& package) override;
    void makeToast(const std::string& text) override { _calls.push_back("toast " + text); }
    std::string getCountry() override { return _locale.country; }
    std::string getLanguage() override { return _locale.language; }
    void sendAnalytics(const std::string& event, const std::string& json) override;
    void setSubscribeTopic(const std::string& topic) override { _calls.push_back("subscribe " + topic); }
    void setUnsubscribeTopic(const std::string& topic) override { _calls.push_back("unsubscribe " + topic); }

    const std::vector<std::string>& getCalls() const { return _calls; }
    const std::string& getCrossFeedUrl() const { return _options.crossFeedUrl; }
    const std::string& getMoreFeedUrl() const { return _options.moreFeedUrl; }

private:
    DesktopPromoOptions _options;
    DeviceLocale _locale;
    std::vector<std::string> _calls;
};
