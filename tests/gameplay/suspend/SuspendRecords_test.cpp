/*
 * Checks how suspended games are written to bytes and read back, and which bytes are refused. The
 * encoded samples are compared at fixed offsets, read by a helper that does not use the decoder,
 * and then decoded again as a whole. The refusal tests start from the same two valid samples and
 * damage one thing at a time, so an empty result comes from that change. Decoding reports a
 * refusal as an empty optional.
 */
#include "gameplay/suspend/SuspendRecords.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace tess::suspend;

namespace {

// Reads four bytes, lowest first, and needs offset + 4 to stay within the string. Going through
// uint8_t keeps bytes above 127 from being sign-extended over the higher ones; four bytes of 0xFF
// give -1.
int32_t readI32(const std::string& bytes, size_t offset)
{
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + k])) << (8 * k);
    return static_cast<int32_t>(u);
}

// A valid stage record with values that differ between neighbouring fields, so that swapped fields
// show up in the byte checks.
StageRecord sampleStage()
{
    StageRecord r;
    r.level = 37;
    r.continueCount = 2;
    r.trayIds = {641, 0, 311}; // the middle slot already used
    r.blockLevel = 4;
    r.missionType = 1;
    r.missionTarget = 300;
    r.missionProgress = 250;
    r.colorTargets[2] = 9;
    // Colour progress may be negative and must survive the round trip, unlike the colour targets
    // and the mission progress, which are refused below zero.
    r.colorProgress[2] = -1;
    r.squares[0] = {2000, 3, false, false};
    r.squares[9] = {641, 2, true, false}; // a piece cell lying on a tile with two lives left
    r.squares[63] = {3000, 1, true, false};
    return r;
}

ClassicRecord sampleClassic()
{
    ClassicRecord r;
    r.score = 1234;
    // The coins must not exceed the score, or the record would be refused on decoding.
    r.coinScore = 1200;
    r.earnedCoins = 7;
    r.tray = {SavedPiece{131, false}, SavedPiece{0, false}, SavedPiece{852, true}};
    r.blockLevel = 3;
    r.squares[5] = {422, 1, false, true};
    r.squares[40] = {311, 1, false, true};
    return r;
}

} // namespace

TEST(SuspendRecords, StageBytesFollowTheLayout)
{
    const std::string file = encodeStage(sampleStage());
    ASSERT_EQ(file.size(), kStageFileSize);
    // The offsets below count from the start of the body, after the version header.
    const std::string bytes = file.substr(kVersionHeaderSize);
    EXPECT_EQ(readI32(bytes, 0), 37);
    EXPECT_EQ(readI32(bytes, 8), 641);
    EXPECT_EQ(readI32(bytes, 12), 0);
    EXPECT_EQ(readI32(bytes, 32), 250);
    // Eight colour targets of 4 bytes start at 36 and eight progress values at 68, which leads up
    // to the squares at 100. Entry 2 of the targets is at 44.
    EXPECT_EQ(readI32(bytes, 36 + 2 * 4), 9);
    EXPECT_EQ(readI32(bytes, 68 + 2 * 4), -1);
    EXPECT_EQ(readI32(bytes, 100), 2000);
    EXPECT_EQ(readI32(bytes, 104), 3);
    // A stage square takes 9 bytes: value, life and one flag. Square 9 therefore starts at 181 and
    // its flag is at 189.
    const size_t square9 = 100 + 9 * 9;
    EXPECT_EQ(readI32(bytes, square9), 641);
    EXPECT_EQ(readI32(bytes, square9 + 4), 2);
    EXPECT_EQ(bytes[square9 + 8], 1);
    EXPECT_EQ(decodeStage(file), sampleStage());
}

TEST(SuspendRecords, ClassicBytesFollowTheLayout)
{
    const std::string file = encodeClassic(sampleClassic());
    ASSERT_EQ(file.size(), kClassicFileSize);
    const std::string bytes = file.substr(kVersionHeaderSize);
    EXPECT_EQ(readI32(bytes, 0), 1234);
    EXPECT_EQ(readI32(bytes, 8), 7);
    // A tray piece takes 5 bytes, its id and one flag. The third starts at 22 with its flag at 26,
    // so the block level follows at 27.
    EXPECT_EQ(readI32(bytes, 12 + 2 * 5), 852);
    EXPECT_EQ(bytes[12 + 2 * 5 + 4], 1);
    EXPECT_EQ(readI32(bytes, 27), 3);
    // A classic square takes 10 bytes because it stores two flags. Square 5 starts at 81 and its
    // second flag is at 90.
    const size_t square5 = 31 + 5 * 10;
    EXPECT_EQ(readI32(bytes, square5), 422);
    EXPECT_EQ(bytes[square5 + 9], 1);
    EXPECT_EQ(decodeClassic(file), sampleClassic());
}

// A file says which layout it holds; a first file (the body alone, no version) still loads, and
// one of a version this program does not know, or without the mark, is not restored.
TEST(SuspendRecords, FilesCarryTheirVersionAndFirstFilesStillLoad)
{
    const std::string stage = encodeStage(sampleStage());
    const std::string classic = encodeClassic(sampleClassic());
    for (const std::string* file : {&stage, &classic}) {
        EXPECT_EQ(file->substr(0, 4), "TSUS");
        EXPECT_EQ(readI32(*file, 4), kRecordVersion);
    }
    // Cutting off the header leaves the bare body, which is what a first file holds.
    EXPECT_EQ(decodeStage(stage.substr(kVersionHeaderSize)), sampleStage());
    EXPECT_EQ(decodeClassic(classic.substr(kVersionHeaderSize)), sampleClassic());

    // Takes the file by value, so the originals stay intact for the next version. The number goes
    // into bytes 4 to 7, right after the four-letter mark, lowest byte first.
    const auto withVersion = [](std::string file, int32_t version) {
        for (int k = 0; k < 4; ++k) file[4 + k] = static_cast<char>((static_cast<uint32_t>(version) >> (8 * k)) & 0xFF);
        return file;
    };
    for (int32_t version : {0, kRecordVersion + 1, -1}) {
        EXPECT_FALSE(decodeStage(withVersion(stage, version))) << version;
        EXPECT_FALSE(decodeClassic(withVersion(classic, version))) << version;
    }
    std::string unmarked = stage;
    // The file keeps the length of a marked one, so it does not pass as a bare body either.
    unmarked[0] = 'X';
    EXPECT_FALSE(decodeStage(unmarked));
}

TEST(SuspendRecords, DamagedFilesAreNotRestored)
{
    const std::string stage = encodeStage(sampleStage());
    const std::string classic = encodeClassic(sampleClassic());
    EXPECT_FALSE(decodeStage(""));
    EXPECT_FALSE(decodeStage(stage.substr(0, kStageFileSize - 1)));
    // A bare body one byte short; the form without a header has to be complete too.
    EXPECT_FALSE(decodeStage(stage.substr(kVersionHeaderSize, kStageBodySize - 1)));
    EXPECT_FALSE(decodeStage(stage + "x"));
    EXPECT_FALSE(decodeClassic(classic.substr(0, 100)));
    EXPECT_FALSE(decodeClassic(stage)); // the other mode's file

    // Accepted are 0, codes from 100 to 899, and 2000, 2100 and 3000. The refused ones include
    // direct neighbours such as 99, 900, 1999 and 3001, and 2050 from between two accepted codes.
    const struct {
        int32_t value;
        bool valid;
    } codes[] = {{0, true},     {100, true},   {852, true},   {899, true},       {2000, true},
                 {2100, true},  {3000, true},  {-1, false},   {99, false},       {900, false},
                 {1999, false}, {2050, false}, {3001, false}, {INT32_MIN, false}};
    for (const auto& c : codes) {
        StageRecord s = sampleStage();
        s.squares[20].value = c.value;
        EXPECT_EQ(decodeStage(encodeStage(s)).has_value(), c.valid) << c.value;
        ClassicRecord k = sampleClassic();
        k.squares[20].value = c.value;
        EXPECT_EQ(decodeClassic(encodeClassic(k)).has_value(), c.valid) << c.value;
    }

    StageRecord badTray = sampleStage();
    // The middle tray slot holds 0 in the sample, which is valid as a used slot; 999 is no known
    // piece.
    badTray.trayIds[1] = 999;
    EXPECT_FALSE(decodeStage(encodeStage(badTray)));
    ClassicRecord badPiece = sampleClassic();
    // The id 131 is valid in the sample, so only the sign makes this one wrong.
    badPiece.tray[0].shapeId = -131;
    EXPECT_FALSE(decodeClassic(encodeClassic(badPiece)));
}

// Values no running game holds are refused like damage, so they never reach the profile.
TEST(SuspendRecords, FieldsOutOfRangeAreNotRestored)
{
    struct StageCase {
        const char* name;
        void (*change)(StageRecord&);
        bool valid;
    };
    // The cases with true keep the limits from being too tight: level 1000 and mission type 8 must
    // still load.
    const StageCase stages[] = {
        {"level 1082", [](StageRecord& r) { r.level = 1082; }, false},
        {"level 0", [](StageRecord& r) { r.level = 0; }, false},
        {"level 1000", [](StageRecord& r) { r.level = 1000; }, true},
        {"unknown mission", [](StageRecord& r) { r.missionType = 3; }, false},
        {"mission 0", [](StageRecord& r) { r.missionType = 0; }, false},
        {"colour mission", [](StageRecord& r) { r.missionType = 8; }, true},
        {"negative target", [](StageRecord& r) { r.missionTarget = -1; }, false},
        {"negative progress", [](StageRecord& r) { r.missionProgress = INT32_MIN; }, false},
        {"negative colour target", [](StageRecord& r) { r.colorTargets[4] = -3; }, false},
        {"negative continues", [](StageRecord& r) { r.continueCount = -1; }, false},
        {"endless continues", [](StageRecord& r) { r.continueCount = INT32_MAX; }, false},
        {"negative block level", [](StageRecord& r) { r.blockLevel = -1; }, false},
        {"negative life", [](StageRecord& r) { r.squares[0].life = -1; }, false},
        {"huge life", [](StageRecord& r) { r.squares[0].life = INT32_MAX; }, false},
    };
    for (const StageCase& c : stages) {
        // A fresh sample for each case, so one change never carries over into the next.
        StageRecord r = sampleStage();
        c.change(r);
        EXPECT_EQ(decodeStage(encodeStage(r)).has_value(), c.valid) << c.name;
    }

    struct ClassicCase {
        const char* name;
        void (*change)(ClassicRecord&);
        bool valid;
    };
    // Coins are checked against the score as well as against zero: with a score of 1234, 1234
    // coins load and 1235 do not.
    const ClassicCase classics[] = {
        {"coins at INT_MAX", [](ClassicRecord& r) { r.earnedCoins = INT32_MAX; }, false},
        {"negative coins", [](ClassicRecord& r) { r.earnedCoins = -5; }, false},
        {"more coins than points", [](ClassicRecord& r) { r.earnedCoins = r.score + 1; }, false},
        {"coins equal to points", [](ClassicRecord& r) { r.earnedCoins = r.score; }, true},
        {"negative score", [](ClassicRecord& r) { r.score = -1; }, false},
        {"negative coin score", [](ClassicRecord& r) { r.coinScore = -1; }, false},
        {"negative life", [](ClassicRecord& r) { r.squares[5].life = -2; }, false},
    };
    for (const ClassicCase& c : classics) {
        ClassicRecord r = sampleClassic();
        c.change(r);
        EXPECT_EQ(decodeClassic(encodeClassic(r)).has_value(), c.valid) << c.name;
    }
}
