#include "menus/PromoImageCache.h"
#include <gtest/gtest.h>
#include <filesystem>
#include "menus/PromoArt.h"
#include "menus/PromoFixture.h"
#include "support/DeclaredImages.h"

namespace {

namespace fs = std::filesystem;

TEST(PromoImageCacheNames, PlainLastSegmentsAreKeptAndEverythingElseIsHashed)
{
    EXPECT_EQ(PromoImageCache::fileNameFor("http://h/img/icon_01.webp"), "icon_01.webp");
    // Only the last segment counts, so a parent step earlier in the address does no harm to the
    // name.
    EXPECT_EQ(PromoImageCache::fileNameFor("http://h/a/../x"), "x");
    // None of these last segments may be used as a file name. The NUL case passes its length, 16,
    // because a plain literal would end at the NUL and lose the rest.
    const std::string hostile[] = {
        "http://h/img/",                      // empty name
        "http://h/img/..",                    // parent
        "http://h/img/.",                     // self
        "http://h/..%2F..%2Fplayer",          // encoded separators
        "http://h/a\\..\\player",             // backslashes
        std::string("http://h/a\0b.png", 16), // NUL
        "http://h/.hidden",
        "http://h/" + std::string(200, 'a'),
        "http://h/img/icon.png?size=2&x=y",
    };
    for (const std::string& url : hostile) {
        const std::string name = PromoImageCache::fileNameFor(url);
        EXPECT_EQ(name.rfind("url_", 0), 0u) << url;
        // Four characters of prefix plus 16 more, whatever the length of the address, even for the
        // 200-letter name.
        EXPECT_EQ(name.size(), 20u) << url;
        EXPECT_TRUE(eng::FileUtils::isSafeFileName(name)) << url;
    }
    // Both addresses end in an empty segment, so the generated name must depend on more than that
    // segment.
    EXPECT_NE(PromoImageCache::fileNameFor("http://h/a/"), PromoImageCache::fileNameFor("http://h/b/"));
}

class PromoImageCacheTest : public PromoFixture {};

TEST_F(PromoImageCacheTest, OnlyDecodableImagesAreStoredAndOnlyInTheCacheFolder)
{
    const std::string good = promo_art::icon(0, 32);
    const std::string path = PromoImageCache::store(PromoImageCache::pathFor("http://h/x/icon.png"), good);
    EXPECT_EQ(path, dir.path() + "promo/icon.png");
    EXPECT_TRUE(PromoImageCache::loads(path));
    EXPECT_TRUE(PromoImageCache::isCached("http://h/x/icon.png"));

    EXPECT_EQ(PromoImageCache::store(PromoImageCache::pathFor("http://h/x/a.png"), "not an image"), "");
    EXPECT_EQ(PromoImageCache::store(PromoImageCache::pathFor("http://h/x/b.png"), good.substr(0, good.size() / 2)),
              "");
    EXPECT_EQ(PromoImageCache::store(PromoImageCache::pathFor("http://h/x/c.png"), ""), "");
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
    // The body is a good image, which leaves the 404 status as the only reason to refuse it.
    server.serve("/gone.png", PromoServer::Reply{404, promo_art::icon(1, 24), {}, {}});
    server.serve("/to-file.png", PromoServer::Reply{200, {}, "file:///etc/hostname", {}});
    // Ten bytes above the size limit.
    server.serve("/huge.png", std::string(PromoImageCache::kMaxImageBytes + 10, 'x'));
    std::map<std::string, std::string> saved;
    for (const char* name : {"/ok.png", "/text.png", "/gone.png", "/to-file.png", "/huge.png", "/nowhere.png"}) {
        // The name is captured by value because the loop variable moves on before the callbacks
        // run; saved is shared by reference and outlives settle.
        PromoImageCache::download(server.url(name),
                                  [&saved, name](const std::string&, const std::string& p) { saved[name] = p; });
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(saved["/ok.png"], dir.path() + "promo/ok.png");
    for (const char* name : {"/text.png", "/gone.png", "/to-file.png", "/huge.png", "/nowhere.png"}) {
        // Counted before the lookup below, since operator[] inserts an empty string and would make
        // a callback that never ran look like a refusal.
        EXPECT_EQ(saved.count(name), 1u) << name;
        EXPECT_EQ(saved[name], "") << name;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path() + "promo")) files.push_back(entry.path().filename());
    // Listing the whole folder also catches partial or temporary files left by the failed
    // downloads.
    EXPECT_EQ(files, std::vector<std::string>{"ok.png"});
}

// Sizes come from the header first: nothing declaring more than the cap is decoded or kept, and
// a refused URL is not asked again in the session.
TEST_F(PromoImageCacheTest, ImagesDeclaringAHugeSizeAreRefusedOnceForTheSession)
{
    const std::map<std::string, std::string> huge = {
        {"/png-30000.png", declared_images::png(30000, 30000)},
        {"/png-wide.png", declared_images::png(PromoImageCache::kMaxImageSide + 1, 1)},
        {"/webp-16384.webp", declared_images::webpLossless(16384, 16384)},
        {"/webp-canvas.webp", declared_images::webpExtended(1 << 20, 1 << 20)},
    };
    for (const auto& [name, bytes] : huge) {
        EXPECT_FALSE(PromoImageCache::isImage(bytes)) << name;
        server.serve(name, bytes);
    }
    int answers = 0;
    // The first round gets a real id and learns of the refusal during settle. The second gets id 0
    // at once and no callback, so answers stays at one per image.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, bytes] : huge) {
            const std::string url = server.url(name);
            const auto id = PromoImageCache::download(url, [&](const std::string&, const std::string& p) {
                ++answers;
                EXPECT_EQ(p, "");
            });
            // Checked before settle, so in the first round no reply has been polled yet and the
            // address is not refused.
            EXPECT_EQ(id == 0, round == 1) << name;
            EXPECT_EQ(PromoImageCache::isRefused(url), round == 1) << name;
        }
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(answers, static_cast<int>(huge.size()));
    for (const auto& [name, bytes] : huge) EXPECT_EQ(server.hits(name), 1) << name;
    // Refused images do not even cause the folder to be created.
    EXPECT_FALSE(fs::exists(dir.path() + "promo"));
}

// The folder keeps at most kMaxFolderFiles files and kMaxFolderBytes bytes, oldest out first.
TEST_F(PromoImageCacheTest, TheFolderIsTrimmedOldestFirst)
{
    const auto age = [this](const std::string& name, int minutesAgo) {
        fs::last_write_time(dir.path() + "promo/" + name,
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    };
    const std::string icon = promo_art::icon(2, 16);
    for (std::size_t i = 0; i < PromoImageCache::kMaxFolderFiles; ++i) {
        const std::string name = "old" + std::to_string(i) + ".png";
        dir.write("promo/" + name, icon);
        age(name, 1000 - static_cast<int>(i));
    }
    ASSERT_NE(PromoImageCache::store(PromoImageCache::pathFor("http://h/new.png"), icon), "");
    EXPECT_FALSE(fs::exists(dir.path() + "promo/old0.png"));
    EXPECT_TRUE(fs::exists(dir.path() + "promo/old1.png"));
    EXPECT_TRUE(fs::exists(dir.path() + "promo/new.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() + "promo"), fs::directory_iterator()),
              static_cast<long>(PromoImageCache::kMaxFolderFiles));

    // By bytes: two big files (sparse) leave, the oldest first, until the folder fits.
    fs::remove_all(dir.path() + "promo");
    for (const char* name : {"big-a.png", "big-b.png", "small.png"}) dir.write(std::string("promo/") + name, icon);
    fs::resize_file(dir.path() + "promo/big-a.png", PromoImageCache::kMaxFolderBytes / 2);
    fs::resize_file(dir.path() + "promo/big-b.png", PromoImageCache::kMaxFolderBytes / 2);
    age("big-a.png", 30);
    age("big-b.png", 20);
    age("small.png", 10);
    ASSERT_NE(PromoImageCache::store(PromoImageCache::pathFor("http://h/latest.png"), icon), "");
    EXPECT_FALSE(fs::exists(dir.path() + "promo/big-a.png"));
    for (const char* name : {"big-b.png", "small.png", "latest.png"})
        EXPECT_TRUE(fs::exists(dir.path() + "promo/" + name)) << name;
}

// A link in the folder's place: neither images nor the trimming reach the folder it points to.
TEST_F(PromoImageCacheTest, APromotionFolderLinkedElsewhereIsNotWrittenOrTrimmed)
{
    const TempDir elsewhere;
    const std::string icon = promo_art::icon(3, 16);
    for (std::size_t i = 0; i < PromoImageCache::kMaxFolderFiles + 4; ++i)
        elsewhere.write("planted" + std::to_string(i) + ".png", icon);
    fs::create_directory_symlink(elsewhere.path(), dir.path() + "promo");
    const std::string path = PromoImageCache::store(PromoImageCache::pathFor("http://h/new.png"), icon);
    EXPECT_EQ(path, dir.path() + "promo/new.png");
    EXPECT_FALSE(fs::is_symlink(dir.path() + "promo"));
    EXPECT_TRUE(PromoImageCache::loads(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()),
              static_cast<long>(PromoImageCache::kMaxFolderFiles + 4));
    EXPECT_FALSE(fs::exists(elsewhere.path() + "new.png"));

    // A link inside the folder is not read as an image of ours.
    fs::create_symlink(elsewhere.path() + "planted0.png", dir.path() + "promo/linked.png");
    EXPECT_FALSE(PromoImageCache::loads(dir.path() + "promo/linked.png"));
}

// A download cancelled after its reply came, while its image is being checked, reports nothing.
TEST_F(PromoImageCacheTest, ACancelledDownloadIsNotReportedEvenAfterItsReply)
{
    server.serve("/late.png", promo_art::icon(3, 24));
    bool reported = false;
    const auto id = PromoImageCache::download(server.url("/late.png"),
                                              [&](const std::string&, const std::string&) { reported = true; });
    eng::HttpClient* client = eng::HttpClient::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls the client but not the background jobs, so the reply arrives while the image check is
    // still waiting. Calling settle here would complete both and leave nothing to cancel.
    while (client->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Shows that the request did reach the server, so the silence below is due to the
    // cancellation.
    ASSERT_EQ(server.hits("/late.png"), 1);
    PromoImageCache::cancel(id);
    // Lets the remaining job run out, giving a wrongly kept callback the chance to fire before the
    // check.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(reported);
}

// The worker reads no singleton: the image goes where the frame thread put it when the download
// was asked for, though the files' singleton points elsewhere (or is gone, as at exit) by the
// time the job runs.
TEST_F(PromoImageCacheTest, ADownloadIsWrittenWhereItWasAskedForWhateverTheFilesSingletonSaysLater)
{
    server.serve("/moved.png", promo_art::icon(4, 24));
    std::string saved;
    PromoImageCache::download(server.url("/moved.png"), [&](const std::string&, const std::string& p) { saved = p; });
    TempDir elsewhere;
    eng::FileUtils::getInstance()->setWritablePath(elsewhere.path());
    ASSERT_TRUE(settle());
    EXPECT_EQ(saved, dir.path() + "promo/moved.png");
    EXPECT_TRUE(fs::exists(dir.path() + "promo/moved.png"));
    EXPECT_FALSE(fs::exists(elsewhere.path() + "promo"));
}

} // namespace
