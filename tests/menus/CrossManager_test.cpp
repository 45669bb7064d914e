/*
 * Drives the promotion manager from the host's settings call to the queue the game reads.
 * NativeCrossSet picks a push or notification feed, the manager fetches it from the test server,
 * filters it, downloads the images and stores the queue, so that a restart finds it again.
 * Requests finish in settle, which has to run before results are read. Other tests cover the
 * launch and arrival counters, damaged stored numbers, and the analytics and push topic calls
 * recorded by the fake host.
 */
#include "menus/CrossManager.h"
#include <gtest/gtest.h>
#include <json/json.h>
#include "core/GameClock.h"
#include "core/bridge/PromoEntryPoints.h"
#include "menus/PromoArt.h"
#include "menus/PromoFixture.h"
#include "menus/PromoImageCache.h"

namespace {

class CrossManagerTest : public PromoFixture {
protected:
    void TearDown() override
    {
        // A test may have fixed the clock; it is released here so that later tests see real time.
        GameClock::setFixed(std::nullopt);
        PromoFixture::TearDown();
    }

    // A push feed of the given packages, each with an image served as PNG.
    std::string pushFeed(const std::vector<std::string>& packages, int start = 0, int exec = 0)
    {
        Json::Value root;
        root["START_PLAY_COUNT"] = start;
        root["EXEC_PLAY_COUNT"] = exec;
        for (const std::string& p : packages) {
            Json::Value e;
            e["AOS_PACKAGE"] = p;
            // The feed carries the URL without an extension. The manager adds the image type from
            // the settings call, which is why the picture is served under the name with .png.
            e["IMG_720"] = server.url("/cross/" + p);
            e["ALLOW_CONTRY_CODE"] = "empty";
            e["DENY_CONTRY_CODE"] = "empty";
            root["PACKAGE"].append(e);
            server.serve("/cross/" + p + ".png", promo_art::poster(72, 128, 0));
        }
        return Json::writeString(Json::StreamWriterBuilder(), root);
    }
    void setPush(const std::string& feedUrl)
    {
        // The 0 after the image field chooses the push feed, and the last 1 gives the orientation
        // text col.
        PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "png", "IMG_720", 0, "com.me", feedUrl, 1);
        // Waits until the feed and its images are done, so callers can read the queue at once.
        ASSERT_TRUE(settle());
    }
    std::vector<std::string> queue()
    {
        std::vector<std::string> out;
        for (int i = 0; i < manager()->getCrossCnt(); ++i) out.push_back(manager()->getCrossPackage(i));
        return out;
    }
    static CrossManager* manager() { return CrossManager::getInstance(); }
};

TEST_F(CrossManagerTest, FirstUseCountsLaunchesAndReadsTheLocaleOnce)
{
    const struct {
        const char *country, *language;
        // The second row shows that case does not matter and that text after the first two letters
        // is ignored.
        bool koreanCountry, koreanLanguage;
    } cases[] = {
        {"KR", "ko", true, true}, {"kr_x", "KO_kr", true, true}, {"us", "en", false, false}, {"", "", false, false}};
    int launches = 0;
    for (const auto& c : cases) {
        crossHost.country = c.country;
        crossHost.language = c.language;
        // The locale is read on first use, so the host's answers must be set before the restart.
        restart();
        EXPECT_EQ(manager()->isKoreanCountry(), c.koreanCountry) << c.country;
        EXPECT_EQ(manager()->isKoreanLanguage(), c.koreanLanguage) << c.language;
        EXPECT_EQ(manager()->getCountry(), c.country);
        // The count is kept in the store, so each restart adds one to the launches before it.
        EXPECT_EQ(manager()->getPlayCount(), ++launches);
        EXPECT_TRUE(manager()->isCrossCDNEnable());
    }
}

TEST_F(CrossManagerTest, APushFeedFillsAQueueThatSurvivesARestart)
{
    server.serve("/feed", pushFeed({"com.a", "com.b", "com.c"}));
    setPush(server.url("/feed"));
    EXPECT_TRUE(manager()->isCrossKindPush());
    EXPECT_TRUE(manager()->getCrossOn());
    EXPECT_EQ(queue(), (std::vector<std::string>{"com.a", "com.b", "com.c"}));
    EXPECT_EQ(manager()->getCrossUrl(1), server.url("/cross/com.b.png"));
    EXPECT_TRUE(PromoImageCache::isCached(server.url("/cross/com.c.png")));
    // Moved off the start so that the check after the restart shows the index was stored too.
    manager()->setCrossIndex(2);

    restart();
    EXPECT_TRUE(manager()->getCrossOn());
    EXPECT_EQ(queue(), (std::vector<std::string>{"com.a", "com.b", "com.c"}));
    EXPECT_EQ(manager()->getCrossIndex(), 2);
    EXPECT_EQ(manager()->getOrientationText(), "col");
    // An index past the end of the queue gives this text, not an error.
    EXPECT_EQ(manager()->getCrossUrl(7), "empty");
}

TEST_F(CrossManagerTest, BadFeedsChangeNothing)
{
    // A good feed comes first, so that a bad one has a queue it could damage.
    server.serve("/feed", pushFeed({"com.a", "com.b"}));
    setPush(server.url("/feed"));
    // The 404 row carries a usable feed, so only its status can turn it away. The deep row has
    // balanced brackets, 50000 arrays inside each other, and must be refused without exhausting
    // the stack.
    const struct {
        const char* name;
        PromoServer::Reply reply;
    } cases[] = {
        {"garbage", {200, "{\"PACKAGE\": [", {}, {}}},
        {"404", {404, pushFeed({"com.x"}), {}, {}}},
        {"huge", {200, std::string(2 * 1024 * 1024, '{'), {}, {}}},
        {"other scheme", {200, {}, "file:///etc/hostname", {}}},
        {"deep", {200, std::string(50000, '[') + std::string(50000, ']'), {}, {}}},
    };
    for (const auto& c : cases) {
        server.serve("/bad", c.reply);
        setPush(server.url("/bad"));
        EXPECT_EQ(queue(), (std::vector<std::string>{"com.a", "com.b"})) << c.name;
        EXPECT_TRUE(manager()->getCrossOn()) << c.name;
    }
}

TEST_F(CrossManagerTest, SwitchingDownloadsOffEmptiesTheQueueAndLaterFeedsQueueNothing)
{
    server.serve("/feed", pushFeed({"com.a", "com.b"}));
    setPush(server.url("/feed"));
    // Switching off clears the queue that is already there, not only later ones.
    manager()->setCrossCDNEnable(false);
    EXPECT_FALSE(manager()->getCrossOn());
    EXPECT_EQ(manager()->getCrossCnt(), 0);
    server.serve("/feed2", pushFeed({"com.z"}));
    setPush(server.url("/feed2"));
    EXPECT_EQ(manager()->getCrossCnt(), 0);
    EXPECT_FALSE(manager()->getCrossOn());
    // Not even the picture is fetched while downloads are off.
    EXPECT_FALSE(PromoImageCache::isCached(server.url("/cross/com.z.png")));
    // The next start switches them on again.
    restart();
    setPush(server.url("/feed2"));
    EXPECT_EQ(queue(), std::vector<std::string>{"com.z"});
}

TEST_F(CrossManagerTest, TheNotificationFeedIsAPostWithEscapedQuery)
{
    manager()->setNotifyHost(server.origin());
    // The second entry has the url empty and is dropped, so the queue ends with one package.
    server.serve(CrossManager::kNotifyPath,
                 PromoServer::Reply{200,
                                    R"({"notilist": [{"url": ")" + server.url("/n/one") +
                                        R"(", "id": "com.one"}, {"url": "empty", "id": "x"}]})",
                                    {},
                                    {}});
    server.serve("/n/one.webp", promo_art::poster(60, 100, 1));
    crossHost.country = "null";
    restart();
    // Set again because the restart replaced the manager that held it.
    manager()->setNotifyHost(server.origin());
    // The 1 after the image field chooses the notification feed, so the empty push URL is not
    // needed.
    PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "webp", "IMG_720", 1, "com.me&x=1", "", 0);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(manager()->isCrossKindPush());
    EXPECT_EQ(server.method(CrossManager::kNotifyPath), "POST");
    EXPECT_EQ(server.hits(CrossManager::kNotifyPath), 1);
    EXPECT_TRUE(PromoImageCache::isCached(server.url("/n/one.webp")));
    EXPECT_EQ(queue(), std::vector<std::string>{"com.one"});
}

TEST_F(CrossManagerTest, TheNotificationQueryCarriesTheSettings)
{
    manager()->setNotifyHost(server.origin());
    PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "webp", "IMG_720", 1, "com.me&x=1", "", 0);
    ASSERT_TRUE(settle());
    // The & and = inside the app id are written as %26 and %3D; left alone they would end the id
    // and start a new parameter. The last argument of the settings call, 0, gives screen=row.
    EXPECT_EQ(server.lastTarget(),
              std::string(CrossManager::kNotifyPath) + "?os=aos&id=com.me%26x%3D1&country=us&screen=row");
}

// Push feeds wait for their start launch, then show on arrivals 1, 1 + delay, 1 + 2 * delay, ...
TEST_F(CrossManagerTest, PushFeedsAreGatedByStartLaunchAndDelay)
{
    struct Case {
        const char* name;
        int start, delay;
        std::vector<bool> queuedPerArrival;
    };
    // With start 1 and delay 3 the feed is queued on arrivals 1, 4 and 7. A delay of 0 or 1 queues
    // it every time.
    for (const Case& c : {Case{"every second arrival", 2, 2, {true, false, true, false, true}},
                          Case{"every third", 1, 3, {true, false, false, true, false, false, true}},
                          Case{"no delay", 2, 0, {true, true, true}}, Case{"delay one", 1, 1, {true, true}}}) {
        SCOPED_TRACE(c.name);
        // The gate's state lives in the store and would carry over from the previous row. It is
        // cleared before the restart, which then makes the launch count 1.
        store()->deleteKey("CDN_CROSS_START_ON");
        store()->setInteger("CDN_CROSS_PLCNT", 0);
        store()->setInteger("CDN_CROSS_CNT", 0);
        restart();
        const std::string feed = pushFeed({"com.a"}, c.start, c.delay);
        // Plays the launches before the start launch. With start 2 the loop runs once, sees an
        // empty queue and restarts, so the arrivals below happen in launch 2.
        for (int launch = 1; launch < c.start; ++launch) {
            PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "png", "IMG_720", 0, "com.me", "", 1);
            // The feed is handed over directly, so each call is exactly one arrival and no request
            // has to finish first.
            manager()->setCrossJson(feed);
            EXPECT_EQ(manager()->getCrossCnt(), 0) << "launch " << launch;
            restart();
        }
        PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "png", "IMG_720", 0, "com.me", "", 1);
        std::vector<bool> queued;
        for (std::size_t i = 0; i < c.queuedPerArrival.size(); ++i) {
            // Empties the queue before each arrival, so a count of 1 means that this arrival
            // filled it.
            manager()->setCrossOn(false);
            store()->setInteger("CDN_CROSS_CNT", 0);
            manager()->setCrossJson(feed);
            queued.push_back(manager()->getCrossCnt() == 1);
        }
        EXPECT_EQ(queued, c.queuedPerArrival);
        EXPECT_EQ(store()->getInteger("CDN_CROSS_START_CNT"), c.start);
        EXPECT_EQ(store()->getInteger("CDN_CROSS_DELAY_CNT"), c.delay);
        // Lets the image downloads finish before the next row resets the state.
        ASSERT_TRUE(settle());
    }
}

// A push reply that comes after the host chose the notification feed queues nothing.
TEST_F(CrossManagerTest, ALatePushReplyIsDropped)
{
    server.serve("/slow-feed", PromoServer::Reply{200, pushFeed({"com.late"}), {}, {}});
    PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "png", "IMG_720", 0, "com.me", server.url("/slow-feed"), 1);
    // Changes the kind before settle has let the push reply in, so the reply meets a manager that
    // now wants the other feed.
    PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "png", "IMG_720", 1, "com.me", "", 1);
    ASSERT_TRUE(settle());
    // Shows that the request did go out, so the empty queue comes from dropping its reply.
    EXPECT_EQ(server.hits("/slow-feed"), 1);
    EXPECT_EQ(manager()->getCrossCnt(), 0);
    EXPECT_FALSE(manager()->getCrossOn());
}

// Counts and indexes come back from the store within the caps the feeds are written with.
TEST_F(CrossManagerTest, DamagedQueueNumbersStayWithinTheQueue)
{
    struct Case {
        int count, index;
        int expectedCount, expectedIndex;
    };
    // The count is held between 0 and the entry cap. An index below 0 or above the count becomes
    // the count, meaning the end of the queue: count 3 with the lowest int gives 3, and count -5
    // with index 2 gives 0 for both.
    for (const Case& c : {Case{1000000, 0, static_cast<int>(CrossFeed::kMaxEntries), 0},
                          Case{INT32_MAX, INT32_MAX, static_cast<int>(CrossFeed::kMaxEntries),
                               static_cast<int>(CrossFeed::kMaxEntries)},
                          Case{3, INT32_MIN, 3, 3}, Case{-5, 2, 0, 0}, Case{3, 3, 3, 3}, Case{3, 1, 3, 1}}) {
        store()->setInteger("CDN_CROSS_CNT", c.count);
        store()->setInteger("CDN_CROSS_IDX", c.index);
        EXPECT_EQ(manager()->getCrossCnt(), c.expectedCount) << c.count;
        EXPECT_EQ(manager()->getCrossIndex(), c.expectedIndex) << c.count << " " << c.index;
    }
    // A launch count at the top of the range stays there.
    store()->setInteger("CDN_CROSS_PLCNT", INT32_MAX);
    // The restart would add one to the largest int, which must not overflow.
    restart();
    EXPECT_EQ(manager()->getPlayCount(), INT32_MAX);
}

TEST_F(CrossManagerTest, AnalyticsJsonIsTheStyledWritersText)
{
    // The text is compared byte for byte: keys in alphabetical order, three spaces for each level,
    // and a newline at the end.
    EXPECT_EQ(CrossManager::makeAnalyticsJson("cross_show", "com.a"),
              "{\n   \"params\" : [\n      {\n         \"key\" : \"cross_show\",\n         \"package\" : \"com.a\",\n"
              "         \"value\" : 1\n      }\n   ]\n}\n");
    // No kind has been set yet, so the call counts as a notification click. After setCrossKind
    // with 0 the same manager reports push events.
    manager()->sendClickAnalytics("com.b");
    manager()->setCrossKind("AOS_PACKAGE", "png", "IMG_720", 0, "com.me", "", 1);
    manager()->sendShowAnalytics("com.b");
    EXPECT_EQ(crossHost.calls, (std::vector<std::string>{"analytics click_noti_cross", "analytics show_push_cross"}));
    Json::Value parsed;
    std::istringstream in(crossHost.lastJson);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &parsed, nullptr));
    EXPECT_EQ(parsed["params"][0]["key"].asString(), "cross_show");
    EXPECT_EQ(parsed["params"][0]["package"].asString(), "com.b");
}

TEST_F(CrossManagerTest, TopicCodesFollowTheLanguage)
{
    // Chinese is split by script: TW, HK and Hant give zh_tw, and other codes starting with zh
    // give zh_cn. The code id becomes in, and a language without a topic of its own, or an empty
    // one, falls back to en.
    const struct {
        const char *language, *code;
    } cases[] = {{"ko", "ko"},       {"KO_kr", "ko"},      {"ja", "ja"},       {"zh_CN", "zh_cn"}, {"zh_TW", "zh_tw"},
                 {"zh_HK", "zh_tw"}, {"zh-Hant", "zh_tw"}, {"zh-hk", "zh_tw"}, {"zh", "zh_cn"},    {"zhs", "zh_cn"},
                 {"es", "es"},       {"ru", "ru"},         {"pt_BR", "pt"},    {"de", "de"},       {"fr", "fr"},
                 {"it", "it"},       {"th", "th"},         {"in", "in"},       {"id", "in"},       {"vi", "vi"},
                 {"hi", "hi"},       {"tr", "tr"},         {"nl", "en"},       {"", "en"}};
    for (const auto& c : cases) EXPECT_EQ(CrossManager::topicCodeFor(c.language), c.code) << c.language;
}

TEST_F(CrossManagerTest, PushTopicsForOtherUsers)
{
    manager()->checkPushTopic();
    // The second call adds nothing to the list, because topics already subscribed are remembered.
    manager()->checkPushTopic();
    EXPECT_EQ(crossHost.calls, (std::vector<std::string>{"subscribe notion_en", "subscribe notion_other"}));
    crossHost.calls.clear();
    crossHost.language = "ja";
    restart();
    // The old language's topics are left before the new ones are joined, and they are known even
    // though the manager was restarted.
    manager()->checkPushTopic();
    EXPECT_EQ(crossHost.calls, (std::vector<std::string>{"unsubscribe notion_en", "unsubscribe notion_other",
                                                         "subscribe notion_ja", "subscribe notion_other"}));
    crossHost.calls.clear();
    manager()->setPushTopic(false);
    EXPECT_EQ(crossHost.calls, (std::vector<std::string>{"unsubscribe notion_ja", "unsubscribe notion_other"}));
    crossHost.calls.clear();
    crossHost.language = "de";
    restart();
    manager()->checkPushTopic();
    // The user's refusal outlives the restart: the old topics are left once more, and none for the
    // new language is joined.
    EXPECT_EQ(crossHost.calls, (std::vector<std::string>{"unsubscribe notion_ja", "unsubscribe notion_other"}));
}

TEST_F(CrossManagerTest, PushTopicsForKoreanUsersShowADatedNotice)
{
    crossHost.language = "ko";
    restart();
    // The notice shows this stored app name in brackets.
    store()->setString("CDN_CROSS_NOTION_KOAPPNAME", "테사루");
    GameClock::setFixed(1709251200); // 2024-03-01 00:00 UTC
    std::tm local{};
    const std::time_t t = 1709251200;
    // The notice uses the local date, so the expected one is built the same way and the test
    // passes in any time zone: 24-03-01 at UTC, but 24-02-29 to the west of it.
    localtime_r(&t, &local);
    char date[40];
    // tm_year counts from 1900 and tm_mon from 0, so 124 % 100 gives 24 and month 2 becomes 03.
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday);
    manager()->checkPushTopic();
    manager()->setPushTopic(false);
    // Korean users get only the language topic, without the one for other users, and each change
    // is followed by its dated notice.
    EXPECT_EQ(crossHost.calls,
              (std::vector<std::string>{"subscribe notion_ko",
                                        "toast [테사루] 푸시 수신동의가 처리되었습니다. (" + std::string(date) + ")",
                                        "unsubscribe notion_ko",
                                        "toast [테사루] 푸시 수신거부가 처리되었습니다. (" + std::string(date) + ")"}));
}

} // namespace
