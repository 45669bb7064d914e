/*
 * Tests the promo manager from the host's settings call to the list of icons, against a local
 * server. Usually connect publishes a document and its images, and deliver passes the address on
 * and waits until the downloads settle; the manager then fetches the document, caches the images
 * in the promo folder and reports whether the screen is ready. That folder outlives
 * MoreManager::reset(), so a reset followed by deliver stands in for a later run of the game.
 * Expectations are read from the manager, the folder and the server's hit counts.
 */
#include "menus/MoreManager.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include "core/GameClock.h"
#include "core/bridge/PromoEntryPoints.h"
#include "menus/MoreTestDocument.h"
#include "menus/PromoFixture.h"
#include "menus/PromoImageCache.h"

namespace {

namespace fs = std::filesystem;

class MoreManagerTest : public PromoFixture {
protected:
    void TearDown() override
    {
        // One test pins the clock; it is released here so that a failed assertion in that test
        // cannot leave it pinned.
        GameClock::setFixed(std::nullopt);
        PromoFixture::TearDown();
    }

    // Serves the document and its images, hands the settings over as the host does, waits.
    void connect(const Json::Value& root, int noAutoShow = 0)
    {
        // Document and images must be on the server before the settings are delivered, as delivery
        // starts the download at once.
        server.serve("/more/doc", MoreTestDocument::text(root));
        doc.serveImages(server);
        deliver(server.url("/more/doc"), noAutoShow);
    }
    void deliver(const std::string& url, int noAutoShow = 0)
    {
        PromoEntryPoints::NativeMoreSet("AOS_PACKAGE", "png", "kr", "com.me", url, 1, noAutoShow);
        // Returns from this helper only; a test that depends on the outcome checks readiness
        // itself.
        ASSERT_TRUE(settle());
    }
    static MoreManager* manager() { return MoreManager::getInstance(); }

    std::vector<std::string> cacheFiles() const
    {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code, a promo folder that does not exist gives an empty list instead of
        // an exception. The names are sorted because directory order is not defined.
        for (const auto& e : fs::directory_iterator(dir.path() + "promo", ec)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    MoreTestDocument doc;
};

TEST_F(MoreManagerTest, AGoodDocumentBecomesReadyWithEveryImageCachedAndLoadable)
{
    Json::Value root = doc.build(server);
    root["RATE"] = 100;
    connect(root);
    EXPECT_TRUE(manager()->isViewReady());
    EXPECT_EQ(manager()->getDecorReady(), 6);
    EXPECT_EQ(manager()->getIconsReady(), 12);
    EXPECT_EQ(manager()->getRate(), 100);
    // Six decorations and twelve icons make 18 files, so the folder holds nothing left over from
    // the downloads.
    EXPECT_EQ(cacheFiles().size(), 18u);
    for (const _IconInfo& icon : manager()->getIcons()) {
        EXPECT_EQ(icon.state, 0) << icon.package;
        // rfind with position 0 tests for a prefix: the icon must point into the cache folder and
        // not at the server.
        EXPECT_EQ(icon.image.rfind(dir.path() + "promo/", 0), 0u) << icon.image;
    }
    // The intro's question is the chance one (100 %); later ones are the plain readiness.
    EXPECT_TRUE(manager()->isMoreViewOk());
    EXPECT_TRUE(manager()->isMoreViewOk());
}

TEST_F(MoreManagerTest, TheFirstQuestionHonoursRateAndNoAutoShow)
{
    Json::Value root = doc.build(server);
    root["RATE"] = 0;
    connect(root);
    ASSERT_TRUE(manager()->isViewReady());
    // A rate of 0 makes the first answer no, although the screen is ready; the second question
    // ignores the rate and answers yes.
    EXPECT_FALSE(manager()->isMoreViewOk());
    EXPECT_TRUE(manager()->isMoreViewOk());

    root["RATE"] = 100;
    // A new delivery makes the next question a first one again. The rate is now 100, so only the
    // no-auto-show flag can cause the refusal.
    connect(root, 1);
    ASSERT_TRUE(manager()->isViewReady());
    EXPECT_FALSE(manager()->isMoreViewOk());
    EXPECT_TRUE(manager()->isMoreViewOk());
}

TEST_F(MoreManagerTest, InstalledAppsAreMarkedWithoutCase)
{
    // Installed apps are reported before the document arrives, so the manager has to remember them
    // and match them later. com.other is in no icon and must not add one.
    PromoEntryPoints::NativeInstallPackage("COM.VANTELO.APP3");
    PromoEntryPoints::NativeInstallPackage("com.vantelo.app7");
    PromoEntryPoints::NativeInstallPackage("com.other");
    connect(doc.build(server));
    ASSERT_TRUE(manager()->isViewReady());
    std::set<std::string> installed;
    for (const _IconInfo& icon : manager()->getIcons()) {
        if (icon.state == 1) installed.insert(icon.package);
    }
    EXPECT_EQ(installed, (std::set<std::string>{"com.vantelo.app3", "com.vantelo.app7"}));
}

TEST_F(MoreManagerTest, ElevenAppsAreNeverReady)
{
    // One app short of the twelve icons the screen needs: all eleven load, yet readiness is
    // withheld.
    doc.apps = 11;
    connect(doc.build(server));
    EXPECT_EQ(manager()->getIconsReady(), 11);
    EXPECT_FALSE(manager()->isViewReady());
    EXPECT_FALSE(manager()->isMoreViewOk());
}

TEST_F(MoreManagerTest, ImagesCachedByAnEarlierRunAreNotFetchedAgain)
{
    connect(doc.build(server));
    ASSERT_TRUE(manager()->isViewReady());
    MoreManager::reset();
    deliver(server.url("/more/doc"));
    EXPECT_TRUE(manager()->isViewReady());
    // The document is fetched on each of the two deliveries, but the images still have the single
    // hit of the first.
    EXPECT_EQ(server.hits("/more/app0.png"), 1);
    EXPECT_EQ(server.hits("/more/bg_col.png"), 1);
    EXPECT_EQ(server.hits("/more/doc"), 2);
}

TEST_F(MoreManagerTest, ACachedImageThatNoLongerLoadsIsDeletedAndFetchedOnTheNextRead)
{
    connect(doc.build(server));
    ASSERT_TRUE(manager()->isViewReady());
    const std::string damaged = dir.path() + "promo/app4.png";
    dir.write("promo/app4.png", "damaged on disk");
    MoreManager::reset();
    deliver(server.url("/more/doc"));
    // A read that finds a damaged file only deletes it and ends not ready; the fetch is left to
    // the next delivery. Hence two hits in the end, the original one and the replacement.
    EXPECT_FALSE(manager()->isViewReady());
    EXPECT_FALSE(fs::exists(damaged));
    deliver(server.url("/more/doc"));
    EXPECT_TRUE(manager()->isViewReady());
    EXPECT_EQ(server.hits("/more/app4.png"), 2);
}

TEST_F(MoreManagerTest, BadRepliesLeaveTheScreenNotReady)
{
    const struct {
        const char* name;
        std::function<void(PromoServer&, Json::Value&)> spoil;
    } cases[] = {
        {"garbage document",
         [](PromoServer& s, Json::Value&) { s.serve("/more/doc", "{\"RATE\": 10, \"PACKAGE\": [{"); }},
        {"document 404",
         [](PromoServer& s, Json::Value&) {
             s.serve("/more/doc", PromoServer::Reply{404, "{}", {}, {}});
         }},
        {"document 500 with a good body",
         [](PromoServer& s, Json::Value& root) {
             s.serve("/more/doc", PromoServer::Reply{500, MoreTestDocument::text(root), {}, {}});
         }},
        {"huge document",
         [](PromoServer& s, Json::Value& root) {
             root["PAD"] = std::string(2 * 1024 * 1024, ' ');
             s.serve("/more/doc", MoreTestDocument::text(root));
         }},
        {"document redirected to a file",
         [](PromoServer& s, Json::Value&) {
             s.serve("/more/doc", PromoServer::Reply{200, {}, "file:///etc/hostname", {}});
         }},
        {"an icon that is not an image",
         [](PromoServer& s, Json::Value&) { s.serve("/more/app5.png", "<html>oops</html>"); }},
        {"a truncated background",
         [](PromoServer& s, Json::Value&) {
             const std::string bg = promo_art::background(72, 128);
             s.serve("/more/bg_col.png", bg.substr(0, bg.size() - 40));
         }},
        {"an icon 404",
         [](PromoServer& s, Json::Value&) {
             s.serve("/more/app2.png", PromoServer::Reply{404, {}, {}, {}});
         }},
        {"an icon on another scheme",
         [](PromoServer&, Json::Value& root) { root["PACKAGE"][3]["IMG_URL"] = "file:///etc/hostname"; }},
        {"a missing decoration", [](PromoServer&, Json::Value& root) { root.removeMember("MORE_IMG_URL"); }},
    };
    // A working document and its images are served first, then one thing is spoiled. A case's name
    // matters: with "document" in it, the spoiled reply is left in place; otherwise the document
    // is served again, so that changes a case made to root reach the server. A new case has to be
    // named accordingly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value root = doc.build(server);
        server.serve("/more/doc", MoreTestDocument::text(root));
        doc.serveImages(server);
        c.spoil(server, root);
        if (std::string(c.name).find("document") == std::string::npos)
            server.serve("/more/doc", MoreTestDocument::text(root));
        deliver(server.url("/more/doc"));
        EXPECT_FALSE(manager()->isViewReady());
        // Good images may stay cached even when the screen is not ready, but whatever is in the
        // folder must load; the truncated background and the HTML page must not be left there.
        for (const std::string& name : cacheFiles())
            EXPECT_TRUE(PromoImageCache::loads(dir.path() + "promo/" + name)) << name;
        // Manager and folder are both cleared, or images cached by one case would hide the failure
        // the next one sets up.
        MoreManager::reset();
        fs::remove_all(dir.path() + "promo");
    }
}

TEST_F(MoreManagerTest, ASlowDocumentDoesNotHoldTheFrameLoopAndStillCounts)
{
    Json::Value root = doc.build(server);
    doc.serveImages(server);
    // The reply is held back for 800 ms while a poll may take less than 300 ms, so a poll that
    // waited for the answer would fail. Settling afterwards shows that the late reply is still
    // used.
    server.serve("/more/doc",
                 PromoServer::Reply{200, MoreTestDocument::text(root), {}, std::chrono::milliseconds(800)});
    PromoEntryPoints::NativeMoreSet("AOS_PACKAGE", "png", "kr", "com.me", server.url("/more/doc"), 1, 0);
    const auto start = std::chrono::steady_clock::now();
    eng::HttpClient::getInstance()->poll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(manager()->isViewReady());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(manager()->isViewReady());
}

TEST_F(MoreManagerTest, HostileImageNamesStayInsideTheCacheFolder)
{
    Json::Value root = doc.build(server);
    // The last part of an image address is used for naming cache files, so these try parent
    // folders, an empty name, encoded separators and an encoded zero byte.
    const std::string hostile[] = {"/more/../../player", "/more/x/", "/more/..", "/more/%2e%2e%2fstore.sqlite",
                                   "/more/a%00b"};
    for (int i = 0; i < 5; ++i) root["PACKAGE"][i]["IMG_URL"] = server.url(hostile[i]);
    dir.write("player", "profile");
    // Answers these odd paths with a real icon, so the downloads succeed and the names are really
    // put to use on disk.
    server.serveAnyOther(PromoServer::Reply{200, promo_art::icon(9, 40), {}, {}});
    connect(root);
    EXPECT_TRUE(manager()->isViewReady());
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename();
        // Names starting with store.sqlite are accepted as a group because SQLite may keep
        // companion files beside its database.
        EXPECT_TRUE(name == "promo" || name == "player" || name.rfind("store.sqlite", 0) == 0) << name;
    }
    EXPECT_EQ(eng::FileUtils::getInstance()->getDataFromFile(dir.path() + "player"), "profile");
}

TEST_F(MoreManagerTest, InvalidHostSettingsDoNothing)
{
    const std::string url = server.url("/more/doc");
    const struct {
        const char *os, *type, *app;
        std::string url;
    } cases[] = {
        {"ANDROID", "png", "com.me", url}, {"AOS_PACKAGE", "jpg", "com.me", url}, {"AOS_PACKAGE", "PNG", "com.me", url},
        {"AOS_PACKAGE", "png", "", url},   {"AOS_PACKAGE", "png", "com.me", ""},
    };
    server.serve("/more/doc", MoreTestDocument::text(doc.build(server)));
    // Each case breaks one setting: a wrong platform key, an unsupported or upper-case image type,
    // an empty app id or an empty address. The document is available, so zero hits means that no
    // request was made.
    for (const auto& c : cases) PromoEntryPoints::NativeMoreSet(c.os, c.type, "kr", c.app, c.url, 1, 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.hits("/more/doc"), 0);
}

TEST_F(MoreManagerTest, TheIconListIsARandomTwelveWithoutRepeats)
{
    doc.apps = 20;
    connect(doc.build(server));
    ASSERT_TRUE(manager()->isViewReady());
    std::set<std::string> everSeen;
    std::vector<std::string> firstOrder;
    // Twelve of twenty apps are drawn for each of 40 seeds. An app misses one draw with a chance
    // of 8 / 20 = 0.4, so missing all 40 is practically impossible and the union must reach 20.
    for (std::time_t second = 1000; second < 1040; ++second) {
        GameClock::setFixed(second);
        _IconInfo icons[MoreManager::kIconCount];
        _MoreEtcImgInfo decor;
        ASSERT_TRUE(manager()->getIconlist(icons, decor));
        std::set<std::string> distinct;
        for (const _IconInfo& icon : icons) {
            distinct.insert(icon.package);
            EXPECT_TRUE(PromoImageCache::loads(icon.image));
        }
        EXPECT_EQ(distinct.size(), 12u);
        everSeen.insert(distinct.begin(), distinct.end());
        for (const std::string& path : decor.path) EXPECT_TRUE(PromoImageCache::loads(path));
        if (second == 1000) {
            // Kept as a list and not a set, because the repeated draw must match in order as well
            // as in content.
            for (const _IconInfo& icon : icons) firstOrder.push_back(icon.package);
        }
    }
    EXPECT_EQ(everSeen.size(), 20u);
    // The generator is seeded with the clock: the same second draws the same twelve.
    GameClock::setFixed(1000);
    _IconInfo again[MoreManager::kIconCount];
    _MoreEtcImgInfo decor;
    manager()->getIconlist(again, decor);
    for (int i = 0; i < MoreManager::kIconCount; ++i) EXPECT_EQ(again[i].package, firstOrder[static_cast<size_t>(i)]);
}

TEST_F(MoreManagerTest, NothingIsListedWhileNotReady)
{
    _IconInfo icons[MoreManager::kIconCount];
    _MoreEtcImgInfo decor;
    // The manager has had no settings yet; the refusal must also leave the caller's structure
    // empty.
    EXPECT_FALSE(manager()->getIconlist(icons, decor));
    EXPECT_TRUE(decor.path[0].empty());
}

} // namespace
