/*
 * Checks how the two kinds of promotion feed turn from JSON text into entries. The push reader
 * filters by country, own app id and a deny list, using field names given by the caller, and also
 * reads the play counts that control showing; the notification reader takes url and id pairs as
 * they come. Both give no feed at all for unusable text, and an entry that is unusable is skipped
 * without losing the others.
 */
#include "menus/CrossFeed.h"
#include <gtest/gtest.h>
#include <json/json.h>

namespace {

std::string text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

// The image URL is built from the package, so a test can tell which entry a URL came from.
Json::Value element(const std::string& package, const std::string& allow, const std::string& deny)
{
    Json::Value e;
    e["AOS_PACKAGE"] = package;
    e["IMG_720"] = "http://h/" + package;
    e["ALLOW_CONTRY_CODE"] = allow;
    e["DENY_CONTRY_CODE"] = deny;
    return e;
}

CrossFeed::PushReader reader(const std::string& country)
{
    // The order is own app id, country, then the names of the image and package fields.
    return CrossFeed::PushReader{"com.me", country, "IMG_720", "AOS_PACKAGE"};
}

TEST(CrossFeed, PushFeedCountryRules)
{
    // Country codes compare without regard to case, and empty parts between bars are ignored. A
    // named country wins over the deny list, so kr with KR in both is kept, while us under the
    // general allow text all is still denied.
    const struct {
        const char *country, *allow, *deny;
        bool kept;
    } cases[] = {
        {"null", "KR|JP", "empty", false}, {"kr", "KR|JP", "empty", true}, {"us", "empty", "US", false},
        {"us", "all", "US", false},        {"us", "KR", "US", false},      {"kr", "KR", "KR", true},
        {"", "empty", "empty", true},      {"null", "all", "", true},      {"jp", "KR||JP|", "empty", true},
    };
    for (const auto& c : cases) {
        Json::Value root;
        root["PACKAGE"].append(element("com.other", c.allow, c.deny));
        const auto feed = CrossFeed::readPush(text(root), reader(c.country));
        ASSERT_TRUE(feed);
        EXPECT_EQ(feed->entries.size(), c.kept ? 1u : 0u) << c.country << " allow " << c.allow << " deny " << c.deny;
    }
}

TEST(CrossFeed, PushFeedSkipsOwnAppAndMissingFieldsAndReadsGating)
{
    Json::Value root;
    root["START_PLAY_COUNT"] = 3;
    root["EXEC_PLAY_COUNT"] = 2;
    // The own app is recognised although its id is written in capitals here.
    root["PACKAGE"].append(element("COM.ME", "empty", "empty"));
    Json::Value noImage = element("com.a", "empty", "empty");
    // The word empty, in any case, counts as a missing image.
    noImage["IMG_720"] = "EMPTY";
    root["PACKAGE"].append(noImage);
    root["PACKAGE"].append(element("com.b", "empty", "empty"));
    root["PACKAGE"].append("junk");
    const auto feed = CrossFeed::readPush(text(root), reader("kr"));
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->entries.size(), 1u);
    EXPECT_EQ(feed->entries[0].package, "com.b");
    EXPECT_EQ(feed->entries[0].imageUrl, "http://h/com.b");
    EXPECT_EQ(feed->startPlayCount, 3);
    EXPECT_EQ(feed->execPlayCount, 2);
    // Field names come from the host; one the feed lacks reads as missing.
    EXPECT_TRUE(
        CrossFeed::readPush(text(root), CrossFeed::PushReader{"com.me", "kr", "", "AOS_PACKAGE"})->entries.empty());
}

TEST(CrossFeed, DenyAppIdWithATrailingBarIgnoresTheWholeFeed)
{
    Json::Value root;
    root["DENY_APPID"] = "a|b|";
    root["PACKAGE"].append(element("com.other", "empty", "empty"));
    // The app id B matches b in the list, so there is no feed at all, which differs from a feed
    // without entries. The empty part after the last bar does not shut out app c.
    EXPECT_FALSE(CrossFeed::readPush(text(root), CrossFeed::PushReader{"B", "kr", "IMG_720", "AOS_PACKAGE"}));
    EXPECT_TRUE(CrossFeed::readPush(text(root), CrossFeed::PushReader{"c", "kr", "IMG_720", "AOS_PACKAGE"}));
}

TEST(CrossFeed, NotifyFeedKeepsPresentEntriesInOrder)
{
    // Only the first and last entries survive: the others have an empty url, no url, and an id
    // that is a number.
    const auto feed = CrossFeed::readNotify(
        R"({"notilist": [{"url": "http://h/1", "id": "p1"}, {"url": "Empty", "id": "p2"}, {"id": "p3"},
                         {"url": "http://h/4", "id": 4}, {"url": "http://h/5", "id": "p5"}]})");
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->entries.size(), 2u);
    EXPECT_EQ(feed->entries[0].package, "p1");
    EXPECT_EQ(feed->entries[1].imageUrl, "http://h/5");
}

TEST(CrossFeed, BrokenOrHugeFeeds)
{
    // The text [1] is valid JSON but not an object, so it fails like the broken ones.
    for (const char* body : {"", "{", "[1]", "{\"notilist\": [", "nul"}) {
        EXPECT_FALSE(CrossFeed::readNotify(body)) << body;
        EXPECT_FALSE(CrossFeed::readPush(body, reader("kr"))) << body;
    }
    // A list of the wrong type gives a feed without entries, not a failure.
    EXPECT_TRUE(CrossFeed::readNotify(R"({"notilist": "x"})")->entries.empty());
    Json::Value root;
    for (int i = 0; i < 500; ++i) root["notilist"].append(Json::Value(Json::objectValue));
    for (int i = 0; i < 500; ++i) {
        root["notilist"][i]["url"] = "http://h/" + std::to_string(i);
        root["notilist"][i]["id"] = "p";
    }
    // Of 500 valid entries only the first part is kept, up to the cap.
    EXPECT_EQ(CrossFeed::readNotify(text(root))->entries.size(), CrossFeed::kMaxEntries);
}

} // namespace
