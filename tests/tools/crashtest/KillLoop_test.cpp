#include "tools/crashtest/KillLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "tools/crashtest/StoreTarget.h"

namespace {

// TESS_CRASH_KILLS raises the count for a longer run.
int killCount()
{
    const char* env = std::getenv("TESS_CRASH_KILLS");
    const int n = env != nullptr ? std::atoi(env) : 0;
    return n > 0 ? n : 100;
}

// Rewrites its file in place in two halves with a long pause between, so the file is torn for
// nearly all of each save: what the loop must catch, even when a loaded machine runs the child
// late.
class TornFileTarget : public SaveTarget {
public:
    static constexpr int kTornMicros = 20000;
    const char* name() const override { return "torn"; }
    std::string fileName() const override { return "torn.txt"; }
    std::int64_t openForSaving(const std::string& dir) override
    {
        _file = dir + fileName();
        const Loaded now = load(dir);
        _version = now.state == State::Whole ? now.version : 0;
        return _version;
    }
    std::int64_t saveNext() override
    {
        const std::string value = StoreTarget::valueFor(++_version);
        std::ofstream out(_file, std::ios::binary | std::ios::trunc);
        out.write(value.data(), static_cast<std::streamsize>(value.size() / 2)).flush();
        ::usleep(kTornMicros);
        out.write(value.data() + value.size() / 2, static_cast<std::streamsize>(value.size() - value.size() / 2));
        return _version;
    }
    Loaded load(const std::string& dir) override
    {
        std::ifstream in(dir + fileName(), std::ios::binary);
        if (!in) return {};
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        const std::int64_t version = std::atoll(text.c_str());
        if (version <= 0 || text != StoreTarget::valueFor(version)) return {State::Damaged, version, "torn"};
        return {State::Whole, version, {}};
    }

private:
    std::string _file;
    std::int64_t _version = 0;
};

class KillLoopTest : public ::testing::Test {
protected:
    void TearDown() override { eng::FileUtils::reset(); }

    KillLoop::Options options() const
    {
        KillLoop::Options o;
        o.kills = killCount();
        o.seed = 20240611;
        return o;
    }

    TempDir dir;
};

TEST_F(KillLoopTest, EverySavedFileIsLeftAsTheLastSaveOrTheOneInFlight)
{
    for (const std::string& name : SaveTarget::names()) {
        SCOPED_TRACE(name);
        std::unique_ptr<SaveTarget> target = SaveTarget::create(name);
        ASSERT_NE(target, nullptr);
        const std::string folder = dir.path() + name + "/";
        std::filesystem::create_directories(folder);
        const KillLoop::Summary s = KillLoop::run(*target, folder, options());
        std::printf("%s", KillLoop::describe(*target, s).c_str());
        EXPECT_EQ(s.failures, 0) << KillLoop::describe(*target, s);
        EXPECT_EQ(s.keptReported + s.keptInFlight + s.missing, s.kills);
        // The children did save, so the kills landed among real saves.
        EXPECT_GT(s.lastVersion, 0);
        // Kills must not pile up temp files beside the saved one.
        EXPECT_LE(s.leftovers, 1);
    }
}

TEST_F(KillLoopTest, ATornWriteIsCaught)
{
    TornFileTarget torn;
    KillLoop::Options o = options();
    o.kills = 30;
    // Kills land up to a few tears into the child's saves.
    o.maxDelayMicros = 4 * TornFileTarget::kTornMicros;
    const KillLoop::Summary s = KillLoop::run(torn, dir.path(), o);
    EXPECT_GT(s.failures, 0);
    ASSERT_FALSE(s.faults.empty());
    EXPECT_NE(s.faults.front().find("damaged"), std::string::npos) << s.faults.front();
}

TEST(SaveTargetNames, UnknownNamesMakeNothing)
{
    EXPECT_EQ(SaveTarget::create("nothing"), nullptr);
    for (const std::string& name : SaveTarget::names()) EXPECT_EQ(SaveTarget::create(name)->name(), name);
}

} // namespace
