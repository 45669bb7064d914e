#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"

namespace {

using eng::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::setPath(file); }
    void TearDown() override { KeyValueStore::reset(); }

    KeyValueStore& store() { return *KeyValueStore::getInstance(); }
    // Closes the database; the next store() opens it again from disk.
    void reopen() { KeyValueStore::setPath(file); }

    TempDir dir;
    std::string file = dir.path() + "store.sqlite";
};

TEST_F(KeyValueStoreTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_EQ(store().getString("GDPR_COUNTRY"), "");
    EXPECT_EQ(store().getString("GDPR_COUNTRY", "empty"), "empty");
    EXPECT_EQ(store().getInteger("CDN_CROSS_CNT", 3), 3);
    EXPECT_TRUE(store().getBool("GDPR_CHECK_ON", true));
    EXPECT_FLOAT_EQ(store().getFloat("f", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(store().getDouble("d", -2.25), -2.25);
    EXPECT_TRUE(store().isPersistent());
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopen) {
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
    EXPECT_FALSE(store().getBool("GDPR_CHECK_ON", true));
    EXPECT_FLOAT_EQ(store().getFloat("volume"), 0.25f);
    EXPECT_DOUBLE_EQ(store().getDouble("ratio"), 1.0 / 3.0);
    EXPECT_EQ(store().getString("overwritten"), "second");
    EXPECT_EQ(store().getString("gone", "default"), "default");
}

// A process that dies right after a set, without closing or flushing, must not lose it.
TEST_F(KeyValueStoreTest, SetIsDurableWithoutCloseOrFlush) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore::getInstance()->setInteger("CDN_CROSS_PLCNT", 12);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    reopen();
    EXPECT_EQ(store().getInteger("CDN_CROSS_PLCNT"), 12);
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreStoredVerbatim) {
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

TEST_F(KeyValueStoreTest, IntegerOutOfRangeIsClampedNotWrapped) {
    store().setDouble("huge", 1e12);
    store().setDouble("tiny", -1e12);
    EXPECT_EQ(store().getInteger("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(store().getInteger("tiny"), std::numeric_limits<int>::min());
}

std::string damagedPages(const std::string& file) {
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

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndReplaced) {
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
        KeyValueStore::reset();
        dir.write("store.sqlite", c.bytes);
        reopen();

        EXPECT_TRUE(store().isPersistent()) << c.what;
        EXPECT_EQ(store().getString("key1", "fresh"), "fresh") << c.what;
        store().setBool("GDPR_AGREE", true);
        reopen();
        EXPECT_TRUE(store().getBool("GDPR_AGREE")) << c.what;
        EXPECT_EQ(eng::FileUtils::getInstance()->getDataFromFile(file + ".damaged"), c.bytes) << c.what;
    }
    eng::FileUtils::reset();
}

TEST_F(KeyValueStoreTest, UnopenableLocationFallsBackToMemory) {
    KeyValueStore::setPath(dir.path() + "no/such/dir/store.sqlite");
    EXPECT_FALSE(store().isPersistent());
    store().setInteger("n", 5);
    EXPECT_EQ(store().getInteger("n"), 5);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "no"));
}

TEST_F(KeyValueStoreTest, DefaultFileLivesInTheWritableDirectory) {
    eng::FileUtils::getInstance()->setWritablePath(dir.path() + "writable");
    KeyValueStore::reset();
    store().setString("k", "v");
    store().flush();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "writable/store.sqlite"));
    eng::FileUtils::reset();
}

} // namespace
