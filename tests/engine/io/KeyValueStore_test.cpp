/*
 * Tests a settings store kept in an SQLite file: typed values and their defaults, survival across
 * reopening and process exit, and what happens when the file is locked, damaged, a link or
 * impossible to open. Sets are queued in memory and written in the background, so a test that
 * wants to see the disk calls reopen() before it reads. Failures are announced through SaveReport,
 * whose sink some tests replace with a vector to count the lines.
 */
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/SaveReport.h"
#include "engine/io/TempDir.h"

namespace {

using eng::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::setPath(file); }
    void TearDown() override
    {
        eng::SaveReport::reset(); // the sink's lines belong to the test that set it
        KeyValueStore::reset();
    }

    KeyValueStore& store() { return *KeyValueStore::getInstance(); }
    // Closes the database; the next store() opens it again from disk.
    void reopen() { KeyValueStore::setPath(file); }

    TempDir dir;
    // Built from `dir`, which must stay declared above it because members are initialised in
    // declaration order.
    std::string file = dir.path() + "store.sqlite";
};

TEST_F(KeyValueStoreTest, MissingKeysGiveTheCallersDefault)
{
    EXPECT_EQ(store().getString("GDPR_COUNTRY"), "");
    EXPECT_EQ(store().getString("GDPR_COUNTRY", "empty"), "empty");
    EXPECT_EQ(store().getInteger("CDN_CROSS_CNT", 3), 3);
    EXPECT_TRUE(store().getBool("GDPR_CHECK_ON", true));
    EXPECT_FLOAT_EQ(store().getFloat("f", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(store().getDouble("d", -2.25), -2.25);
    EXPECT_TRUE(store().isPersistent());
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopen)
{
    store().setString("GDPR_COUNTRY", "de");
    store().setInteger("CDN_CROSS_IDX", -7);
    store().setBool("GDPR_AGREE", true);
    store().setBool("GDPR_CHECK_ON", false);
    store().setFloat("volume", 0.25f);
    store().setDouble("ratio", 1.0 / 3.0);
    store().setString("overwritten", "first");
    store().setString("overwritten", "second");
    store().setString("gone", "x");
    store().deleteKey("gone");
    store().flush();
    reopen();

    EXPECT_EQ(store().getString("GDPR_COUNTRY"), "de");
    EXPECT_EQ(store().getInteger("CDN_CROSS_IDX"), -7);
    EXPECT_TRUE(store().getBool("GDPR_AGREE"));
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored
    // false.
    EXPECT_FALSE(store().getBool("GDPR_CHECK_ON", true));
    EXPECT_FLOAT_EQ(store().getFloat("volume"), 0.25f);
    EXPECT_DOUBLE_EQ(store().getDouble("ratio"), 1.0 / 3.0);
    EXPECT_EQ(store().getString("overwritten"), "second");
    EXPECT_EQ(store().getString("gone", "default"), "default");
}

// Sets are written in the background: a process that dies right after commit() returns, without
// closing or flushing, keeps them; one that ends normally keeps what was still queued.
TEST_F(KeyValueStoreTest, CommittedOrQueuedSetsSurviveTheProcess)
{
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit);
        // The child opens the store itself: a forked copy would lack the writer thread.
        KeyValueStore::reset();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Both ways out of the child use _exit, so it never returns into the test runner or
        // destroys its copy of the fixture, whose temporary directory the parent still needs.
        if (child == 0) {
            KeyValueStore::setPath(file);
            // A different number per round: the second cannot pass on the value the first left in
            // the file.
            KeyValueStore::getInstance()->setInteger("CDN_CROSS_PLCNT", commit ? 12 : 13);
            KeyValueStore::getInstance()->setString("GDPR_COUNTRY", "de");
            if (commit) {
                ::_exit(KeyValueStore::getInstance()->commit() ? 0 : 1);
            }
            // The normal ending: nothing has been committed, so closing the store has to write
            // what is queued.
            KeyValueStore::reset();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        reopen();
        EXPECT_EQ(store().getInteger("CDN_CROSS_PLCNT"), commit ? 12 : 13);
        EXPECT_EQ(store().getString("GDPR_COUNTRY"), "de");
    }
}

// A write that cannot reach the disk is reported by commit(); values stay readable meanwhile and
// reach the file once it can be written again.
TEST_F(KeyValueStoreTest, AFailedWriteIsReportedAndTriedAgain)
{
    store().setInteger("n", 1);
    ASSERT_TRUE(store().commit());
    // Another connection holding the file locked: the store's write is refused.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::string> lines;
    eng::SaveReport::setSink([&lines](const std::string& line) { lines.push_back(line); });
    store().setInteger("n", 2);
    EXPECT_FALSE(store().commit());
    store().setInteger("n", 3);
    EXPECT_FALSE(store().commit());
    // Answered from memory, as the file still holds 1 while the other connection has it locked.
    EXPECT_EQ(store().getInteger("n"), 3);
    ASSERT_EQ(lines.size(), 1u) << "said once, not per write";
    EXPECT_NE(lines[0].find("cannot save settings to " + file), std::string::npos) << lines[0];
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No set comes before this commit, so the refused 3 must have stayed pending or been written
    // by a retry since the lock went.
    EXPECT_TRUE(store().commit());
    reopen();
    EXPECT_EQ(store().getInteger("n"), 3);
}

// Another program that holds the store for a moment, writing or with an exclusive lock, is
// waited for: nothing is lost and nothing needs saying.
TEST_F(KeyValueStoreTest, AStoreLockedForAMomentIsWaitedFor)
{
    store().setInteger("n", 1);
    ASSERT_TRUE(store().commit());
    std::vector<std::string> lines;
    eng::SaveReport::setSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const char* lock : {"BEGIN EXCLUSIVE", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(lock);
        reopen(); // closed: an exclusive lock takes a store nobody else has open
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        // In the second round COMMIT alone does not free the file, because exclusive locking mode
        // keeps the lock until the connection closes. The 300 ms make the calls below meet the
        // lock first.
        std::thread release([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        });
        EXPECT_TRUE(store().isPersistent());
        store().setInteger("n", 2);
        EXPECT_TRUE(store().commit());
        // Joined in each round, since destroying a thread that is still joinable ends the process.
        release.join();
    }
    reopen();
    EXPECT_EQ(store().getInteger("n"), 2);
    EXPECT_TRUE(lines.empty());
}

TEST_F(KeyValueStoreTest, AStoreLockedForGoodIsSaid)
{
    store().setInteger("n", 1);
    store().flush();
    reopen();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::string> lines;
    eng::SaveReport::setSink([&lines](const std::string& line) { lines.push_back(line); });
    // This call opens the store. The lock is not released while it waits, so it has to give up,
    // return false and say so once instead of hanging.
    EXPECT_FALSE(store().isPersistent());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file + " is locked by another program"), std::string::npos) << lines[0];
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// SQLite would write through a link in the store's place: the link goes aside, its target keeps
// its bytes.
TEST_F(KeyValueStoreTest, ALinkWhereTheStoreBelongsIsNotWrittenThrough)
{
    const TempDir elsewhere;
    const std::string target = elsewhere.path() + "made.db"; // SQLite would create it there
    const std::string log = elsewhere.write("their.log", "their log");
    // The target does not exist yet, so following the link would show up as a new made.db. The
    // link below takes the name SQLite gives its write-ahead log, the database name plus "-wal".
    std::filesystem::create_symlink(target, file);
    std::filesystem::create_symlink(log, file + "-wal");
    reopen();
    EXPECT_TRUE(store().isPersistent());
    store().setInteger("n", 7);
    store().flush();
    reopen();
    EXPECT_EQ(store().getInteger("n"), 7);
    // Closes the store first, so that the checks below see what it finally left on disk.
    KeyValueStore::reset();
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(eng::FileUtils::getInstance()->getDataFromFile(log), "their log");
    eng::FileUtils::reset();
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreStoredVerbatim)
{
    // Keys that break if pasted into SQL text, taken as a parameter marker or used as a format
    // string. The empty key is an ordinary key, and the last one needs its length of 7 to keep
    // what follows the NUL.
    const std::string keys[] = {
        "it's", "say \"hi\"", "x'); DROP TABLE kv; --", "?1", "%s%n", "", "clé ünï 키", std::string("nul\0key", 7),
    };
    for (const auto& key : keys) {
        store().setString(key, key + "|value");
    }
    reopen();
    for (const auto& key : keys) {
        EXPECT_EQ(store().getString(key), key + "|value") << key;
    }
    const std::string binary("a\0b'\"", 5);
    store().setString("binary", binary);
    EXPECT_EQ(store().getString("binary"), binary);
}

TEST_F(KeyValueStoreTest, IntegerOutOfRangeIsClampedNotWrapped)
{
    store().setDouble("huge", 1e12);
    store().setDouble("tiny", -1e12);
    // 1e12 does not fit in an int; keeping only its low 32 bits would give -727379968 instead of
    // the largest int.
    EXPECT_EQ(store().getInteger("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(store().getInteger("tiny"), std::numeric_limits<int>::min());
}

// Returns the bytes of a real store with every seventh byte from offset 4096 on overwritten. The
// start of the file, with SQLite's header, stays intact, so the damage lies further in. 2000
// values of 100 bytes come to about 200 kB, enough to reach well past that offset. The inner scope
// closes the store before its file is read.
std::string damagedPages(const std::string& file)
{
    {
        KeyValueStore store(file);
        for (int i = 0; i < 2000; ++i) {
            store.setString("key" + std::to_string(i), std::string(100, 'v'));
        }
        store.flush();
    }
    std::string bytes = eng::FileUtils::getInstance()->getDataFromFile(file);
    for (size_t i = 4096; i < bytes.size(); i += 7) {
        bytes[i] = '\x5a';
    }
    return bytes;
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndReplaced)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a database", "this is not a database, just text"},
        {"random header", std::string(4096, '\x7f')},
        {"damaged pages", damagedPages(dir.path() + "source.sqlite")},
    };
    for (const auto& c : cases) {
        // Closes the store of the round before, so that its file is not overwritten while still
        // open.
        KeyValueStore::reset();
        dir.write("store.sqlite", c.bytes);
        reopen();

        EXPECT_TRUE(store().isPersistent()) << c.what;
        // "key1" was among the keys written to the damaged pages, so getting the default shows
        // that no old row was carried over.
        EXPECT_EQ(store().getString("key1", "fresh"), "fresh") << c.what;
        store().setBool("GDPR_AGREE", true);
        reopen();
        EXPECT_TRUE(store().getBool("GDPR_AGREE")) << c.what;
        // The aside name is the same in each round, so the newest damaged file has to replace the
        // one before it, byte for byte.
        EXPECT_EQ(eng::FileUtils::getInstance()->getDataFromFile(file + ".damaged"), c.bytes) << c.what;
    }
    eng::FileUtils::reset();
}

TEST_F(KeyValueStoreTest, UnopenableLocationFallsBackToMemory)
{
    KeyValueStore::setPath(dir.path() + "no/such/dir/store.sqlite");
    // Without a usable file the store still takes and returns values, but only for as long as it
    // lives, and it does not create the missing folders.
    EXPECT_FALSE(store().isPersistent());
    store().setInteger("n", 5);
    EXPECT_EQ(store().getInteger("n"), 5);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "no"));
}

TEST_F(KeyValueStoreTest, DefaultFileLivesInTheWritableDirectory)
{
    eng::FileUtils::getInstance()->setWritablePath(dir.path() + "writable");
    // Drops the path given in SetUp, so the next store() picks its default place. The writable
    // path has to be set before that.
    KeyValueStore::reset();
    store().setString("k", "v");
    store().flush();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "writable/store.sqlite"));
    // TearDown does not reset FileUtils, so without this the writable path would go on pointing
    // into this test's directory.
    eng::FileUtils::reset();
}

} // namespace
