/*
 * Exercises the file layer against two temporary directories: looking names up along search paths,
 * reading, replacing, moving and removing files, and choosing the writable folder. Most tests go
 * through the FileUtils singleton, and TearDown resets it so that search paths and a writable path
 * set by one test do not reach the next. Results are often checked twice, by the return value and
 * by what is then on disk.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/io/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void TearDown() override { FileUtils::reset(); }
    // Bound when the fixture is built, which happens anew for each test. A test that calls reset()
    // itself fetches the instance again instead of going on with this reference.
    FileUtils& files = *FileUtils::getInstance();
    TempDir first;
    TempDir second;
};

TEST_F(FileUtilsTest, SearchPathsResolveInOrder)
{
    first.write("shared.txt", "first");
    second.write("shared.txt", "second");
    second.write("res/only.txt", "only");
    fs::create_directories(first.path() + "res/only.txt.d");
    // The second path is passed without its trailing slash, so the lookup has to add one;
    // otherwise "res/only.txt" would be glued onto the directory's name.
    files.setSearchPaths({first.path(), second.path().substr(0, second.path().size() - 1)});

    EXPECT_EQ(files.fullPathForFilename("shared.txt"), first.path() + "shared.txt");
    EXPECT_EQ(files.fullPathForFilename("res/only.txt"), second.path() + "res/only.txt");
    EXPECT_EQ(files.fullPathForFilename("res/only.txt.d"), "") << "a directory is no file";
    EXPECT_EQ(files.fullPathForFilename("absent.txt"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");

    // The flag puts the path in front of those already set: "shared.txt" came from the first
    // directory above and now comes from the second.
    files.addSearchPath(second.path(), true);
    EXPECT_EQ(files.getDataFromFile("shared.txt"), "second");
}

TEST_F(FileUtilsTest, AbsolutePathsBypassSearchPaths)
{
    const std::string file = first.write("abs.bin", "abs");
    EXPECT_EQ(files.fullPathForFilename(file), file);
    EXPECT_TRUE(files.isFileExist(file));
    EXPECT_FALSE(files.isFileExist(first.path() + "none.bin"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndMissingOnesAsNothing)
{
    // The length is given because the literal holds a NUL, at which a plain C string would end
    // after "a". The "\r\n" would show any newline translation.
    const std::string bytes("a\0b\xff\r\n", 6);
    files.addSearchPath(first.path());
    first.write("data.bin", bytes);
    first.write("bom.txt", "\xEF\xBB\xBFtext");

    EXPECT_EQ(files.getDataFromFile("data.bin"), bytes);
    EXPECT_EQ(files.getDataFromFile("bom.txt"), "\xEF\xBB\xBFtext");
    // Only the string reader drops the three bytes of the UTF-8 byte order mark; the data reader
    // above returns them.
    EXPECT_EQ(files.getStringFromFile("bom.txt"), "text");
    EXPECT_EQ(files.getDataFromFile("missing.bin"), "");
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndLeavesNoTempFile)
{
    const std::string file = first.path() + "player";
    // Longer than the content that follows, so a write over the old bytes without truncation would
    // leave a tail behind.
    ASSERT_TRUE(files.writeFileAtomically(file, "old content that is longer"));
    ASSERT_TRUE(files.writeFileAtomically(file, std::string("new\0", 4)));

    EXPECT_EQ(files.getDataFromFile(file), std::string("new\0", 4));
    // The one entry is the file itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(first.path()), fs::directory_iterator()), 1);
}

TEST_F(FileUtilsTest, AtomicWriteFailsCleanlyWhereItCannotWrite)
{
    EXPECT_FALSE(files.writeFileAtomically(first.path() + "no/such/dir/file", "x"));
    EXPECT_FALSE(files.writeFileAtomically(first.path(), "x")) << "a directory name is no file";
    EXPECT_FALSE(files.writeFileAtomically("", "x"));
    EXPECT_TRUE(fs::is_empty(first.path()));
}

// What a hostile user may plant in the data folder: nothing is written through it, nothing
// blocks, and a file outside the folder keeps its bytes.
TEST_F(FileUtilsTest, NothingPlantedAtTheTempNameIsWrittenThroughOrBlocks)
{
    const std::string outside = second.write("outside.txt", "keep me");
    const std::string file = first.path() + "player";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> plant;
    };
    // Each entry is planted at the target's name plus ".tmp". A write that followed the first link
    // would change outside.txt, one that followed the second would create new.txt, and opening the
    // FIFO for writing would wait for a reader that never comes.
    const Case cases[] = {
        {"link", [&](const std::string& at) { fs::create_symlink(outside, at); }},
        {"dangling link", [&](const std::string& at) { fs::create_symlink(second.path() + "new.txt", at); }},
        {"FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant(file + ".tmp");
        ASSERT_TRUE(FileUtils::writeFileAtomically(file, "profile"));
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(files.getDataFromFile(file), "profile");
        // symlink_status looks at the link itself, whereas a plain exists() follows it and would
        // report a dangling link as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file + ".tmp")));
    }
    EXPECT_EQ(files.getDataFromFile(outside), "keep me");
    EXPECT_FALSE(fs::exists(second.path() + "new.txt"));

    // A link at the old check name, as earlier versions used, is left alone.
    fs::create_symlink(outside, first.path() + ".write-check");
    files.setWritablePath(first.path());
    EXPECT_EQ(files.checkWritablePath(), "");
    EXPECT_EQ(files.getDataFromFile(outside), "keep me");
}

TEST_F(FileUtilsTest, ReadsRefuseLinksWhereAFileBelongs)
{
    const std::string outside = second.write("outside.txt", "secret");
    const std::string link = first.path() + "player";
    fs::create_symlink(outside, link);
    std::string bytes;
    EXPECT_EQ(FileUtils::readRegularFile(link, 1024, bytes), FileUtils::ReadStatus::NotRegular);
    EXPECT_EQ(bytes, "");
    // The same file read by its own path succeeds, so the refusal above is due to the link and not
    // to the content.
    EXPECT_EQ(FileUtils::readRegularFile(outside, 1024, bytes), FileUtils::ReadStatus::Ok);
}

// A folder at the aside name must not leave the refused file where the next save replaces it.
TEST_F(FileUtilsTest, MovingAsideFallsBackToAFreeNumberedName)
{
    const std::string file = first.write("player", "one");
    ASSERT_TRUE(FileUtils::moveAside(file, first.path() + "player.damaged"));
    EXPECT_EQ(files.getDataFromFile(first.path() + "player.damaged"), "one");

    fs::remove(first.path() + "player.damaged");
    fs::create_directory(first.path() + "player.damaged");
    // With a folder at the plain name and a file at number 1, the first free name is number 2.
    // Taking number 1 would destroy a file set aside earlier.
    first.write("player.damaged.1", "older");
    first.write("player", "two");
    ASSERT_TRUE(FileUtils::moveAside(file, first.path() + "player.damaged"));
    EXPECT_EQ(files.getDataFromFile(first.path() + "player.damaged.1"), "older");
    EXPECT_EQ(files.getDataFromFile(first.path() + "player.damaged.2"), "two");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileUtilsTest, AFolderOfOurOwnReplacesALinkButNotWhatItPointsTo)
{
    const std::string elsewhere = second.write("images/a.png", "theirs");
    const std::string folder = first.path() + "promo/";
    fs::create_directory_symlink(second.path() + "images", first.path() + "promo");
    ASSERT_TRUE(FileUtils::prepareFolder(folder));
    // Asked without the trailing slash: with it, the path resolves through a link and the answer
    // would be false even if the link were still there.
    EXPECT_FALSE(fs::is_symlink(first.path() + "promo"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(files.getDataFromFile(elsewhere), "theirs");
    EXPECT_TRUE(FileUtils::prepareFolder(folder)) << "an existing folder is kept";

    first.write("plain", "x");
    // A plain file in the way is not deleted to make room: the call fails and the file keeps its
    // byte.
    EXPECT_FALSE(FileUtils::prepareFolder(first.path() + "plain/"));
    EXPECT_EQ(files.getDataFromFile(first.path() + "plain"), "x");
}

TEST_F(FileUtilsTest, RemoveFileReportsWhetherSomethingWent)
{
    const std::string file = first.write("tempstage.dat", "x");
    EXPECT_TRUE(files.removeFile(file));
    EXPECT_FALSE(files.isFileExist(file));
    EXPECT_FALSE(files.removeFile(file));
}

TEST_F(FileUtilsTest, WritablePathOverrideIsCreatedWithTrailingSlash)
{
    const std::string dir = first.path() + "nested/data";
    files.setWritablePath(dir);
    EXPECT_EQ(files.getWritablePath(), dir + "/");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(FileUtilsTest, RelativeWritablePathIsKeptAbsoluteSoItsFilesAreFoundAgain)
{
    const fs::path cwd = fs::current_path();
    // The working directory belongs to the whole process, so it is put back before any assertion
    // can leave the test early and strand later tests here.
    fs::current_path(first.path());
    files.setWritablePath("saves");
    fs::current_path(cwd); // the game may run from anywhere later
    EXPECT_EQ(files.getWritablePath(), first.path() + "saves/");
    const std::string file = files.getWritablePath() + "tempclassic.dat";
    ASSERT_TRUE(files.writeFileAtomically(file, "bytes"));
    EXPECT_TRUE(files.isFileExist(file));
    EXPECT_EQ(files.getDataFromFile(file), "bytes");
}

// Restores one environment variable on destruction.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied, since the text getenv points to may change once the variable is set again.
            // An empty optional means the variable was unset, which differs from set but empty.
            _old = old;
        }
        set(value);
    }
    ~ScopedEnv() { set(_old ? _old->c_str() : nullptr); }

private:
    // Null removes the variable, so the destructor can bring back the unset state as well as a
    // value.
    void set(const char* value) const
    {
        if (value != nullptr) {
            ::setenv(_name, value, 1);
        } else {
            ::unsetenv(_name);
        }
    }

    // The pointer is kept, not a copy, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome)
{
    const std::string xdg = first.path() + "xdg";
    const std::string home = second.path() + "home";
    struct Case {
        const char* xdg;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all lead to
    // .local/share under HOME.
    const Case cases[] = {
        {xdg.c_str(), xdg + "/tessaroo/"},
        {nullptr, home + "/.local/share/tessaroo/"},
        {"", home + "/.local/share/tessaroo/"},
        {"relative/dir", home + "/.local/share/tessaroo/"},
    };
    const ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        const ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        // A fresh instance each round, so that the path is worked out from this round's
        // environment and not kept from the round before.
        FileUtils::reset();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST(FileUtilsNames, SafeFileNames)
{
    // A name passes only as a single path component. Leading dots are fine as long as the name is
    // not just "." or "..", a backslash is refused like a slash, and a NUL is refused because C
    // file calls would cut "a\0b" down to "a".
    const std::pair<std::string, bool> cases[] = {
        {"icon_01.webp", true},
        {"..hidden", true},
        {"a.b.c", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../player", false},
        {"/etc/passwd", false},
        {"dir/file.png", false},
        {"dir\\file.png", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(FileUtils::isSafeFileName(name), safe) << name;
    }
}

} // namespace
