/*
 * Exercises the saved player profile against a real temp directory and a host that records its
 * requests: file layout, version rule, damaged files, setters, uploads, achievements and the id.
 * The tests share the one PlayerInfo object, which the fixture resets around each of them; a test
 * that wants to read its own save back calls PlayerInfo::reset() and then load(). Setters save in
 * the background, so checks on the profile file go through fileBytes() or fileExists(), which
 * commit the save first. Uploads and achievement messages are read from host.requests, which tests
 * clear so that messages from their set-up are not counted.
 */
#include "core/PlayerInfo.h"

#include <json/json.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/MultiData.h"
#include "core/PlayerInfoFixture.h"
#include "core/bridge/Message.h"

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions that return
// void. After a parse error the caller still gets root back, and its own checks go on from there.
Json::Value parseJson(const std::string& text)
{
    Json::Value root;
    std::istringstream in(text);
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    return root;
}

// Builds the expected bytes by shifting, lowest byte first, so the result does not depend on the
// byte order of the machine. For 0x0102 it gives 02 01 and then six zero bytes.
std::string le64(std::uint64_t v)
{
    std::string out;
    for (int i = 0; i < 8; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}

using PlayerInfoTest = PlayerInfoFixture;

// The layout is an 8-byte length, the text, then an 8-byte checksum. The checksum adds the text's
// bytes as signed values: 'a' is 97 and E9 is -23, so the sum is 74, or 4A. The expected string is
// given its length, 8 + 2 + 8 = 18, because a plain literal would end at its first zero byte.
TEST(PlayerInfoFileTest, ChecksumAndLayoutAreLittleEndian)
{
    EXPECT_EQ(PlayerInfo::checksum("a\xE9"), 74);
    EXPECT_EQ(PlayerInfo::encodeFile("a\xE9"), std::string("\x02\0\0\0\0\0\0\0a\xE9\x4A\0\0\0\0\0\0\0", 18));
    // Negative sums are stored in two's complement.
    EXPECT_EQ(PlayerInfo::checksum("\x80\x80"), -256);
    // Offset 10 skips the 8 length bytes and the 2 text bytes, which leaves the checksum alone: 00
    // followed by seven FF bytes.
    EXPECT_EQ(PlayerInfo::encodeFile("\x80\x80").substr(10), le64(static_cast<std::uint64_t>(-256)));
    // An empty text has length 0 and sum 0, so the file is just the two 8-byte fields.
    EXPECT_EQ(PlayerInfo::encodeFile(""), std::string(16, '\0'));
}

// A plain save() and setters that leave the profile as it was must not create a file: sound is
// already on, 0 does not beat the classic best of 0, and -3 is below the attendance day held.
TEST_F(PlayerInfoTest, FreshInstallWritesNothingUntilTheFirstChange)
{
    EXPECT_FALSE(player.load());
    player.save();
    player.setSound(true);
    player.setClassicBest(0);
    player.setAttendanceDay(-3);
    EXPECT_FALSE(fileExists());

    // The first real change. It makes version 1, since a new profile starts at 0 and each write
    // adds one.
    player.setGold(5);
    const std::string bytes = fileBytes();
    // 16 bytes is the smallest possible file: the length and checksum around an empty text.
    ASSERT_GE(bytes.size(), 16u);
    const std::string text = player.toJson();
    EXPECT_EQ(bytes, PlayerInfo::encodeFile(text));
    const Json::Value root = parseJson(text);
    EXPECT_EQ(root["version"].asInt64(), 1);
    EXPECT_EQ(root["gold"].asInt(), 5);
    // Pins the whole set of saved members, so adding or dropping one in the profile must be
    // matched here.
    EXPECT_EQ(root.getMemberNames().size(), 31u);
    EXPECT_TRUE(root["uuid"].isString());
    EXPECT_TRUE(root["sound"].isBool());
    EXPECT_TRUE(root["multi_500"].isBool());
    // The styled form: three-space indent, " : ", members sorted by name.
    EXPECT_EQ(text.rfind("{\n   \"attendance_count\" : 0,\n   \"attendance_day\" : 0,\n", 0), 0u) << text;
    // The tail of the text is checked too: "win" sorts last, and the text ends with a newline
    // after the closing brace.
    EXPECT_NE(text.find("\n   \"uuid\" : \"\",\n   \"version\" : 1,\n   \"win\" : 0\n}\n"), std::string::npos) << text;

    // Once changed, every later save rewrites the file.
    player.save();
    // Nothing changed between the two saves, yet the version still goes from 1 to 2.
    EXPECT_EQ(parseJson(player.toJson())["version"].asInt64(), 2);
    EXPECT_EQ(fileBytes(), PlayerInfo::encodeFile(player.toJson()));
}

// Gives the fields values that mostly differ from those of a new profile, so one that is not saved
// or not read back shows up in the comparison of the whole text. That comparison also covers
// fields with no check of their own, and the version.
TEST_F(PlayerInfoTest, SavedProfileLoadsBackWhole)
{
    player.setUseAgree();
    player.setSound(false);
    player.setPlayCount(7);
    // The id is made before the text is captured. Otherwise getUUID() below would create one, and
    // the captured text would no longer match the profile on disk.
    player.createUUID();
    player.setReviewCount(0);
    player.setAttendanceCount(3);
    player.setAttendanceDay(20240105);
    player.setClearLevel(123);
    player.setWinCount(11);
    player.setLoseCount(4);
    player.setReward(50);
    player.setGold(-9);
    player.setItemClear(0);
    player.setItemDelete(5);
    player.setItemShuffle(9);
    player.setClassicBest(4321);
    player.callbackAchievement("ach2");
    const std::string saved = player.toJson();
    const std::string uuid = player.getUUID();

    PlayerInfo::reset();
    ASSERT_TRUE(player.load());
    EXPECT_EQ(player.toJson(), saved);
    EXPECT_EQ(player.getUUID(), uuid);
    // Indexes start at 0 while the fixture's ids start at "ach1", so confirming "ach2" sets index
    // 1.
    EXPECT_TRUE(player.isAchievementDone(1));
    EXPECT_FALSE(player.isAchievementDone(0));
    EXPECT_EQ(player.getGold(), -9);
    EXPECT_FALSE(player.isSoundOn());
}

// The profile held is version 2 and most of the bad files carry version 3, so they would win if
// they were accepted. A refusal therefore comes from the damage and not from the version rule; the
// "older version" case is the one that tests that rule.
TEST_F(PlayerInfoTest, DamagedFilesKeepTheProfile)
{
    const std::string good = PlayerInfo::encodeFile(R"({"version": 3, "gold": 777})");
    std::string flipped = good;
    // Offset 12 is byte 4 of the text, after the 8 length bytes. The flip turns the r of "version"
    // into an s, which is still valid JSON, so the checksum has to catch it.
    flipped[12] ^= 0x01;
    // Goes through encodeFile below, so length and checksum match and only the JSON parser can
    // refuse it.
    const std::string notJson = "{\"version\": 3, gold}";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The good file is 43 bytes: 8 of length, 27 of text and 8 of checksum. Cutting it at 20
    // leaves 12 text bytes. A stored length of 43 - 7 = 36 is one more than the 35 bytes that
    // follow the header. The all-ones length would wrap around if a reader simply added the header
    // size to it.
    const Case cases[] = {
        {"empty file", ""},
        {"short header", good.substr(0, 5)},
        {"text cut short", good.substr(0, 20)},
        {"checksum mismatch", flipped},
        {"checksum wrong by one",
         good.substr(0, good.size() - 8) + le64(PlayerInfo::checksum(R"({"version": 3, "gold": 777})") + 1)},
        {"huge stored length", le64(~0ull) + good.substr(8)},
        {"length one past the file", le64(good.size() - 7) + good.substr(8)},
        {"not JSON", PlayerInfo::encodeFile(notJson)},
        {"older version", PlayerInfo::encodeFile(R"({"version": 1, "gold": 777})")},
        {"JSON that is not an object", PlayerInfo::encodeFile("[1, 2]")},
    };
    for (const Case& c : cases) {
        PlayerInfo::reset();
        // Loading from text puts a known profile in memory without writing a file, so the bytes
        // written next are what load() finds.
        ASSERT_TRUE(player.load(R"({"version": 2, "gold": 40, "item_clear": 8})"));
        writeFile(c.bytes);
        EXPECT_FALSE(player.load()) << c.name;
        EXPECT_EQ(player.getGold(), 40) << c.name;
        EXPECT_EQ(player.getItemClear(), 8) << c.name;
        EXPECT_EQ(player.getVersion(), 2) << c.name;
    }
    // The undamaged bytes do load over the same held profile, which shows that the refusals above
    // came from the changes made to them.
    writeFile(good);
    EXPECT_TRUE(player.load());
    EXPECT_EQ(player.getGold(), 777);
}

// A file that ends inside its checksum is read as if the lost bytes were zero. Such a file can
// load only if those bytes really were zero, so the test needs a text whose sum is 0.
TEST_F(PlayerInfoTest, MissingChecksumBytesCountAsZero)
{
    // A text whose bytes sum to 0: the ASCII bytes balanced by high bytes inside a string.
    std::int64_t sum = PlayerInfo::checksum(R"({"uuid": ""})");
    // The text without padding sums to 913. Each pad byte can take away up to 128, so the loop
    // adds seven bytes of -128 and one of -17, eight in all.
    std::string pad;
    while (sum > 0) {
        const int take = sum >= 128 ? 128 : static_cast<int>(sum);
        pad += static_cast<char>(-take);
        sum -= take;
    }
    const std::string text = R"({"uuid": ")" + pad + "\"}";
    ASSERT_EQ(PlayerInfo::checksum(text), 0);
    const std::string full = PlayerInfo::encodeFile(text);
    // First the whole checksum is missing, then just its last three bytes. The text has no
    // version, which reads as 0 and equals that of the new profile, so both loads pass the version
    // rule.
    writeFile(full.substr(0, full.size() - 8));
    EXPECT_TRUE(player.load());
    writeFile(full.substr(0, full.size() - 3));
    EXPECT_TRUE(player.load());
}

// A text is accepted when its version is at least the one held, and a missing version counts as 0.
TEST_F(PlayerInfoTest, VersionRuleAndMissingKeysTakeNewProfileValues)
{
    player.setGold(100);
    player.setReviewCount(0);
    player.setSound(false);
    // Three changes, three saves. The loads below are measured against this version.
    ASSERT_EQ(player.getVersion(), 3);

    EXPECT_FALSE(player.load(R"({"gold": 5})"));
    EXPECT_FALSE(player.load(R"({"version": 2, "gold": 5})"));
    EXPECT_EQ(player.getGold(), 100);

    // Equal is accepted; a missing key is the new-profile value, not the one held.
    EXPECT_TRUE(player.load("// remote copy\n{\"version\": 3, \"clear_level\": 9 /* kept */}"));
    // The accepted text also carried both kinds of comment, so the reader has to allow comments in
    // JSON. Gold was 100 before the load and was missing from the text.
    EXPECT_EQ(player.getGold(), 0);
    EXPECT_EQ(player.getReviewCount(), 2);
    EXPECT_TRUE(player.isSoundOn());
    EXPECT_EQ(player.getItemShuffle(), 2);
    EXPECT_EQ(player.getClearLevel(), 9);

    // A new profile holds version 0, so a text without a version is equal and accepted, while -4
    // is older and refused. Once version 1 is held, a text without a version is too old.
    PlayerInfo::reset();
    EXPECT_TRUE(player.load(R"({"gold": 5})"));
    EXPECT_EQ(player.getGold(), 5);
    EXPECT_FALSE(player.load(R"({"version": -4, "gold": 6})"));
    EXPECT_TRUE(player.load(R"({"version": 1, "gold": 6})"));
    EXPECT_FALSE(player.load(R"({"gold": 7})"));
    EXPECT_EQ(player.getGold(), 6);

    PlayerInfo::reset();
    // This is 2^53 + 1, which a double cannot hold. If the version passed through one, it would
    // round down to 9007199254740992, and the load below would be accepted as equal.
    EXPECT_TRUE(player.load(R"({"version": 9007199254740993})"));
    EXPECT_EQ(player.getVersion(), 9007199254740993LL);
    EXPECT_FALSE(player.load(R"({"version": 9007199254740992})"));
}

// One member of the wrong kind costs that member only: it takes its new-profile value.
TEST_F(PlayerInfoTest, AMemberOfTheWrongKindTakesItsDefaultAndTheRestIsKept)
{
    // The member function returns int for booleans as well, so one table can cover both kinds of
    // field.
    struct Case {
        const char* text;
        std::function<int(const PlayerInfo&)> member;
        int expected;
    };
    const auto gold = [](const PlayerInfo& p) { return p.getGold(); };
    const auto win = [](const PlayerInfo& p) { return p.getWinCount(); };
    // 3000000000 is a number but does not fit a 32-bit int, so it counts as the wrong kind and is
    // neither clamped nor wrapped. Sound and item_clear have defaults of 1 and 2, which tells a
    // default apart from a plain zero.
    const Case cases[] = {
        {R"({"version": 5, "gold": "lots", "win": 3})", gold, 0},
        {R"({"version": 5, "gold": 3000000000, "win": 3})", gold, 0},
        {R"({"version": 5, "win": [1], "gold": 9})", win, 0},
        {R"({"version": 5, "sound": "off", "gold": 9})", [](const PlayerInfo& p) { return p.isSoundOn() ? 1 : 0; }, 1},
        {R"({"version": 5, "stage_10": {}, "gold": 9})", [](const PlayerInfo& p) { return p.isAchievementDone(0); }, 0},
        {R"({"version": 5, "item_clear": null, "gold": 9})", [](const PlayerInfo& p) { return p.getItemClear(); }, 2},
    };
    for (const Case& c : cases) {
        PlayerInfo::reset();
        // The values held, gold 40 and win 1, differ from the defaults, so a result of 0 shows
        // that the member was reset and not left alone.
        ASSERT_TRUE(player.load(R"({"version": 1, "gold": 40, "win": 1})"));
        ASSERT_TRUE(player.load(c.text)) << c.text;
        EXPECT_EQ(c.member(player), c.expected) << c.text;
        EXPECT_EQ(player.getVersion(), 5) << c.text;
        // Each text has one intact neighbour, either gold 9 or win 3, and that one must have been
        // loaded.
        EXPECT_TRUE(player.getGold() == 9 || player.getWinCount() == 3) << c.text;
    }
    PlayerInfo::reset();
    ASSERT_TRUE(player.load(R"({"version": 5, "uuid": 12, "gold": 9})"));
    // Read from the text because getUUID() would make a new id when the stored one is empty.
    EXPECT_EQ(parseJson(player.toJson())["uuid"].asString(), "");
    EXPECT_EQ(player.getGold(), 9);

    // A version of the wrong kind reads as 0, which is older than the profile held.
    for (const char* text : {R"({"version": "5", "gold": 9})", R"({"version": 1.5, "gold": 9})"}) {
        PlayerInfo::reset();
        ASSERT_TRUE(player.load(R"({"version": 1, "gold": 40})"));
        EXPECT_FALSE(player.load(text)) << text;
        EXPECT_EQ(player.getGold(), 40) << text;
    }
    // Numbers and booleans convert into each other.
    ASSERT_TRUE(player.load(R"({"version": 2, "gold": true, "sound": 0, "win": 7.0, "stage_10": 1, "uuid": null})"));
    EXPECT_EQ(player.getGold(), 1);
    EXPECT_FALSE(player.isSoundOn());
    EXPECT_EQ(player.getWinCount(), 7);
    EXPECT_TRUE(player.isAchievementDone(0));
}

// A rejected file goes to "player.damaged" (the newest one kept) before a save replaces it; a
// file that loaded with a defaulted member leaves a copy there too.
TEST_F(PlayerInfoTest, ADamagedProfileIsMovedAsideBeforeAnythingOverwritesIt)
{
    // Reads the file directly without committing a save first, so a copy checked right after
    // load() must already be on disk when load() returns. A missing file gives an empty string.
    const auto damagedBytes = [this] {
        std::ifstream in(dir.path() + "player.damaged", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    std::string flipped = PlayerInfo::encodeFile(R"({"version": 3, "gold": 777, "clear_level": 40})");
    // Offset 20 is byte 12 of the text, the version digit, so 3 becomes 2. The JSON stays valid
    // and only the checksum is off.
    flipped[20] ^= 0x01;
    writeFile(flipped);
    EXPECT_FALSE(player.load());
    // load() itself moves the refused file away. The next save therefore starts from a free name
    // and leaves the copy alone.
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(damagedBytes(), flipped);
    player.setGold(5);
    EXPECT_TRUE(fileExists());
    EXPECT_EQ(damagedBytes(), flipped);

    // A later refusal replaces the earlier copy under the same name.
    const std::string second = "not a profile at all";
    writeFile(second);
    PlayerInfo::reset();
    EXPECT_FALSE(player.load());
    EXPECT_EQ(damagedBytes(), second);

    const std::string partly = PlayerInfo::encodeFile(R"({"version": 3, "gold": 777, "win": "x"})");
    writeFile(partly);
    PlayerInfo::reset();
    EXPECT_TRUE(player.load());
    EXPECT_EQ(player.getGold(), 777);
    EXPECT_EQ(damagedBytes(), partly);

    // A profile that is merely older than the one held is no damage.
    writeFile(PlayerInfo::encodeFile(R"({"version": 1})"));
    // Version 3 is held from the load above, so version 1 is refused. The file must stay where it
    // is, and the copy from before must not be replaced.
    EXPECT_FALSE(player.load());
    EXPECT_TRUE(fileExists());
    EXPECT_EQ(damagedBytes(), partly);
}

// No save of ours writes a version below 0: such a profile is refused, and kept aside before the
// first save of the launch replaces it; a folder at the aside name does not lose it either.
TEST_F(PlayerInfoTest, EveryRefusedProfileIsKeptAside)
{
    // Length, checksum and JSON are all valid here, so the version below 0 is the one reason to
    // refuse it.
    const std::string negative = PlayerInfo::encodeFile(R"({"version": -1, "gold": 4321, "clear_level": 57})");
    writeFile(negative);
    EXPECT_FALSE(player.load());
    EXPECT_EQ(player.getGold(), 0);
    player.setGold(10);
    EXPECT_EQ(dir.read("player.damaged"), negative);

    const std::string damaged = "no profile";
    std::filesystem::remove(PlayerInfo::damagedPath());
    // A folder cannot be replaced by a file as an older copy can, so the refused profile has to go
    // to the next name, "player.damaged.1".
    std::filesystem::create_directory(PlayerInfo::damagedPath());
    PlayerInfo::reset();
    writeFile(damaged);
    EXPECT_FALSE(player.load());
    player.setGold(11);
    EXPECT_EQ(dir.read("player.damaged.1"), damaged);

    // One that loads with a member defaulted leaves its copy beside the others.
    const std::string partly = PlayerInfo::encodeFile(R"({"version": 30, "gold": 777, "win": "x"})");
    PlayerInfo::reset();
    writeFile(partly);
    EXPECT_TRUE(player.load());
    // The folder still holds the plain name and the earlier copy holds ".1", so this one goes to
    // ".2" and both stay as they are.
    EXPECT_EQ(dir.read("player.damaged.2"), partly);
}

// Links and FIFOs planted at the save's temp names are neither written through nor waited on.
TEST_F(PlayerInfoTest, SavesNeverWriteThroughOrWaitOnWhatIsPlantedBesideThem)
{
    // The link's target lives in a second temp dir, so a write that followed the link would change
    // a file outside the profile's own directory.
    const TempDir elsewhere;
    const std::string outside = elsewhere.write("outside", "keep me");
    std::filesystem::create_symlink(outside, PlayerInfo::filePath() + ".tmp");
    player.setGold(5);
    ASSERT_TRUE(player.commitSave());
    // If the save had renamed the planted link into place, the profile itself would now be a link.
    EXPECT_FALSE(std::filesystem::is_symlink(PlayerInfo::filePath()));
    EXPECT_EQ(dir.read("outside"), "");
    EXPECT_EQ(elsewhere.read("outside"), "keep me");

    // mkfifo fails when the name exists, even as a link, so success here also shows that the first
    // save left nothing at the temp name. Opening a FIFO for writing normally waits for a reader,
    // and there is none, so a save that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((PlayerInfo::filePath() + ".tmp").c_str(), 0600), 0);
    player.setGold(6);
    ASSERT_TRUE(player.commitSave()) << "returns: no FIFO holds the writer";
    PlayerInfo::reset();
    ASSERT_TRUE(player.load());
    EXPECT_EQ(player.getGold(), 6);

    // A partly damaged profile's copy goes to "player.damaged" the same way.
    ASSERT_EQ(::mkfifo((PlayerInfo::damagedPath() + ".tmp").c_str(), 0600), 0);
    writeFile(PlayerInfo::encodeFile(R"({"version": 9, "gold": 12, "win": "x"})"));
    PlayerInfo::reset();
    // Here load() makes the copy, so a wait on the FIFO would block loading itself.
    EXPECT_TRUE(player.load());
    EXPECT_EQ(player.getGold(), 12);
}

// Only a regular file is read, never past the size it reports, and nothing blocks start-up.
TEST_F(PlayerInfoTest, SpecialFilesAreRefusedWithoutBlocking)
{
    // Each case puts something unsuitable at the profile's path. load() must return false and keep
    // the held profile, and the next save must still be able to put a regular file there.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // The two devices never reach an end when read, and files under /proc usually report size 0
    // although reading them gives data. The 100 MB file is a regular one and is refused as well;
    // resize_file extends it without writing the data, so the case stays quick.
    const Case cases[] = {
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link to /dev/urandom",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/urandom", path); }},
        {"link to a /proc file",
         [](const std::string& path) { std::filesystem::create_symlink("/proc/self/status", path); }},
        {"link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"100 MB",
         [](const std::string& path) {
             // resize_file needs an existing file, so an empty one is created first.
             std::ofstream(path).close();
             std::filesystem::resize_file(path, 100u << 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // remove_all is used because either path may hold a folder from the previous case. It
        // removes a link and not its target, and the error_code form does not throw. The aside
        // name is emptied too, so cases do not affect each other.
        std::filesystem::remove_all(PlayerInfo::filePath(), ec);
        std::filesystem::remove_all(PlayerInfo::damagedPath(), ec);
        c.make(PlayerInfo::filePath());
        PlayerInfo::reset();
        ASSERT_TRUE(player.load(R"({"version": 2, "gold": 40})"));
        EXPECT_FALSE(player.load());
        EXPECT_EQ(player.getGold(), 40);
        // Reading 41 back shows that this save replaced the special file, or filled the name it
        // was moved away from.
        player.setGold(41);
        PlayerInfo::reset();
        EXPECT_TRUE(player.load());
        EXPECT_EQ(player.getGold(), 41);
    }
}

// Loading marks nothing as changed, so the save() that follows has nothing to write or upload.
TEST_F(PlayerInfoTest, LoadingTextSetsNoFlag)
{
    ASSERT_TRUE(player.load(R"({"version": 4, "gold": 1})"));
    player.save();
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(host.requests.empty());
}

// Runs each setter on a new profile and checks three things: the value afterwards, whether a file
// appears, and whether one cloud save is sent.
TEST_F(PlayerInfoTest, SetterRules)
{
    struct Case {
        const char* name;
        std::function<void(PlayerInfo&)> set;
        std::function<int(const PlayerInfo&)> get;
        int expected;
        bool writes;
        bool uploads;
    };
    // The rules differ by setter. Sound, review count, lose count and gold write when the value
    // differs, even if it is lower. Attendance, clear level and classic best ignore a lower value.
    // The item setters write and upload even for the value already held, as "item clear same"
    // shows. Sound, play count, review and attendance changes are written but not uploaded.
    const Case cases[] = {
        {"use agree", [](PlayerInfo& p) { p.setUseAgree(); }, [](const PlayerInfo& p) { return int{p.isUseAgree()}; },
         1, true, false},
        {"sound same", [](PlayerInfo& p) { p.setSound(true); }, [](const PlayerInfo& p) { return int{p.isSoundOn()}; },
         1, false, false},
        {"sound off", [](PlayerInfo& p) { p.setSound(false); }, [](const PlayerInfo& p) { return int{p.isSoundOn()}; },
         0, true, false},
        {"play count", [](PlayerInfo& p) { p.setPlayCount(3); }, [](const PlayerInfo& p) { return p.getPlayCount(); },
         3, true, false},
        {"review same", [](PlayerInfo& p) { p.setReviewCount(2); },
         [](const PlayerInfo& p) { return p.getReviewCount(); }, 2, false, false},
        {"review lower", [](PlayerInfo& p) { p.setReviewCount(1); },
         [](const PlayerInfo& p) { return p.getReviewCount(); }, 1, true, false},
        {"attendance count lower", [](PlayerInfo& p) { p.setAttendanceCount(-1); },
         [](const PlayerInfo& p) { return p.getAttendanceCount(); }, 0, false, false},
        {"attendance count", [](PlayerInfo& p) { p.setAttendanceCount(2); },
         [](const PlayerInfo& p) { return p.getAttendanceCount(); }, 2, true, false},
        {"attendance day lower", [](PlayerInfo& p) { p.setAttendanceDay(-5); },
         [](const PlayerInfo& p) { return p.getAttendanceDay(); }, 0, false, false},
        {"attendance day", [](PlayerInfo& p) { p.setAttendanceDay(9); },
         [](const PlayerInfo& p) { return p.getAttendanceDay(); }, 9, true, false},
        {"clear level", [](PlayerInfo& p) { p.setClearLevel(4); },
         [](const PlayerInfo& p) { return p.getClearLevel(); }, 4, true, true},
        {"clear level lower", [](PlayerInfo& p) { p.setClearLevel(-4); },
         [](const PlayerInfo& p) { return p.getClearLevel(); }, 0, false, false},
        {"lose", [](PlayerInfo& p) { p.setLoseCount(1); }, [](const PlayerInfo& p) { return p.getLoseCount(); }, 1,
         true, true},
        {"lose same", [](PlayerInfo& p) { p.setLoseCount(0); }, [](const PlayerInfo& p) { return p.getLoseCount(); }, 0,
         false, false},
        {"reward", [](PlayerInfo& p) { p.setReward(30); }, [](const PlayerInfo& p) { return p.getReward(); }, 30, true,
         true},
        {"gold", [](PlayerInfo& p) { p.setGold(-1); }, [](const PlayerInfo& p) { return p.getGold(); }, -1, true, true},
        {"gold same", [](PlayerInfo& p) { p.setGold(0); }, [](const PlayerInfo& p) { return p.getGold(); }, 0, false,
         false},
        {"item clear same", [](PlayerInfo& p) { p.setItemClear(2); },
         [](const PlayerInfo& p) { return p.getItemClear(); }, 2, true, true},
        {"item delete", [](PlayerInfo& p) { p.setItemDelete(0); },
         [](const PlayerInfo& p) { return p.getItemDelete(); }, 0, true, true},
        {"item shuffle same", [](PlayerInfo& p) { p.setItemShuffle(2); },
         [](const PlayerInfo& p) { return p.getItemShuffle(); }, 2, true, true},
        {"classic best", [](PlayerInfo& p) { p.setClassicBest(10); },
         [](const PlayerInfo& p) { return p.getClassicBest(); }, 10, true, true},
        {"classic best lower", [](PlayerInfo& p) { p.setClassicBest(-10); },
         [](const PlayerInfo& p) { return p.getClassicBest(); }, 0, false, false},
    };
    for (const Case& c : cases) {
        // Waits for the previous case's background save before its file is removed. A late write
        // could otherwise bring the file back and spoil the check on writes.
        player.commitSave();
        PlayerInfo::reset();
        std::filesystem::remove(PlayerInfo::filePath());
        host.requests.clear();
        c.set(player);
        EXPECT_EQ(c.get(player), c.expected) << c.name;
        EXPECT_EQ(fileExists(), c.writes) << c.name;
        const auto uploads = host.withCode(MSG_CLOUD_SAVE);
        // ASSERT stops the test here, since uploads[0] is read below and must exist.
        ASSERT_EQ(uploads.size(), c.uploads ? 1u : 0u) << c.name;
        if (c.uploads) {
            // The upload carries exactly the text the file holds.
            EXPECT_EQ(PlayerInfo::encodeFile(uploads[0].texts[0]), fileBytes()) << c.name;
        }
        // The upload flag is cleared by the write that sent it.
        player.save();
        EXPECT_EQ(host.withCode(MSG_CLOUD_SAVE).size(), c.uploads ? 1u : 0u) << c.name;
    }
}

// 1500 is cut to 1000. The level is not part of the saved profile, so changing it creates no file.
TEST_F(PlayerInfoTest, LevelIsCappedAndNotSaved)
{
    player.setLevel(1500);
    EXPECT_EQ(player.getLevel(), 1000);
    player.setLevel(0);
    EXPECT_EQ(player.getLevel(), 0);
    EXPECT_FALSE(fileExists());
}

// save(true) writes and uploads even though nothing changed since the load, taking the version
// from 6 to 7. The save(false) after it writes version 8 without another upload.
TEST_F(PlayerInfoTest, CloudSaveSendsTheNewText)
{
    ASSERT_TRUE(player.load(R"({"version": 6, "gold": 12})"));
    player.save(true);
    const auto uploads = host.withCode(MSG_CLOUD_SAVE);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(parseJson(uploads[0].texts[0])["version"].asInt64(), 7);
    EXPECT_EQ(parseJson(uploads[0].texts[0])["gold"].asInt(), 12);
    EXPECT_EQ(fileBytes(), PlayerInfo::encodeFile(uploads[0].texts[0]));
    player.save(false);
    EXPECT_EQ(host.withCode(MSG_CLOUD_SAVE).size(), 1u);
    EXPECT_EQ(player.getVersion(), 8);
}

TEST_F(PlayerInfoTest, UnwritableDirectorySkipsTheWriteSilently)
{
    // A regular file in the middle of the path means that no directory or file can be created
    // below it, whatever the user's rights. The profile in memory must keep its values and go on
    // counting versions.
    dir.write("blocker", "a file, not a directory");
    eng::FileUtils::getInstance()->setWritablePath(dir.path() + "blocker/sub/");
    player.setGold(3);
    EXPECT_EQ(player.getVersion(), 1);
    player.setGold(4);
    EXPECT_EQ(player.getVersion(), 2);
    EXPECT_EQ(player.getGold(), 4);
}

// The messages of one checkAchievements call, as "code id a b".
std::vector<std::string> achievementCalls(const RecordingHost& host)
{
    std::vector<std::string> out;
    // Keeps the order in which messages were sent and drops other codes, such as the cloud saves
    // that setters cause.
    for (const HostRequest& r : host.requests) {
        if (r.code == MSG_UNLOCK_ACHIEVEMENT) {
            out.push_back("unlock " + r.texts[0]);
        } else if (r.code == MSG_STEP_ACHIEVEMENT) {
            out.push_back("step " + r.texts[0] + " " + std::to_string(r.ints[0]) + "/" + std::to_string(r.ints[1]));
        } else if (r.code == MSG_SUBMIT_SCORE) {
            out.push_back("submit " + r.texts[0] + " " + std::to_string(r.ints[0]));
        }
    }
    return out;
}

TEST_F(PlayerInfoTest, AchievementsRepeatUntilTheHostConfirms)
{
    // The two setters bring the version to 2, so the text with version 2 is accepted as equal. The
    // win count comes in through that text because setWinCount would run the achievement check
    // itself. Clearing the requests then drops what the setters sent.
    player.setClearLevel(150);
    player.setClassicBest(2500);
    player.load(R"({"version": 2, "clear_level": 150, "classic_best": 2500, "win": 260})");
    host.requests.clear();
    // Goals that were reached give an unlock, the long ones report progress so far, and ach3,
    // ach4, ach5 and ach9 are not reached and stay silent. The three scores are the clear level,
    // the classic best and the win count.
    const std::vector<std::string> all = {
        "unlock ach1",           "unlock ach2",        "step ach6 150/500", "unlock ach7",  "unlock ach8",
        "step ach10 2500/10000", "unlock ach11",       "unlock ach12",      "unlock ach13", "step ach14 260/500",
        "submit board1 150",     "submit board2 2500", "submit board3 260",
    };
    player.checkAchievements();
    EXPECT_EQ(achievementCalls(host), all);
    host.requests.clear();
    // Sending is not remembered as done, so the same list goes out again until a confirmation
    // arrives.
    player.checkAchievements();
    EXPECT_EQ(achievementCalls(host), all);

    host.requests.clear();
    player.callbackAchievement("ach2");
    player.callbackAchievement("ach14");
    // Ids are matched with their case, so "ACH1" confirms nothing and ach1 is still sent below.
    player.callbackAchievement("ACH1");
    player.checkAchievements();
    // The two confirmed ones are gone, including the progress of ach14. Scores have no
    // confirmation and are still submitted.
    const std::vector<std::string> rest = {
        "unlock ach1",           "step ach6 150/500",  "unlock ach7",       "unlock ach8",
        "step ach10 2500/10000", "unlock ach11",       "unlock ach12",      "unlock ach13",
        "submit board1 150",     "submit board2 2500", "submit board3 260",
    };
    EXPECT_EQ(achievementCalls(host), rest);

    // The confirmation is saved.
    PlayerInfo::reset();
    ASSERT_TRUE(player.load());
    EXPECT_TRUE(player.isAchievementDone(1));
    EXPECT_TRUE(player.isAchievementDone(13));
    EXPECT_FALSE(player.isAchievementDone(0));
}

// With 9, 499 and 9 no unlock is due yet, so just progress and scores are sent. One more win is
// enough for ach11.
TEST_F(PlayerInfoTest, ThresholdsAndWinCountTriggers)
{
    player.setClearLevel(9);
    player.setClassicBest(499);
    host.requests.clear();
    player.setWinCount(9);
    const std::vector<std::string> below = {
        "step ach6 9/500", "step ach10 499/10000", "step ach14 9/500",
        "submit board1 9", "submit board2 499",    "submit board3 9",
    };
    EXPECT_EQ(achievementCalls(host), below);

    // setWinCount checks even when the count does not change.
    host.requests.clear();
    player.setWinCount(9);
    EXPECT_EQ(achievementCalls(host), below);

    host.requests.clear();
    player.setWinCount(10);
    // The clear level is still 9, so the first message is unchanged. The unlock comes third
    // because messages follow the order of the ids, after ach6 and ach10.
    EXPECT_EQ(achievementCalls(host).front(), "step ach6 9/500");
    EXPECT_EQ(achievementCalls(host)[2], "unlock ach11");
}

// A confirmation ends in a save even when its id is unknown. Without an earlier change that save
// writes nothing; once the sound has changed, it writes again and raises the version by one.
TEST_F(PlayerInfoTest, UnknownConfirmationStillWritesAPendingChange)
{
    player.callbackAchievement("nope");
    EXPECT_FALSE(fileExists());
    player.callbackAchievement("");
    EXPECT_FALSE(fileExists());
    player.setSound(false);
    const std::int64_t version = player.getVersion();
    player.callbackAchievement("nope");
    EXPECT_EQ(player.getVersion(), version + 1);
    for (int i = 0; i < PlayerInfo::kAchievementCount; ++i) {
        EXPECT_FALSE(player.isAchievementDone(i));
    }
}

// With blank ids there is nothing to address a message to, so even a clear level of 500 sends
// nothing. An empty confirmation must not match the blank entries either, or it would mark index 0
// as done.
TEST_F(PlayerInfoTest, UnconfiguredIdsAreNeverSent)
{
    GameSettings::getInstance()->loadText(R"({"achievements": ["", "", "", "", "", "", "", "", "", "", "", "", "", ""],
        "leaderboards": ["", "", ""], "store_package": ""})");
    player.load(R"({"clear_level": 500})");
    player.checkAchievements();
    EXPECT_TRUE(host.requests.empty());
    player.callbackAchievement("");
    EXPECT_FALSE(player.isAchievementDone(0));
}

TEST_F(PlayerInfoTest, UuidIsMadeOnFirstNeedAndShortIdIsItsTail)
{
    // getUUID() has to run before toJson(), because it is the call that creates and saves the id.
    const std::string shortId = player.getUUID();
    const Json::Value root = parseJson(player.toJson());
    const std::string uuid = root["uuid"].asString();
    ASSERT_EQ(uuid.size(), 36u);
    // The id has 36 characters with its hyphens, so offset 24 leaves the last group of 12.
    EXPECT_EQ(shortId, uuid.substr(24));
    EXPECT_TRUE(fileExists());
    EXPECT_EQ(player.getUUID(), shortId);

    // An id shorter than 12 characters is returned whole. The next one has 20, so the first 8 are
    // dropped. Both texts carry version 9, and the second is accepted as equal.
    player.load(R"({"version": 9, "uuid": "short"})");
    EXPECT_EQ(player.getUUID(), "short");
    player.load(R"({"version": 9, "uuid": "0123456789ABCDEFGHIJ"})");
    EXPECT_EQ(player.getUUID(), "89ABCDEFGHIJ");
}

// The info block is 16 bytes long and stays all zero while the host gives no country. Both
// comparisons cover the full 16 bytes, so the zero fill after the country code is checked as well.
TEST_F(PlayerInfoTest, MultiInfoCarriesTheCountry)
{
    const std::uint8_t* info = player.getMultiInfo();
    EXPECT_EQ(player.getMultiInfoLength(), 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info), 16), std::string(16, '\0'));
    host.texts[HostText::National] = "KR";
    // Asked for again after the host's answer changed, since this call is what picks up the new
    // country.
    info = player.getMultiInfo();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info), 16), "KR" + std::string(14, '\0'));
}

} // namespace
