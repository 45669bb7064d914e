#include "engine/io/BackgroundWriter.h"
#include <gtest/gtest.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/io/SaveReport.h"
#include "engine/io/TempDir.h"

using eng::BackgroundWriter;
namespace fs = std::filesystem;

namespace {

class BackgroundWriterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        eng::SaveReport::reset(); // the sink's lines belong to the test that set it
        BackgroundWriter::reset();
    }
    std::string path(const char* name) const { return dir.path() + name; }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    TempDir dir;
};

} // namespace

TEST_F(BackgroundWriterTest, SettledPathsHoldTheNewestBytes)
{
    BackgroundWriter* writer = BackgroundWriter::getInstance();
    const std::string a = path("a.dat"), b = path("b.dat");
    for (int i = 0; i < 200; ++i) {
        writer->write(a, std::string("a").append(std::to_string(i)));
        writer->write(b, std::string("b").append(std::to_string(i)));
    }
    // Settling one path promises nothing about the other, so "b" is read only after its own call.
    writer->settle(a);
    EXPECT_EQ(read(a), "a199");
    writer->settle(b);
    EXPECT_EQ(read(b), "b199");
    EXPECT_FALSE(fs::exists(a + ".tmp"));
}

TEST_F(BackgroundWriterTest, ACancelledWriteDoesNotBringARemovedFileBack)
{
    BackgroundWriter* writer = BackgroundWriter::getInstance();
    const std::string p = path("game.dat");
    // Repeated because the cancel may come before, during or after the actual write, depending on
    // timing.
    for (int round = 0; round < 50; ++round) {
        writer->write(p, std::string(4096, 'x'));
        // Must come before the removal: a write still pending at that point could create the file
        // again.
        writer->cancel(p);
        fs::remove(p);
        // Waits for whatever is left, so a late write would show up in the check below.
        writer->flush();
        ASSERT_FALSE(fs::exists(p)) << "round " << round;
    }
}

TEST_F(BackgroundWriterTest, EndingTheWriterWritesWhatIsQueued)
{
    const std::string p = path("last.dat");
    BackgroundWriter::getInstance()->write(p, "first");
    BackgroundWriter::getInstance()->write(p, "last");
    BackgroundWriter::reset();
    EXPECT_EQ(read(p), "last");
    // A write into a directory that is gone fails, settle says so, and the writer goes on.
    const std::string lost = path("missing/x.dat");
    BackgroundWriter::getInstance()->write(lost, "lost");
    BackgroundWriter::getInstance()->write(p, "after");
    EXPECT_TRUE(BackgroundWriter::getInstance()->settle(p));
    EXPECT_EQ(read(p), "after");
    // The failure is kept for each path: `p` settled well in between, and this one still reports
    // its own loss. A later write that succeeds replaces the bad result.
    EXPECT_FALSE(BackgroundWriter::getInstance()->settle(lost));
    fs::create_directories(dir.path() + "missing");
    BackgroundWriter::getInstance()->write(lost, "found");
    EXPECT_TRUE(BackgroundWriter::getInstance()->settle(lost));
}

// Newer bytes of a path go behind what was asked before them: an item's stock, saved after the
// game it changed, never lands first.
TEST_F(BackgroundWriterTest, FilesLandInTheOrderTheirNewestBytesWereAsked)
{
    BackgroundWriter* writer = BackgroundWriter::getInstance();
    const std::string game = path("game.dat"), stock = path("stock.dat");
    // Watches which file appears first (file times are too coarse to tell).
    std::atomic<bool> stop = false;
    std::atomic<int> stockAlone = 0;
    std::thread watch([&] {
        while (!stop) {
            const bool hasStock = fs::exists(stock), hasGame = fs::exists(game);
            if (hasStock && hasGame) return;
            if (hasStock) ++stockAlone;
        }
    });
    writer->write(path("busy.dat"), std::string(32u << 20, 'x')); // holds the writer a while
    writer->write(stock, "stock 2");
    writer->write(game, "game after the item");
    writer->write(stock, "stock 1");
    writer->flush();
    stop = true;
    watch.join();
    EXPECT_EQ(read(stock), "stock 1");
    EXPECT_EQ(stockAlone, 0) << "the stock landed before the game";
}

// A full disk or a folder gone: one line, not one per save; tried again until it works, and at
// the end whatever still failed is said.
TEST_F(BackgroundWriterTest, AFailedWriteIsSaidOnceAndTriedAgainUntilItLands)
{
    std::vector<std::string> lines;
    eng::SaveReport::setSink([&lines](const std::string& line) { lines.push_back(line); });
    BackgroundWriter* writer = BackgroundWriter::getInstance();
    const std::string p = path("later/player");
    for (const char* bytes : {"move 1", "move 2", "move 3"}) {
        writer->write(p, bytes);
        EXPECT_FALSE(writer->settle(p));
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(p), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("No such file or directory"), std::string::npos) << lines[0];

    fs::create_directories(dir.path() + "later");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (read(p) != "move 3" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read(p), "move 3") << "written with no further save asked";
    EXPECT_TRUE(writer->finish());

    // Failing again after it worked is said again; still failing at the end is said too.
    const std::string gone = path("gone/player");
    writer->write(gone, "last move");
    EXPECT_FALSE(writer->settle(gone));
    EXPECT_FALSE(writer->finish());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("could not be saved"), std::string::npos) << lines[2];
}
