/*
 * Queues file writes on a background writer and checks what is on disk once it has been waited
 * for. The tests may look at a file only after settling its path, flushing or resetting the
 * writer, since until then a write may still be under way. Writes to the same path replace one
 * another, so the newest bytes must win.
 */
#include "engine/io/BackgroundWriter.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "engine/io/TempDir.h"

using eng::BackgroundWriter;
namespace fs = std::filesystem;

namespace {

class BackgroundWriterTest : public ::testing::Test {
protected:
    // Ends the writer before `dir` is destroyed, so that no write is still running in a directory
    // being removed.
    void TearDown() override { BackgroundWriter::reset(); }
    std::string path(const char* name) const { return dir.path() + name; }
    // Reads in binary so that bytes are compared unchanged. A missing file reads as an empty
    // string, which makes the comparison fail rather than throw.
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
