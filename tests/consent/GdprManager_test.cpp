// The launch decision against a loopback consent server: country from the device, the IP check's
// answers, its time-out and late answers, and what is stored for later launches.
#include "consent/GdprManager.h"
#include <gtest/gtest.h>
#include "ConsentFixture.h"
#include "LoopbackConsentServer.h"

namespace {

// Adds simulated launches and a loopback server to the fixture. A launch replaces the manager but
// keeps the store, which is how a test sees what an earlier run left behind.
class GdprManagerTest : public ConsentTest {
protected:
    // Purging destroys the previous manager, so a reference from an earlier launch() must not be
    // used after this call. The country and the server override have to be set by the time the
    // check starts.
    GdprManager& launch()
    {
        GdprManager::purgeGdprManager();
        return *GdprManager::getInstance();
    }
    // A launch on a device that reports no country, its check sent to this server.
    GdprManager& launchUnknown(const std::string& serverUrl)
    {
        // These are EXPECT checks because gtest's ASSERT macros can't be used in a function that
        // returns a value. The manager is returned with its request still in flight; the caller
        // ends it with waitForHttp() or lets it time out with step().
        EXPECT_TRUE(ConsentServer::setOverride(serverUrl));
        device.country = "";
        GdprManager& gdpr = launch();
        EXPECT_TRUE(gdpr.checkGdprOn());
        EXPECT_TRUE(gdpr.isIpCheckPending());
        return gdpr;
    }
    void writeSettings(const std::string& serverUrl, const std::string& detailsPage)
    {
        // Builds the smallest settings text the tests need, with generated achievement names
        // "a0","a1" and so on, the comma going before each name but the first. The two arguments
        // are inserted unescaped, so they must not contain quotes or backslashes.
        std::string json = R"({"achievements": [)";
        for (int i = 0; i < GameSettings::kAchievementCount; ++i)
            json += (i ? ",\"a" : "\"a") + std::to_string(i) + "\"";
        json += R"(], "leaderboards": ["b0", "b1", "b2"], "store_package": "pkg", "consent": {"server": ")" +
                serverUrl + R"(", "details_page": ")" + detailsPage + R"("}})";
        ASSERT_TRUE(GameSettings::getInstance()->loadText(json));
    }

    LoopbackConsentServer server;
};

TEST_F(GdprManagerTest, DeviceCountryDecidesWithoutAsking)
{
    // Covers upper, lower and mixed case, a three-letter code, and a single letter that must not
    // match by being the start of "DE".
    const struct {
        const char* country;
        bool inQuestion;
        bool storedCheckOn;
    } cases[] = {
        {"DE", true, true},   {"de", true, true},   {"Deu", true, true}, {"NO", true, true},   {"gb", true, true},
        {"US", false, false}, {"KR", false, false}, {"D", false, false}, {"TR", false, false},
    };
    for (const auto& c : cases) {
        // A country outside stores "off", and that would decide the next case before its own
        // country was looked at: after "US", "KR" would pass for the wrong reason.
        store().setBool(GdprManager::kKeyCheckOn, true);
        device.country = c.country;
        GdprManager& gdpr = launch();
        EXPECT_EQ(gdpr.getCountry(), c.country);
        EXPECT_FALSE(gdpr.isCountryUnknown()) << c.country;
        EXPECT_EQ(gdpr.checkGdprOn(), c.inQuestion) << c.country;
        EXPECT_EQ(gdpr.isShowConsent(), c.inQuestion) << c.country;
        EXPECT_EQ(gdpr.isGdprApplied(), c.inQuestion) << c.country;
        EXPECT_FALSE(gdpr.isIpCheckPending()) << c.country;
        EXPECT_EQ(storedCheckOn(), c.storedCheckOn) << c.country;
    }
    // With a known country the decision is made locally, so the loopback server must not have seen
    // a single request.
    EXPECT_EQ(server.checks(), 0);
}

TEST_F(GdprManagerTest, DecidedDevicesAreNeverAskedAgain)
{
    // The test is a chain of launches over one store: "US" turns the check off, "FR" can't turn it
    // back on, setAgree() keeps it off but marks the consent as applying, and setDisAgree() turns
    // it on again, so "FR" finally counts.
    device.country = "US";
    EXPECT_FALSE(launch().checkGdprOn());
    // The device moved; the earlier "outside" still holds.
    device.country = "FR";
    GdprManager& moved = launch();
    EXPECT_FALSE(moved.checkGdprOn());
    EXPECT_FALSE(moved.isShowConsent());
    // Consent given: no screen, but the settings still offer the popup.
    moved.setAgree();
    GdprManager& agreed = launch();
    EXPECT_FALSE(agreed.checkGdprOn());
    EXPECT_TRUE(agreed.isGdprApplied());
    // Withdrawn: the next launch decides again from the country.
    agreed.setDisAgree();
    EXPECT_TRUE(launch().checkGdprOn());
}

TEST_F(GdprManagerTest, StoredDecisions)
{
    GdprManager& gdpr = launch();
    // setAgree and setNoEu both switch the check off and differ only in the agreement flag. The
    // launch above never calls checkGdprOn(), so what is stored comes from the setters alone.
    const struct {
        void (GdprManager::*set)();
        bool agree, checkOn;
    } cases[] = {
        {&GdprManager::setAgree, true, false},
        {&GdprManager::setDisAgree, false, true},
        {&GdprManager::setNoEu, false, false},
    };
    for (const auto& c : cases) {
        (gdpr.*c.set)();
        EXPECT_EQ(storedAgree(), c.agree);
        EXPECT_EQ(storedCheckOn(), c.checkOn);
    }
}

TEST_F(GdprManagerTest, DeviceWithoutCountryRunsTheIpCheck)
{
    // A host may report the word "null" in any letter case instead of an empty string; each form
    // has to lead to the IP check.
    for (const char* unknown : {"", "null", "NULL", "Null"}) {
        device.country = unknown;
        ASSERT_TRUE(ConsentServer::setOverride(server.server("/eu")));
        GdprManager& gdpr = launch();
        EXPECT_TRUE(gdpr.isCountryUnknown()) << unknown;
        EXPECT_TRUE(gdpr.checkGdprOn()) << unknown;
        EXPECT_TRUE(gdpr.isIpCheckPending()) << unknown;
        // Finishes this request before the next launch purges its manager. The "/eu" answer leaves
        // the stored check on, so the next round needs no reset.
        waitForHttp();
    }
    EXPECT_EQ(server.lastMethod(), "POST");
    EXPECT_EQ(server.lastBody(), "");
}

TEST_F(GdprManagerTest, NoHostCountsAsNoCountry)
{
    GdprBridge::setHost(nullptr);
    ASSERT_TRUE(ConsentServer::setOverride(server.server("/eu")));
    GdprManager& gdpr = launch();
    EXPECT_TRUE(gdpr.isCountryUnknown());
    EXPECT_TRUE(gdpr.checkGdprOn());
    // Puts the device back for the rest of the fixture's life. The request may still be pending
    // here; TearDown purges the manager, which drops it.
    GdprBridge::setHost(&device);
}

TEST_F(GdprManagerTest, IpCheckAnswers)
{
    // An empty answer counts as outside, like a plain no, while an answer that can't be used
    // counts as inside, so that a fault never switches the question off for good.
    const struct {
        const char* prefix;
        bool eu;
    } cases[] = {
        {"/eu", true},
        {"/yes", true},
        {"/no", false},
        {"/empty", false},
        // An unreadable, oversized or failed answer must not record "never ask".
        {"/garbage", true},
        {"/big", true},
        {"/error", true},
        {"/missing", true},
    };
    for (const auto& c : cases) {
        // The "/no" and "/empty" cases store "off", so without this reset "/garbage" would start
        // with the check already decided and launchUnknown() would fail.
        store().setBool(GdprManager::kKeyCheckOn, true);
        GdprManager& gdpr = launchUnknown(server.server(c.prefix));
        waitForHttp();
        EXPECT_FALSE(gdpr.isIpCheckPending()) << c.prefix;
        EXPECT_FALSE(gdpr.isIpCheckTimedOut()) << c.prefix;
        EXPECT_EQ(gdpr.isShowConsent(), c.eu) << c.prefix;
        EXPECT_EQ(gdpr.isGdprApplied(), c.eu) << c.prefix;
        EXPECT_EQ(storedCheckOn(), c.eu) << c.prefix;
        // The answer also ends the time-out: nothing changes 3 s later.
        step(200);
        EXPECT_FALSE(gdpr.isIpCheckTimedOut()) << c.prefix;
    }
}

TEST_F(GdprManagerTest, RefusedConnectionCountsAsInside)
{
    std::string closed;
    {
        // The listener lives just long enough to provide an address. Once the block ends nobody
        // listens there, so the connection is refused instead of hanging.
        SilentListener gone;
        closed = gone.server();
    }
    GdprManager& gdpr = launchUnknown(closed);
    waitForHttp();
    EXPECT_FALSE(gdpr.isIpCheckPending());
    EXPECT_TRUE(gdpr.isShowConsent());
    EXPECT_TRUE(storedCheckOn());
}

TEST_F(GdprManagerTest, SilentServerTimesOutOnTheEngineClock)
{
    // The listener never answers, so only the manager's own time-out can end the check.
    SilentListener silent;
    GdprManager& gdpr = launchUnknown(silent.server());
    step(174); // 2.9 s
    EXPECT_TRUE(gdpr.isIpCheckPending());
    EXPECT_FALSE(gdpr.isShowConsent());
    // 174 + 9 = 183 frames of 1/60 s make 3.05 s, just past the 3 s limit, so the two steps
    // bracket it closely.
    step(9);
    EXPECT_FALSE(gdpr.isIpCheckPending());
    EXPECT_TRUE(gdpr.isIpCheckTimedOut());
    EXPECT_TRUE(gdpr.isShowConsent());
    EXPECT_TRUE(gdpr.isGdprApplied());
    // A time-out shows the consent screen but records no decision against asking, so a later
    // launch can check again.
    EXPECT_TRUE(storedCheckOn());
}

TEST_F(GdprManagerTest, LateAnswerChangesNothing)
{
    GdprManager& gdpr = launchUnknown(server.server("/slow"));
    step(200);
    ASSERT_TRUE(gdpr.isIpCheckTimedOut());
    // Proves the order the test depends on: the time-out came first. The 200 frames must therefore
    // run faster in real time than the server's delay.
    ASSERT_EQ(server.slowAnswered(), 0);
    // Now real time passes with the engine clock standing still, until the delayed answer is in.
    // The count below shows that it was really sent, so the unchanged state means it was ignored.
    waitForHttp();
    ASSERT_EQ(server.slowAnswered(), 1);
    // The late "N" would have recorded "outside".
    EXPECT_TRUE(gdpr.isShowConsent());
    EXPECT_TRUE(gdpr.isGdprApplied());
    EXPECT_TRUE(storedCheckOn());
}

TEST_F(GdprManagerTest, PurgedManagerDropsItsCheck)
{
    launchUnknown(server.server("/slow"));
    GdprManager::purgeGdprManager();
    // Checked before any frame runs: the purge itself must cancel the request, not a later main
    // loop.
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 0u);
    // About 3.3 s of engine time, enough for a time-out left scheduled by the purged manager to
    // fire.
    step(200);
    EXPECT_TRUE(storedCheckOn());
}

TEST_F(GdprManagerTest, DetailsPageAndServerComeFromSettings)
{
    // The server is given with a trailing slash on purpose: it has to be trimmed before the path
    // is joined, or the check URL would hold a double slash.
    writeSettings("https://consent.example:8443/", "https://pages.example/terms.html");
    GdprManager& gdpr = launch();
    EXPECT_EQ(ConsentServer::getIpCheckUrl(), "https://consent.example:8443/GdprServer/euip.aspx");
    // The same manager is asked before and after the override, so the page address must be looked
    // up at each call and not kept from the launch.
    gdpr.goDetailView();
    // A server given on the command line serves both.
    ASSERT_TRUE(ConsentServer::setOverride(server.server("")));
    gdpr.goDetailView();
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://pages.example/terms.html",
                                                       server.server("") + ConsentServer::kDetailsPath}));
}

TEST_F(GdprManagerTest, UnusableSettingsOpenNothingAndCountAsInside)
{
    writeSettings("file:///etc", "javascript:alert(1)");
    // An address with another scheme comes back as an empty string, and the calls below must cope
    // with that.
    EXPECT_EQ(ConsentServer::getIpCheckUrl(), "");
    EXPECT_EQ(ConsentServer::getDetailsUrl(), "");
    device.country = "";
    GdprManager& gdpr = launch();
    gdpr.goDetailView();
    EXPECT_TRUE(device.opened.empty());
    // Even with no address to ask, the check reports the question as open and ends as inside, the
    // same outcome as a failed request.
    EXPECT_TRUE(gdpr.checkGdprOn());
    waitForHttp();
    EXPECT_TRUE(gdpr.isShowConsent());
    EXPECT_TRUE(storedCheckOn());
}

TEST(ConsentServerTest, OnlyHttpAndHttpsServersWithABarePathAreAccepted)
{
    const struct {
        const char* url;
        const char* usable;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"HTTPS://consent.example/", "HTTPS://consent.example"},
        {"http://host:1/prefix//", "http://host:1/prefix"},
        {"ftp://host", ""},
        {"file:///etc/passwd", ""},
        {"http://", ""},
        {"http:///path", ""},
        {"host:80", ""},
        {"http://host/a b", ""},
        {"http://host/?q=1", ""},
        {"http://host/#x", ""},
        {"http://host\r\nX: y", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsentServer::normalize(c.url), c.usable) << c.url;
        // setOverride() must return true exactly when normalize() gives a non-empty result, so the
        // two can't drift apart.
        EXPECT_EQ(ConsentServer::setOverride(c.url), *c.usable != '\0') << c.url;
    }
    // A rejected URL keeps the last good one.
    EXPECT_EQ(ConsentServer::getOverride(), "http://host:1/prefix");
    // This test has no fixture to clean up after it, and the override is shared state that would
    // reach later tests.
    ConsentServer::clearOverride();
}

// Both strings must match over their whole length: "nul" is not enough for "null", and "nulx"
// differs in its last letter alone.
TEST(GdprManagerIequalsTest, ComparesAsciiCaseFreely)
{
    EXPECT_TRUE(GdprManager::iequals("null", "NuLL"));
    EXPECT_TRUE(GdprManager::iequals("", ""));
    EXPECT_FALSE(GdprManager::iequals("null", "nul"));
    EXPECT_FALSE(GdprManager::iequals("nulx", "null"));
}

} // namespace
