#include "core/PlayerInfo.h"
#include "core/util/JsonObject.h"

#include <json/json.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <type_traits>

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/bridge/HostBridge.h"
#include "core/util/Uuid.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveReport.h"

namespace {

// Width of the length field before the text; encodeFile puts a checksum of the same width after
// it.
constexpr std::size_t kHeaderSize = 8;
// A profile is under a kilobyte; anything near this is not one.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;
constexpr std::size_t kShortIdLength = 12;

// Position i here is also the index into Profile::achievements, kRules and the achievement ids of
// the settings, so an entry can only move together with the others. The strings are member names
// in saved profiles.
constexpr std::array<const char*, PlayerInfo::kAchievementCount> kAchievementKeys = {
    "stage_10",     "stage_100",    "stage_200",     "stage_300", "stage_400", "stage_500", "classic_500",
    "classic_2000", "classic_5000", "classic_10000", "multi_10",  "multi_100", "multi_250", "multi_500",
};

// The shifts fix the byte order whatever the machine: 300 is written as 2C 01 followed by six zero
// bytes.
void putLittleEndian(std::string& out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Missing bytes count as 0.
std::uint64_t getLittleEndian(const char* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count && i < 8; ++i) {
        // Without the cast to unsigned char, a byte such as 0xFF could be sign-extended over the
        // higher bits.
        value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return value;
}

// The text of a file image whose length and checksum hold. Missing checksum bytes count as 0.
std::optional<std::string> decodeFileImage(const std::string& bytes)
{
    if (bytes.size() < kHeaderSize) return std::nullopt;
    const std::uint64_t length = getLittleEndian(bytes.data(), kHeaderSize);
    // Compared against what is left after the header, so no length can wrap around.
    if (length > bytes.size() - kHeaderSize) return std::nullopt;
    std::string text = bytes.substr(kHeaderSize, static_cast<std::size_t>(length));
    const std::size_t stored = kHeaderSize + text.size();
    // For a 2-byte text stored is 10, so a full image of 18 bytes leaves 8 for the checksum. Bytes
    // beyond those are not read.
    const std::uint64_t sum = getLittleEndian(bytes.data() + stored, bytes.size() - stored);
    if (static_cast<std::int64_t>(sum) != PlayerInfo::checksum(text)) return std::nullopt;
    return text;
}

// A missing member takes the new-profile value, and so does one of the wrong kind (then false),
// so one bad member costs that member only.
template <typename T>
bool readMember(const Json::Value& root, const char* key, T fallback, T& out)
{
    out = fallback;
    if (!root.isMember(key)) {
        return true;
    }
    const Json::Value& v = root[key];
    // jsoncpp would turn null into 0: that is damage too, not a value.
    if (v.isNull() || !v.isConvertibleTo(std::is_same_v<T, bool> ? Json::booleanValue : Json::intValue)) {
        return false;
    }
    // The check above has ruled out the kinds and ranges on which as<T>() throws. For an int, 2.7
    // passes and gives 2, while the string "5" is refused.
    out = v.as<T>();
    return true;
}

// Null and false count as version 0 and true as 1. A value of another kind, such as a string, also
// leaves 0 but returns false; apply() then takes the profile only while the version in memory is
// not above 0.
bool readVersion(const Json::Value& root, std::int64_t& out)
{
    out = 0;
    if (!root.isMember("version")) {
        return true;
    }
    const Json::Value& v = root["version"];
    if (!v.isInt64() && !v.isBool() && !v.isNull()) {
        return false;
    }
    out = v.asInt64();
    return true;
}

// A missing or null member is an empty text and no damage; a number also leaves the text empty but
// returns false. getUUID makes a new id when it finds none.
bool readText(const Json::Value& root, const char* key, std::string& out)
{
    out.clear();
    if (!root.isMember(key) || root[key].isNull()) {
        return true;
    }
    if (!root[key].isString()) {
        return false;
    }
    out = root[key].asString();
    return true;
}

// The values index the stats array in checkAchievements, so the order here and there must agree.
enum class Stat { ClearLevel, ClassicBest, Win };

// One line of checkAchievements: unlock once the stat passes `above`, or (target > 0) report the
// stat as steps towards the target.
struct AchievementRule {
    Stat stat;
    // Exclusive, so 9 unlocks at 10. Not used when target is above 0.
    int above;
    int target;
};

// One rule per achievement, in the order of kAchievementKeys: the first belongs to "stage_10" and
// unlocks at 10, the sixth to "stage_500" and reports steps towards 500.
constexpr std::array<AchievementRule, PlayerInfo::kAchievementCount> kRules = {{
    {Stat::ClearLevel, 9, 0},
    {Stat::ClearLevel, 99, 0},
    {Stat::ClearLevel, 199, 0},
    {Stat::ClearLevel, 299, 0},
    {Stat::ClearLevel, 399, 0},
    {Stat::ClearLevel, 0, 500},
    {Stat::ClassicBest, 499, 0},
    {Stat::ClassicBest, 1999, 0},
    {Stat::ClassicBest, 4999, 0},
    {Stat::ClassicBest, 0, 10000},
    {Stat::Win, 9, 0},
    {Stat::Win, 99, 0},
    {Stat::Win, 249, 0},
    {Stat::Win, 0, 500},
}};

// The stat at position b is the score sent to leaderboard b of the settings.
constexpr std::array<Stat, GameSettings::kLeaderboardCount> kBoards = {Stat::ClearLevel, Stat::ClassicBest, Stat::Win};

} // namespace

PlayerInfo* PlayerInfo::getInstance()
{
    static PlayerInfo instance;
    return &instance;
}

// A save still queued would land in a folder the caller is about to remove or reuse.
void PlayerInfo::reset()
{
    eng::BackgroundWriter::getInstance()->flush();
    *getInstance() = PlayerInfo();
}

std::string PlayerInfo::filePath() { return eng::FileUtils::getInstance()->getWritablePath() + kFileName; }

// Adds the bytes as signed values: 'A' adds 65, while 0xC3 takes away 61, so non-ASCII text can
// make the sum negative. The cast to signed char gives the same result whether or not plain char
// is signed, and the unsigned sum keeps wrap-around defined.
std::int64_t PlayerInfo::checksum(const std::string& text)
{
    std::uint64_t sum = 0;
    for (const char c : text) {
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
    }
    return static_cast<std::int64_t>(sum);
}

// The text "AB" becomes 18 bytes: the length 2, the two letters, then the sum 131.
std::string PlayerInfo::encodeFile(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + 2 * kHeaderSize);
    putLittleEndian(bytes, text.size());
    bytes += text;
    putLittleEndian(bytes, static_cast<std::uint64_t>(checksum(text)));
    return bytes;
}

std::string PlayerInfo::damagedPath() { return filePath() + ".damaged"; }

// A file that cannot be used is moved aside before any save can replace it; one that lost
// only some members to their defaults loads, and a copy of it is kept the same way.
bool PlayerInfo::load()
{
    const std::string path = filePath();
    eng::BackgroundWriter::getInstance()->settle(path);
    std::string bytes;
    const auto status = eng::FileUtils::readRegularFile(path, kMaxFileBytes, bytes);
    if (status == eng::FileUtils::ReadStatus::Missing) {
        return false;
    }
    const std::optional<std::string> text =
        status == eng::FileUtils::ReadStatus::Ok ? decodeFileImage(bytes) : std::nullopt;
    Profile read;
    bool complete = true;
    // No save of ours writes a version below 0, so such a profile is refused and kept aside too
    // (the next save would replace it). One merely older than the profile held is no damage.
    if (!text || !parseProfile(*text, read, complete) || (read.version < 0 && read.version < _p.version)) {
        keepAside(path);
        return false;
    }
    if (!complete) {
        eng::FileUtils::writeAside(damagedPath(), bytes);
    }
    return apply(read);
}

void PlayerInfo::keepAside(const std::string& path)
{
    if (!eng::FileUtils::moveAside(path, damagedPath()))
        eng::SaveReport::say("cannot move the unusable profile " + path + " aside: it will be replaced");
}

// Takes the bare JSON, without length or checksum. Members that fell back to defaults are accepted
// here and no copy is kept.
bool PlayerInfo::load(const std::string& text)
{
    Profile read;
    bool complete = true;
    return parseProfile(text, read, complete) && apply(read);
}

// An equal version is accepted: with 7 in memory, 7 and 8 replace the profile and 6 is refused.
// The level, the multi info bytes and the two save flags lie outside Profile and keep their
// values.
bool PlayerInfo::apply(const Profile& read)
{
    if (read.version < _p.version) {
        return false;
    }
    _p = read;
    return true;
}

bool PlayerInfo::parseProfile(const std::string& text, Profile& out, bool& complete)
{
    const std::optional<Json::Value> parsed = parseJsonObject(text);
    if (!parsed) return false;
    const Json::Value& root = *parsed;
    // Source of the defaults, so they are stated only once, in the initialisers of Profile.
    const Profile fresh;
    // Every member is read, whatever came before it.
    const bool flags[] = {
        readVersion(root, out.version),
        readText(root, "uuid", out.uuid),
        readMember(root, "use_agree", fresh.useAgree, out.useAgree),
        readMember(root, "sound", fresh.sound, out.sound),
        readMember(root, "play_count", fresh.playCount, out.playCount),
        readMember(root, "review", fresh.review, out.review),
        readMember(root, "attendance_count", fresh.attendanceCount, out.attendanceCount),
        readMember(root, "attendance_day", fresh.attendanceDay, out.attendanceDay),
        readMember(root, "clear_level", fresh.clearLevel, out.clearLevel),
        readMember(root, "win", fresh.win, out.win),
        readMember(root, "lose", fresh.lose, out.lose),
        readMember(root, "reward", fresh.reward, out.reward),
        readMember(root, "gold", fresh.gold, out.gold),
        readMember(root, "item_clear", fresh.itemClear, out.itemClear),
        readMember(root, "item_delete", fresh.itemDelete, out.itemDelete),
        readMember(root, "item_shuffle", fresh.itemShuffle, out.itemShuffle),
        readMember(root, "classic_best", fresh.classicBest, out.classicBest),
    };
    complete = std::all_of(std::begin(flags), std::end(flags), [](bool ok) { return ok; });
    for (std::size_t i = 0; i < kAchievementKeys.size(); ++i) {
        bool done = false;
        // readMember stands left of && so that it runs even when complete is already false; the
        // other way round, one bad member would leave the remaining achievements unread and so
        // cleared.
        complete = readMember(root, kAchievementKeys[i], false, done) && complete;
        out.achievements[i] = done;
    }
    return true;
}

// The names must match those in parseProfile: a member written under another name would load as
// its default.
std::string PlayerInfo::toJson() const
{
    Json::Value root(Json::objectValue);
    root["version"] = Json::Int64{_p.version};
    root["use_agree"] = _p.useAgree;
    root["sound"] = _p.sound;
    root["play_count"] = _p.playCount;
    root["uuid"] = _p.uuid;
    root["review"] = _p.review;
    root["attendance_count"] = _p.attendanceCount;
    root["attendance_day"] = _p.attendanceDay;
    root["clear_level"] = _p.clearLevel;
    root["win"] = _p.win;
    root["lose"] = _p.lose;
    root["reward"] = _p.reward;
    for (std::size_t i = 0; i < kAchievementKeys.size(); ++i) {
        root[kAchievementKeys[i]] = _p.achievements[i];
    }
    root["gold"] = _p.gold;
    root["item_clear"] = _p.itemClear;
    root["item_delete"] = _p.itemDelete;
    root["item_shuffle"] = _p.itemShuffle;
    root["classic_best"] = _p.classicBest;
    return Json::StyledWriter().write(root);
}

// Written off the frame thread; the version has advanced either way, so the next write
// supersedes a failed one.
void PlayerInfo::save()
{
    if (!_changed) {
        return;
    }
    // Advanced before toJson() so that the text carries the new number and apply() can refuse
    // copies from before this save.
    ++_p.version;
    const std::string text = toJson();
    // The host gets the bare JSON, which load(text) accepts, and the disk gets it wrapped by
    // encodeFile. The request is cleared once sent, so a later save that asks for no upload stays
    // local.
    if (_upload) {
        HostBridge::getInstance()->send(MSG_CLOUD_SAVE, text);
        _upload = false;
    }
    eng::BackgroundWriter::getInstance()->write(filePath(), encodeFile(text));
}

// Queues nothing itself, so it has to follow the save it is meant to confirm.
bool PlayerInfo::commitSave() { return eng::BackgroundWriter::getInstance()->settle(filePath()); }

// Forces a write even if no field has changed, and sets the upload request outright where
// markChanged only adds to it.
void PlayerInfo::save(bool upload)
{
    _upload = upload;
    _changed = true;
    save();
}

// Joined with "or", so a local-only change cannot cancel an upload already asked for.
void PlayerInfo::markChanged(bool upload)
{
    _changed = true;
    _upload = _upload || upload;
}

void PlayerInfo::setIfDifferent(int& field, int value, bool upload)
{
    if (field != value) {
        field = value;
        markChanged(upload);
    }
    save();
}

// For values that only rise: with 40 stored, 35 is ignored and 41 is taken.
void PlayerInfo::setIfGreater(int& field, int value, bool upload)
{
    if (value > field) {
        field = value;
        markChanged(upload);
    }
    save();
}

// Item stocks upload even when unchanged, so a purchase always reaches the remote copy.
void PlayerInfo::setAlways(int& field, int value)
{
    field = value;
    markChanged(true);
    save();
}

// One-way: only applying another profile or reset() can turn it off again.
void PlayerInfo::setUseAgree()
{
    _p.useAgree = true;
    markChanged(false);
    save();
}

void PlayerInfo::setSound(bool on)
{
    if (_p.sound != on) {
        _p.sound = on;
        markChanged(false);
    }
    save();
}

void PlayerInfo::setPlayCount(int count) { setIfDifferent(_p.playCount, count, false); }
void PlayerInfo::setReviewCount(int count) { setIfDifferent(_p.review, count, false); }
void PlayerInfo::setAttendanceCount(int count) { setIfGreater(_p.attendanceCount, count, false); }
void PlayerInfo::setAttendanceDay(int day) { setIfGreater(_p.attendanceDay, day, false); }
void PlayerInfo::rewindAttendanceDay(int day) { setIfDifferent(_p.attendanceDay, day, false); }
void PlayerInfo::setClearLevel(int level) { setIfGreater(_p.clearLevel, level, true); }
void PlayerInfo::setLoseCount(int count) { setIfDifferent(_p.lose, count, true); }
void PlayerInfo::setReward(int gold) { setIfDifferent(_p.reward, gold, true); }
void PlayerInfo::setGold(int gold) { setIfDifferent(_p.gold, gold, true); }
void PlayerInfo::setItemClear(int count) { setAlways(_p.itemClear, count); }
void PlayerInfo::setItemDelete(int count) { setAlways(_p.itemDelete, count); }
void PlayerInfo::setItemShuffle(int count) { setAlways(_p.itemShuffle, count); }
void PlayerInfo::setClassicBest(int score) { setIfGreater(_p.classicBest, score, true); }

// Achievements are checked even when the count is unchanged.
void PlayerInfo::setWinCount(int count)
{
    if (_p.win != count) {
        _p.win = count;
        markChanged(true);
    }
    // Has to come after the assignment, because the rules and the leaderboard read the count from
    // _p.
    checkAchievements();
    save();
}

void PlayerInfo::setLevel(int level) { _level = level > kMaxLevel ? kMaxLevel : level; }

// Replaces an id already held, and saves at once so that the next start can load the same one.
void PlayerInfo::createUUID()
{
    char id[38] = {};
    M_Create_UUID(id);
    _p.uuid = id;
    markChanged(false);
    save();
}

// Derived from the stored id each time, so a profile loaded later never shows a stale one.
std::string PlayerInfo::getUUID()
{
    if (_p.uuid.empty()) {
        createUUID();
    }
    // A 36-character id is cut from position 24; one of 12 characters or fewer is returned whole.
    const std::size_t from = _p.uuid.size() > kShortIdLength ? _p.uuid.size() - kShortIdLength : 0;
    return _p.uuid.substr(from);
}

// The pointer leads into this object, so a later call can change the bytes behind it. "KR" puts
// 'K' and 'R' into the first two bytes; "none" leaves them as they were, and the other 14 are not
// written here.
const std::uint8_t* PlayerInfo::getMultiInfo()
{
    const std::string& national = GameManager::getInstance()->getMyNational();
    if (national != "none") {
        _multiInfo[0] = national.size() > 0 ? static_cast<std::uint8_t>(national[0]) : 0;
        _multiInfo[1] = national.size() > 1 ? static_cast<std::uint8_t>(national[1]) : 0;
    }
    return _multiInfo.data();
}

bool PlayerInfo::isAchievementDone(int index) const
{
    return index >= 0 && index < kAchievementCount && _p.achievements[static_cast<std::size_t>(index)];
}

// Flags are set only when the host confirms, so an unlock repeats until then. Identifiers
// missing from the settings are not sent.
void PlayerInfo::checkAchievements()
{
    const GameSettings& settings = *GameSettings::getInstance();
    HostBridge& host = *HostBridge::getInstance();
    const std::array<int, 3> stats = {_p.clearLevel, _p.classicBest, _p.win};
    const auto statOf = [&stats](Stat stat) { return stats[static_cast<std::size_t>(stat)]; };
    for (int i = 0; i < kAchievementCount; ++i) {
        const AchievementRule& rule = kRules[static_cast<std::size_t>(i)];
        const std::string& id = settings.getAchievementId(i);
        const int value = statOf(rule.stat);
        if (id.empty() || isAchievementDone(i)) {
            continue;
        }
        // Steps are sent on each check until the flag is set, even for a value of 0. An unlock
        // waits for the value to pass the limit: for the first rule, clear level 9 sends nothing
        // and 10 does.
        if (rule.target > 0) {
            host.send(MSG_STEP_ACHIEVEMENT, id, value, rule.target);
        } else if (value > rule.above) {
            host.send(MSG_UNLOCK_ACHIEVEMENT, id);
        }
    }
    // Does not depend on the flags, so scores still go out once all achievements are done.
    for (int b = 0; b < GameSettings::kLeaderboardCount; ++b) {
        const std::string& board = settings.getLeaderboardId(b);
        if (!board.empty()) {
            host.send(MSG_SUBMIT_SCORE, board, statOf(kBoards[static_cast<std::size_t>(b)]));
        }
    }
}

// Finds the index by comparing ids from the settings. An empty id is turned away first, since it
// would match an achievement that has none configured; an unknown id sets no flag.
void PlayerInfo::callbackAchievement(const std::string& id)
{
    const GameSettings& settings = *GameSettings::getInstance();
    for (int i = 0; !id.empty() && i < kAchievementCount; ++i) {
        if (settings.getAchievementId(i) == id) {
            _p.achievements[static_cast<std::size_t>(i)] = true;
            markChanged(false);
            break;
        }
    }
    save();
}
