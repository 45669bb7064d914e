#include "menus/PromoImageCache.h"
#include <gtest/gtest.h>
#include <filesystem>
#include "menus/PromoArt.h"
#include "menus/PromoFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(PromoImageCacheNames, PlainLastSegmentsAreKeptAndEverythingElseIsHashed)
{
    EXPECT_EQ(PromoImageCache::fileNameFor("http://h/img/icon_01.webp"), "icon_01.webp");
    EXPECT_EQ(PromoImageCache::fileNameFor("http://h/a/../x"), "x");
    const std::string hostile[] = {
        "http://h/img/",           // empty name
        "http://h/img/..",         // parent
        "http://h/img/.",          // self
        "http://h/..%2F..%2Fplayer", // encoded separators
        "http://h/a\\..\\player",   // backslashes
        std::string("http://h/a\0b.png", 16), // NUL
        "http://h/.hidden",
        "http://h/" + std::string(200, 'a'),
        "http://h/img/icon.png?size=2&x=y",
    };
    for (const std::string& url : hostile) {
        const std::string name = PromoImageCache::fileNameFor(url);
        EXPECT_EQ(name.rfind("url_", 0), 0u) << url;
        EXPECT_EQ(name.size(), 20u) << url;
        EXPECT_TRUE(eng::FileUtils::isSafeFileName(name)) << url;
    }
    EXPECT_NE(PromoImageCache::fileNameFor("http://h/a/"), PromoImageCache::fileNameFor("http://h/b/"));
}

class PromoImageCacheTest : public PromoFixture {};

TEST_F(PromoImageCacheTest, OnlyDecodableImagesAreStoredAndOnlyInTheCacheFolder)
{
    const std::string good = promo_art::icon(0, 32);
    const std::string path = PromoImageCache::store("http://h/x/icon.png", good);
    EXPECT_EQ(path, dir.path() + "promo/icon.png");
    EXPECT_TRUE(PromoImageCache::loads(path));
    EXPECT_TRUE(PromoImageCache::isCached("http://h/x/icon.png"));

    EXPECT_EQ(PromoImageCache::store("http://h/x/a.png", "not an image"), "");
    EXPECT_EQ(PromoImageCache::store("http://h/x/b.png", good.substr(0, good.size() / 2)), "");
    EXPECT_EQ(PromoImageCache::store("http://h/x/c.png", ""), "");
    EXPECT_FALSE(PromoImageCache::isCached("http://h/x/a.png"));

    // A corrupted cache file is reported as not loading; discard keeps to the cache folder.
    dir.write("promo/broken.png", "garbage");
    EXPECT_FALSE(PromoImageCache::loads(dir.path() + "promo/broken.png"));
    const std::string outside = dir.write("player", "profile");
    PromoImageCache::discard(outside);
    EXPECT_TRUE(fs::exists(outside));
    PromoImageCache::discard(path);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PromoImageCacheTest, DownloadsWriteOnlyGoodImagesFromOkReplies)
{
    server.serve("/ok.png", promo_art::icon(1, 24));
    server.serve("/text.png", "<html>not found</html>");
    server.serve("/gone.png", PromoServer::Reply{404, promo_art::icon(1, 24), {}, {}});
    server.serve("/to-file.png", PromoServer::Reply{200, {}, "file:///etc/hostname", {}});
    server.serve("/huge.png", std::string(PromoImageCache::kMaxImageBytes + 10, 'x'));
    std::map<std::string, std::string> saved;
    for (const char* name : {"/ok.png", "/text.png", "/gone.png", "/to-file.png", "/huge.png", "/nowhere.png"}) {
        PromoImageCache::download(server.url(name), [&saved, name](const std::string&, const std::string& p) {
            saved[name] = p;
        });
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(saved["/ok.png"], dir.path() + "promo/ok.png");
    for (const char* name : {"/text.png", "/gone.png", "/to-file.png", "/huge.png", "/nowhere.png"}) {
        EXPECT_EQ(saved.count(name), 1u) << name;
        EXPECT_EQ(saved[name], "") << name;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path() + "promo")) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"ok.png"});
}

} // namespace
