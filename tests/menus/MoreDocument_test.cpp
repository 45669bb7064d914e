/*
 * Checks how the promo document is turned from JSON text into a rate, decoration addresses and a
 * filtered app list. The small builders make app entries and a reader, meaning the platform,
 * orientation, own id, country and image suffix the document is read for; tests change one of
 * these and compare what is left. A body that is refused as a whole gives no document, while a bad
 * field inside a good one only loses that field.
 */
#include "menus/MoreDocument.h"
#include <gtest/gtest.h>
#include <json/json.h>

namespace {

std::string text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

// The default "empty" is the document's word for no country restriction. The iOS id gets its own
// prefix so that a test can see which platform's field was read.
Json::Value app(const std::string& package, const std::string& allow = "empty", const std::string& deny = "empty")
{
    Json::Value a;
    a["AOS_PACKAGE"] = package;
    a["iOS_APPID"] = "ios." + package;
    a["IMG_URL"] = "http://h/" + package;
    a["AOS_ALLOW_CONTRY_CODE"] = allow;
    a["AOS_DENY_CONTRY_CODE"] = deny;
    a["IOS_ALLOW_CONTRY_CODE"] = "empty";
    a["IOS_DENY_CONTRY_CODE"] = "empty";
    return a;
}

MoreDocument::Reader reader(const std::string& country = "kr")
{
    // In order: not iOS, portrait, own id, country, and the suffix appended to image addresses.
    return MoreDocument::Reader{false, true, "com.me", country, ".png"};
}

std::vector<std::string> packages(const MoreDocument& doc)
{
    std::vector<std::string> out;
    for (const auto& a : doc.apps) out.push_back(a.package);
    return out;
}

TEST(MoreDocument, BadBodiesAndDeniedDocumentsGiveNothing)
{
    // Covers broken syntax as well as valid JSON whose root is not an object, such as a list, null
    // or a number.
    for (const char* body : {"", "{", "[]", "null", "42", "\"text\"", "{\"PACKAGE\": [1,2", "\xff\xfe{}"}) {
        EXPECT_FALSE(MoreDocument::read(body, reader())) << body;
    }
    // The deny list is split at the bars and compared without case, so COM.ME matches the reader's
    // com.me.
    EXPECT_FALSE(MoreDocument::read(R"({"DENY_APPID": "a|COM.ME|"})", reader()));
    EXPECT_TRUE(MoreDocument::read(R"({"DENY_APPID": "empty"})", reader()));
    // Deep nesting is refused by the parser rather than overflowing the stack.
    EXPECT_FALSE(MoreDocument::read(std::string(100000, '[') + std::string(100000, ']'), reader()));
}

TEST(MoreDocument, WrongTypesFallBackToDefaults)
{
    const auto doc = MoreDocument::read(R"({"RATE": "50", "BG_IMG_URL_COL": 7, "PACKAGE": {"a": 1}})", reader());
    ASSERT_TRUE(doc);
    // The text "50" is not converted to a number; the default of 10 is used.
    EXPECT_EQ(doc->rate, 10);
    EXPECT_TRUE(doc->decorUrls.empty());
    EXPECT_TRUE(doc->apps.empty());
    const auto junk =
        MoreDocument::read(R"({"PACKAGE": [null, 3, "x", [], {"AOS_PACKAGE": 5, "IMG_URL": "u"}]})", reader());
    ASSERT_TRUE(junk);
    EXPECT_TRUE(junk->apps.empty());
}

TEST(MoreDocument, DecorationsStopAtTheFirstMissingOneAndFollowTheOrientation)
{
    Json::Value root;
    root["RATE"] = 35;
    root["BG_IMG_URL_COL"] = "http://h/col";
    root["BG_IMG_URL_ROW"] = "http://h/row";
    root["GOTIT_IMG_URL"] = "http://h/gotit";
    root["MORE_IMG_URL"] = "http://h/more";
    const auto portrait = MoreDocument::read(text(root), reader());
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->rate, 35);
    // The list ends after the second address although MORE_IMG_URL is set, because a decoration
    // read before it is absent.
    EXPECT_EQ(portrait->decorUrls, (std::vector<std::string>{"http://h/col.png", "http://h/gotit.png"}));
    MoreDocument::Reader landscape = reader();
    landscape.portrait = false;
    EXPECT_EQ(MoreDocument::read(text(root), landscape)->decorUrls.front(), "http://h/row.png");
}

TEST(MoreDocument, AppsAreFilteredByCountryAndOwnId)
{
    Json::Value root;
    root["PACKAGE"].append(app("open"));
    root["PACKAGE"].append(app("COM.ME"));
    root["PACKAGE"].append(app("allowKrJp", "KR|JP"));
    root["PACKAGE"].append(app("allowUs", "US"));
    root["PACKAGE"].append(app("denyKr", "empty", "KR"));
    root["PACKAGE"].append(app("allowAllDenyKr", "all", "kr"));
    root["PACKAGE"].append(app("allowKrDenyKr", "KR", "KR"));
    Json::Value noImage = app("noImage");
    noImage.removeMember("IMG_URL");
    root["PACKAGE"].append(noImage);

    // An allow list that names the country wins over a deny list, so allowKrDenyKr stays for kr.
    // With the country unknown ("null" or empty), only the unrestricted app stays; even a deny
    // list for another country or "all" is not enough. The reader's own app and the one without an
    // image are dropped throughout.
    const struct {
        std::string country;
        std::vector<std::string> kept;
    } cases[] = {
        {"kr", {"open", "allowKrJp", "allowKrDenyKr"}},
        {"us", {"open", "allowUs", "denyKr", "allowAllDenyKr"}},
        {"null", {"open"}},
        {"", {"open"}},
    };
    for (const auto& c : cases) {
        const auto doc = MoreDocument::read(text(root), reader(c.country));
        ASSERT_TRUE(doc);
        EXPECT_EQ(packages(*doc), c.kept) << c.country;
    }
    EXPECT_EQ(MoreDocument::read(text(root), reader())->apps.front().imageUrl, "http://h/open.png");
}

TEST(MoreDocument, IosReadsItsOwnFields)
{
    Json::Value root;
    root["PACKAGE"].append(app("a", "US"));
    MoreDocument::Reader ios = reader("kr");
    ios.ios = true;
    const auto doc = MoreDocument::read(text(root), ios);
    ASSERT_TRUE(doc);
    // The US-only rule sits in the Android field, so it does not hide the app from an iOS reader
    // in kr.
    EXPECT_EQ(packages(*doc), std::vector<std::string>{"ios.a"});
}

TEST(MoreDocument, AHugeListIsCut)
{
    Json::Value root;
    for (int i = 0; i < 1000; ++i) root["PACKAGE"].append(app(std::string("p").append(std::to_string(i))));
    EXPECT_EQ(MoreDocument::read(text(root), reader())->apps.size(), MoreDocument::kMaxApps);
}

} // namespace
