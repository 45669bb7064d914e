#pragma once
#include <string>
#include <vector>
#include "menus/CrossFeed.h"

// CrossManager: cross promotion's settings, feeds and the queue of images to show. Every
// persisted value lives in the engine's key-value store under "CDN_CROSS_*" and is written at
// once, so the queue survives restarts. Singleton living to the end of the process; reset() is
// the test hook. Downloads are fire-and-forget: they only write cache files.
class CrossManager {
public:
    static constexpr const char* kNotifyPath = "/VanteloExtNotify/ExtNotify.aspx";

    static CrossManager* getInstance();
    static void reset();

    void setCrossKind(const std::string& os, const std::string& imageExt, const std::string& size, int kind,
                      const std::string& appId, const std::string& feedUrl, int orientation);
    // Push-feed and notification-feed readers.
    void setCrossJson(const std::string& body);
    void setCrossCDNJson(const std::string& body);

    bool getCrossOn();
    void setCrossOn(bool on);
    int getCrossCnt();
    int getCrossIndex();
    void setCrossIndex(int index);
    std::string getCrossUrl(int index);
    std::string getCrossPackage(int index);
    // false also empties the queue; downloads then stay off for the run.
    void setCrossCDNEnable(bool enable);
    bool isCrossCDNEnable() const { return _cdnEnabled; }

    bool isCrossKindPush() const { return _crossKindPush; }
    bool isKoreanCountry() const { return _koreanCountry; }
    bool isKoreanLanguage() const { return _koreanLanguage; }
    int getPlayCount();
    std::string getCountry();
    std::string getOrientationText();

    // The notification service's origin ("https://host"); from the game settings at first use.
    void setNotifyHost(const std::string& origin) { _notifyHost = origin; }
    const std::string& getNotifyHost() const { return _notifyHost; }

    // Analytics of a showing or tap: the event name follows the current feed.
    void sendShowAnalytics(const std::string& package);
    void sendClickAnalytics(const std::string& package);
    // {"params": [{"key": key, "value": 1, "package": package}]}, jsoncpp's styled text.
    static std::string makeAnalyticsJson(const std::string& key, const std::string& package);

    void checkPushTopic();
    void setPushTopic(bool on);
    // "notion_" and the code of the device language.
    std::string getPushTopic();
    static std::string topicCodeFor(const std::string& language);

private:
    CrossManager() = default;
    void init();
    void requestPushFeed(const std::string& url);
    void requestNotifyFeed();
    bool passesGating(const CrossFeed& feed);
    void queueEntries(const std::vector<CrossFeed::Entry>& entries);
    void subscribeOther(bool on);
    void showPushNotice(bool on);

    std::string _notifyHost;
    bool _crossKindPush = false;
    bool _cdnEnabled = true;
    bool _koreanCountry = false;
    bool _koreanLanguage = false;
};
