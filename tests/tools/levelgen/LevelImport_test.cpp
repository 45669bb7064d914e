// levelimport's checks and copy: a sound edited level goes into the game's map folder whole;
// anything the game could not load, count or win is refused and leaves the folder untouched.

#include "tools/levelgen/LevelImport.h"
#include "tools/levelgen/LevelSet.h"

#include "engine/io/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tess::levelgen {
namespace {

namespace fs = std::filesystem;
using rules::LevelFile;

// Committed resources are only read from here; everything these tests write goes under the
// fixture's TempDir.
const std::string kSourceRes = std::string(TESS_SOURCE_DIR) + "/resources/res";
constexpr int kStage = 5; // not a tutorial; piece level 1 deals neither colour 7 nor colour 8

// The stage number is padded to four digits, so stage 5 reads /map/0005.dat. A failed read is
// recorded but does not stop the caller, which then gets a default LevelFile; bytes that do not
// parse give the same default.
LevelFile committedLevel(int stage)
{
    char name[32];
    std::snprintf(name, sizeof name, "/map/%04d.dat", stage);
    const auto bytes = readFileBytes(kSourceRes + name);
    EXPECT_TRUE(bytes);
    return rules::parseLevelFile(bytes.value_or(std::string())).value_or(LevelFile{});
}

class LevelImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This also creates res itself, which must exist before the recursive copy can make
        // res/data inside it.
        fs::create_directories(res() / "map");
        fs::copy(kSourceRes + "/data", res() / "data", fs::copy_options::recursive);
        target = res() / "map" / "0005.dat";
        // A marker nine bytes long, so it can never be mistaken for a 552-byte level; finding it
        // later shows that the import wrote nothing here.
        dir.write("res/map/0005.dat", "old level");
    }
    fs::path res() const { return fs::path(dir.path()) / "res"; }
    // The edited file lies outside res, as a designer's own file would. Every call uses the same
    // file name, so finish with one request before building the next.
    ImportRequest request(const std::string& bytes, int stage = kStage)
    {
        ImportRequest r;
        r.levelFile = dir.write("edited.dat", bytes);
        r.stage = stage;
        r.resDir = res();
        r.runs = 40;
        return r;
    }
    // A missing file reads as empty, which matches neither the marker nor a level, so a deleted
    // target fails the comparisons too.
    std::string targetBytes() const { return readFileBytes(target).value_or(""); }

    TempDir dir;
    fs::path target;
};

TEST_F(LevelImportTest, SoundLevelReplacesTheStageFileWhole)
{
    const std::string bytes = rules::serializeLevelFile(committedLevel(kStage));
    const ImportResult result = importLevel(request(bytes));
    ASSERT_TRUE(result.accepted) << result.message;
    EXPECT_EQ(targetBytes(), bytes);
    EXPECT_EQ(result.stats.runs, 40);
    EXPECT_GT(result.stats.wins, 0);
    EXPECT_NE(result.message.find(target.string()), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(target.string() + ".import")) << "no temporary file is left behind";
}

TEST_F(LevelImportTest, RefusedLevelsLeaveTheStageFileAlone)
{
    // Well formed in every other way, so only playing it can show that a hundred million points
    // are out of reach.
    LevelFile unwinnable = committedLevel(kStage);
    unwinnable.missionType = rules::MISSION_SCORE;
    unwinnable.scoreTarget = 100000000;
    const std::string good = rules::serializeLevelFile(committedLevel(kStage));
    // A whole level is 552 bytes, so the first two cases are one byte short and one byte long.
    // Stages 0 and 1001 sit just outside the accepted range. The says text is both the trace label
    // and the part of the message that must appear.
    const struct {
        std::string bytes;
        int stage;
        const char* says;
    } cases[] = {
        {good.substr(0, 551), kStage, "551 bytes"},
        {good + "x", kStage, "553 bytes"},
        {rules::serializeLevelFile(unwinnable), kStage, "the bot lost"},
        {good, 0, "outside 1..1000"},
        {good, -3, "outside 1..1000"},
        {good, 1001, "outside 1..1000"},
        {good, 4, "tutorial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ImportResult result = importLevel(request(c.bytes, c.stage));
        EXPECT_FALSE(result.accepted);
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        EXPECT_EQ(targetBytes(), "old level");
    }
    // The request is valid apart from its path, which is pointed at a file that was never written.
    ImportRequest missing = request(good);
    missing.levelFile = res() / "none.dat";
    EXPECT_FALSE(importLevel(missing).accepted);
    EXPECT_EQ(targetBytes(), "old level");
}

// Levels the game would load but could not count, or show wrongly.
TEST_F(LevelImportTest, MissionsAndSquaresTheGameCannotUseAreRefused)
{
    // Builds a small valid score level and applies one change, so each case differs from a good
    // level only in what it names.
    const auto with = [](auto change) {
        LevelFile level; // empty board
        level.missionType = rules::MISSION_SCORE;
        level.scoreTarget = 50;
        change(level);
        return level;
    };
    const struct {
        LevelFile level;
        const char* says;
    } cases[] = {
        {with([](LevelFile& l) { l.missionType = 3; }), "none of 1, 2, 4, 8"},
        {with([](LevelFile& l) { l.scoreTarget = 0; }), "no score target"},
        {with([](LevelFile& l) { l.missionType = rules::MISSION_STONE; }), "no stone"},
        {with([](LevelFile& l) { l.missionType = rules::MISSION_TILE; }), "no tile"},
        {with([](LevelFile& l) { l.missionType = rules::MISSION_COLOR; }), "no colour target"},
        {with([](LevelFile& l) {
             // Five colours have targets, one more than the four the message allows.
             l.missionType = rules::MISSION_COLOR;
             l.colorTargets = {1, 1, 1, 1, 1, 0, 0, 0};
         }),
         "first four"},
        {with([](LevelFile& l) {
             // Index 7 is colour 8. The board holds one square of it and three are wanted, and
             // stage 5's pieces cannot supply the other two.
             l.missionType = rules::MISSION_COLOR;
             l.colorTargets[7] = 3;
             l.board[0] = {800, 1};
         }),
         "colour 8 is not dealt"},
        {with([](LevelFile& l) { l.colorTargets[0] = -1; }), "negative"},
        {with([](LevelFile& l) {
             // With eight squares to a row, index 21 is 2 * 8 + 5: row 2, column 5, counted from
             // zero.
             l.board[21] = {250, 1};
         }),
         "square 2,5 holds the unknown code 250"},
        {with([](LevelFile& l) {
             l.board[3] = {300, 0};
         }),
         "life other than 1"},
        {with([](LevelFile& l) {
             l.board[3] = {rules::kStone, -2};
         }),
         "negative life"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Fresh for each case, so a run count of 0 proves that the refusal came before the bot
        // played.
        StageStats stats;
        // The level bytes are passed in directly; the request supplies the stage, resource folder
        // and run count.
        const std::string why = checkImport(request(""), rules::serializeLevelFile(c.level), stats);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(stats.runs, 0) << "refused before any run";
    }
    // The unchanged base level must pass, or the refusals above could come from the base instead
    // of the change.
    StageStats stats;
    EXPECT_EQ(checkImport(request(""), rules::serializeLevelFile(with([](LevelFile&) {})), stats), "")
        << "a small score on an empty board is a sound level";
}

} // namespace
} // namespace tess::levelgen
