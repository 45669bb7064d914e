/*
 * Turns the settings given by the host into a stored queue of promotion images, and keeps the push
 * topics in step with the device language. setCrossKind saves the settings and requests one feed.
 * The reply goes either to setCrossJson, which counts the arrival in passesGating, or to
 * setCrossCDNJson, which has no such gate. Both end in queueEntries, which writes numbered URL and
 * package keys, starts missing downloads and rewinds the index. The settings must be stored before
 * a request goes out, because the push reader takes them from the store when the reply arrives.
 */
#include "menus/CrossManager.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <json/json.h>
#include <limits>
#include <memory>
#include "core/GameClock.h"
#include "core/GameSettings.h"
#include "core/bridge/CrossBridge.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/HttpClient.h"
#include "menus/PromoImageCache.h"
#include "menus/PromoText.h"

namespace {

constexpr std::size_t kMaxFeedBytes = 1024 * 1024;
constexpr const char* kEmpty = "empty";
constexpr const char* kOtherTopic = "notion_other";
constexpr const char* kPushOnMsg = "푸시 수신동의가 처리되었습니다.";
constexpr const char* kPushOffMsg = "푸시 수신거부가 처리되었습니다.";

eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

// A function-local static is built at first use, and returning it by reference lets reset() empty
// the same slot that getInstance() fills.
std::unique_ptr<CrossManager>& slot()
{
    static std::unique_ptr<CrossManager> instance;
    return instance;
}

// Writer and readers share this form: prefix "CDN_CROSS_URL" with index 2 gives "CDN_CROSS_URL2".
std::string key(const char* prefix, int index) { return prefix + std::to_string(index); }

// Counters kept in the store stop at the int range instead of wrapping.
int nextCount(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

// The reader is a member pointer, so both feeds share the same limits and reply check and differ
// only in who parses the body.
void sendFeedRequest(eng::HttpRequest request, void (CrossManager::*reader)(const std::string&))
{
    request.connectTimeoutSeconds = PromoImageCache::kConnectTimeout;
    request.readTimeoutSeconds = PromoImageCache::kReadTimeout;
    request.maxResponseBytes = kMaxFeedBytes;
    // The manager outlives every request; a reset in between is caught by asking again.
    request.onComplete = [reader](const eng::HttpResponse& response) {
        // Any reply other than a completed 200 is dropped, which leaves the queue and the gating
        // counters as they were.
        if (response.succeeded && response.statusCode == 200) (CrossManager::getInstance()->*reader)(response.body);
    };
    eng::HttpClient::getInstance()->send(std::move(request));
}

} // namespace

CrossManager* CrossManager::getInstance()
{
    auto& instance = slot();
    if (!instance) {
        // The constructor is private, so std::make_unique could not call it.
        instance.reset(new CrossManager());
        instance->init();
    }
    return instance.get();
}

void CrossManager::reset() { slot().reset(); }

void CrossManager::init()
{
    _cdnEnabled = true;
    // Runs once per instance, so this counts launches; after reset() the next getInstance() counts
    // one more. passesGating compares the number with the feed's start count.
    store()->setInteger("CDN_CROSS_PLCNT", nextCount(getPlayCount()));
    store()->setString("CDN_CROSS_COUNTRY", cross_getDeviceCountry());
    store()->setString("CDN_CROSS_LANG", cross_getDeviceLanguage());
    _koreanCountry = startsWithNoCase(getCountry(), "kr");
    _koreanLanguage = startsWithNoCase(store()->getString("CDN_CROSS_LANG"), "ko");
    _crossKindPush = false;
    _notifyHost = GameSettings::getInstance()->getCrossNotifyHost();
}

void CrossManager::setCrossKind(const std::string& os, const std::string& imageExt, const std::string& size, int kind,
                                const std::string& appId, const std::string& feedUrl, int orientation)
{
    store()->setString("CDN_CROSS_OS", os);
    store()->setString("CDN_CROSS_IMGEXT", imageExt);
    store()->setString("CDN_CROSS_SIZE", size);
    store()->setString("CDN_CROSS_APPID", appId);
    store()->setInteger("CDN_CROSS_SCREEN_ORIENTAL", orientation);
    // Kind 0 selects the push feed and 1 the notification feed. Any other value only stores the
    // settings, leaving the current kind and queue alone.
    if (kind == 0) {
        _crossKindPush = true;
        if (!feedUrl.empty()) requestPushFeed(feedUrl);
    } else if (kind == 1) {
        _crossKindPush = false;
        requestNotifyFeed();
    }
}

void CrossManager::requestPushFeed(const std::string& url)
{
    eng::HttpRequest request;
    request.url = url;
    sendFeedRequest(std::move(request), &CrossManager::setCrossJson);
}

void CrossManager::requestNotifyFeed()
{
    if (_notifyHost.empty()) return;
    // An unknown country is sent as the word "empty", so the parameter is never blank.
    const std::string country = isUnknownCountry(getCountry()) ? kEmpty : getCountry();
    eng::HttpRequest request;
    request.method = eng::HttpRequest::Method::Post;
    // The app id and country are escaped because they come from outside. The orientation is only
    // ever "col" or "row" and needs no escaping. The parameters travel in the query even though
    // the method is POST.
    request.url = _notifyHost + kNotifyPath + "?os=aos&id=" + escapeQueryValue(store()->getString("CDN_CROSS_APPID")) +
                  "&country=" + escapeQueryValue(country) + "&screen=" + getOrientationText();
    sendFeedRequest(std::move(request), &CrossManager::setCrossCDNJson);
}

void CrossManager::setCrossCDNJson(const std::string& body)
{
    const std::optional<CrossFeed> feed = CrossFeed::readNotify(body);
    // A body that cannot be read keeps the old queue, while a readable feed without entries goes
    // on to queueEntries and sets the count to 0.
    if (!feed) return;
    queueEntries(feed->entries);
}

void CrossManager::setCrossJson(const std::string& body)
{
    // The order follows PushReader's fields: the stored size names the image field and the stored
    // os names the package field.
    const CrossFeed::PushReader reader{store()->getString("CDN_CROSS_APPID"), getCountry(),
                                       store()->getString("CDN_CROSS_SIZE"), store()->getString("CDN_CROSS_OS")};
    const std::optional<CrossFeed> feed = CrossFeed::readPush(body, reader);
    // The feed is read first, so a denied or unreadable one does not advance the arrival counter.
    if (!feed || !passesGating(*feed)) return;
    queueEntries(feed->entries);
    // The wait restarts only when the on flag is set after queueing. If it is off, the counter
    // keeps its value and the next arrival can pass at once.
    if (getCrossOn()) store()->setInteger("CDN_CROSS_SKIP_CNT", 0);
}

// A push feed is shown from its start launch on, at arrivals 1, 1 + delay, 1 + 2 * delay, ...
// A reply that arrives after the host switched to the notification feed is not ours any more.
bool CrossManager::passesGating(const CrossFeed& feed)
{
    if (!_crossKindPush) return false;
    store()->setInteger("CDN_CROSS_START_CNT", feed.startPlayCount);
    store()->setInteger("CDN_CROSS_DELAY_CNT", feed.execPlayCount);
    if (getPlayCount() < feed.startPlayCount) return false;
    // The first arrival that reaches the start launch seeds the counter so that it passes
    // immediately. With execPlayCount 3 it is seeded with 3, counts to 4 and passes; setCrossJson
    // then sets it to 0, and later arrivals count 1, 2, 3, with the third passing.
    if (!store()->getBool("CDN_CROSS_START_ON")) {
        store()->setBool("CDN_CROSS_START_ON", true);
        store()->setInteger("CDN_CROSS_SKIP_CNT", feed.execPlayCount);
    }
    const int skip = nextCount(store()->getInteger("CDN_CROSS_SKIP_CNT"));
    store()->setInteger("CDN_CROSS_SKIP_CNT", skip);
    return skip >= feed.execPlayCount;
}

void CrossManager::queueEntries(const std::vector<CrossFeed::Entry>& entries)
{
    // Appended, not concatenated: GCC 12 misreports "." + string as an overlapping copy at -O3.
    std::string ext = ".";
    // The full URL, extension included, is what gets stored, because the popup derives the cache
    // path from the stored URL and must reach the same file as the download. A stored "png" turns
    // ".../a" into ".../a.png".
    ext += store()->getString("CDN_CROSS_IMGEXT");
    int count = 0;
    for (const CrossFeed::Entry& entry : entries) {
        // With downloads disabled the loop stops before its first write, so the count below
        // becomes 0 and the on flag is not raised.
        if (!_cdnEnabled) break;
        const std::string url = entry.imageUrl + ext;
        setCrossOn(true);
        store()->setString(key("CDN_CROSS_URL", count), url);
        store()->setString(key("CDN_CROSS_PACKAGE", count), entry.package);
        if (!PromoImageCache::isCached(url))
            PromoImageCache::download(url, [](const std::string&, const std::string&) {});
        ++count;
    }
    // Keys left by a longer earlier queue stay in the store but fall outside this count. Going
    // from 5 entries to 2 leaves indexes 2 to 4 unused.
    store()->setInteger("CDN_CROSS_CNT", count);
    setCrossIndex(0);
}

bool CrossManager::getCrossOn() { return store()->getBool("CDN_CROSS_ON"); }
void CrossManager::setCrossOn(bool on) { store()->setBool("CDN_CROSS_ON", on); }
// Read back against the caps queueEntries writes with: a damaged store cannot make the popup
// walk millions of entries.
int CrossManager::getCrossCnt()
{
    // A stored 500 reads as 32 and a stored -1 as 0.
    return std::clamp(store()->getInteger("CDN_CROSS_CNT"), 0, static_cast<int>(CrossFeed::kMaxEntries));
}

// An index outside the queue means nothing is left to show.
int CrossManager::getCrossIndex()
{
    const int count = getCrossCnt();
    const int index = store()->getInteger("CDN_CROSS_IDX");
    // An index equal to the count is normal: it is where the popup stands after showing the last
    // entry. With 3 entries, both -1 and 9 read as 3.
    return index < 0 || index > count ? count : index;
}
void CrossManager::setCrossIndex(int index) { store()->setInteger("CDN_CROSS_IDX", index); }
// A missing key gives the word "empty" rather than an empty string.
std::string CrossManager::getCrossUrl(int index) { return store()->getString(key("CDN_CROSS_URL", index), kEmpty); }

std::string CrossManager::getCrossPackage(int index)
{
    return store()->getString(key("CDN_CROSS_PACKAGE", index), kEmpty);
}

void CrossManager::setCrossCDNEnable(bool enable)
{
    _cdnEnabled = enable;
    // Enabling only lifts the block; a queue emptied earlier comes back with the next feed.
    if (enable) return;
    setCrossOn(false);
    store()->setInteger("CDN_CROSS_CNT", 0);
    setCrossIndex(0);
}

int CrossManager::getPlayCount() { return store()->getInteger("CDN_CROSS_PLCNT"); }
std::string CrossManager::getCountry() { return store()->getString("CDN_CROSS_COUNTRY"); }

std::string CrossManager::getOrientationText()
{
    return store()->getInteger("CDN_CROSS_SCREEN_ORIENTAL", 1) == 1 ? "col" : "row";
}

std::string CrossManager::makeAnalyticsJson(const std::string& key, const std::string& package)
{
    Json::Value param;
    param["key"] = key;
    param["value"] = 1;
    param["package"] = package;
    Json::Value root;
    // append() on a null Json::Value makes it an array, which gives "params" its list form even
    // with one element.
    root["params"].append(param);
    return Json::StyledWriter().write(root);
}

void CrossManager::sendShowAnalytics(const std::string& package)
{
    cross_sendAnalytics(_crossKindPush ? "show_push_cross" : "show_noti_cross",
                        makeAnalyticsJson("cross_show", package));
}

void CrossManager::sendClickAnalytics(const std::string& package)
{
    cross_sendAnalytics(_crossKindPush ? "click_push_cross" : "click_noti_cross",
                        makeAnalyticsJson("cross_click", package));
}

std::string CrossManager::topicCodeFor(const std::string& language)
{
    // Chinese is split by script before the plain prefixes are tried: "zh-Hant-TW" matches
    // "zh-hant" and gives "zh_tw", while "zh-Hans" matches none of the four and gives "zh_cn".
    if (startsWithNoCase(language, "zh")) {
        for (const char* tw : {"zh_TW", "zh_HK", "zh-hant", "zh-hk"}) {
            if (startsWithNoCase(language, tw)) return "zh_tw";
        }
        return "zh_cn";
    }
    // Indonesian has an older code "in" and a newer one "id"; both must lead to one topic. Further
    // down, "pt-BR" gives "pt", and an unlisted language gives "en".
    if (startsWithNoCase(language, "in") || startsWithNoCase(language, "id")) return "in";
    for (const char* code : {"ko", "ja", "es", "ru", "pt", "de", "fr", "it", "th", "vi", "hi", "tr"}) {
        if (startsWithNoCase(language, code)) return code;
    }
    return "en";
}

std::string CrossManager::getPushTopic() { return "notion_" + topicCodeFor(store()->getString("CDN_CROSS_LANG")); }

void CrossManager::checkPushTopic()
{
    const std::string topic = getPushTopic();
    // The first run subscribes without asking and records consent as on. Korean devices get the
    // notice; all others also join the shared topic.
    if (!store()->getBool("CDN_CROSS_NOTIREGEND")) {
        store()->setBool("CDN_CROSS_NOTIREGEND", true);
        store()->setBool("CDN_CROSS_NOTION", true);
        store()->setString("CDN_CROSS_NOTION_LANG", topic);
        cross_setSubscribeTopic(topic);
        if (_koreanLanguage) {
            showPushNotice(true);
        } else {
            cross_setSubscribeTopic(kOtherTopic);
        }
        return;
    }
    const std::string remembered = store()->getString("CDN_CROSS_NOTION_LANG");
    if (topic == remembered) return;
    if (!remembered.empty()) {
        // The former language may have been a non-Korean one, so the shared topic is left too and
        // joined again below if it still applies. Going from Korean to English leaves "notion_ko"
        // and "notion_other", then joins "notion_en" and "notion_other".
        cross_setUnsubscribeTopic(remembered);
        cross_setUnsubscribeTopic(kOtherTopic);
    }
    // Remembered before the consent check, so a user who turned push off does not repeat the
    // unsubscribing on each later check.
    store()->setString("CDN_CROSS_NOTION_LANG", topic);
    if (!store()->getBool("CDN_CROSS_NOTION", true)) return;
    cross_setSubscribeTopic(topic);
    if (!_koreanLanguage) cross_setSubscribeTopic(kOtherTopic);
}

void CrossManager::setPushTopic(bool on)
{
    store()->setBool("CDN_CROSS_NOTION", on);
    const std::string topic = getPushTopic();
    if (on) {
        cross_setSubscribeTopic(topic);
    } else {
        cross_setUnsubscribeTopic(topic);
    }
    // Korean devices are told the result in a toast; other devices follow the same choice with the
    // shared topic.
    if (_koreanLanguage) {
        showPushNotice(on);
    } else {
        subscribeOther(on);
    }
}

void CrossManager::subscribeOther(bool on)
{
    if (on) {
        cross_setSubscribeTopic(kOtherTopic);
    } else {
        cross_setUnsubscribeTopic(kOtherTopic);
    }
}

void CrossManager::showPushNotice(bool on)
{
    const std::time_t now = GameClock::now();
    std::tm local{};
    localtime_r(&now, &local);
    char date[40];
    // tm_year counts from 1900 and tm_mon from 0, so year 125 prints as 25 and month 0 as 01.
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday);
    std::string toast = "[";
    toast += store()->getString("CDN_CROSS_NOTION_KOAPPNAME");
    toast += std::string("] ") + (on ? kPushOnMsg : kPushOffMsg) + " (" + date + ")";
    cross_toast(toast);
}
