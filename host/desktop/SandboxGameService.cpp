/*
 * Keeps a game account in memory and mirrors it to one JSON file. The constructor reads the file
 * once; from then on the members hold the current state, and each method that changes them calls
 * save(), which writes the whole account again. Queries and the list texts are answered from
 * memory without touching the file.
 */
#include "host/desktop/SandboxGameService.h"
#include <json/json.h>
#include <memory>
#include "core/util/JsonObject.h"
#include "engine/io/FileUtils.h"

namespace {

// A missing key, a value of another type or a number outside the int range reads as 0, so one odd
// field does not cost the rest of the entry.
int readInt(const Json::Value& v, const char* key)
{
    const Json::Value& m = v[key];
    return m.isInt() ? m.asInt() : 0;
}

} // namespace

SandboxGameService::SandboxGameService(std::string path) : _path(std::move(path)) { load(); }

// Runs from the constructor, over members that still have their defaults; whatever cannot be read
// simply leaves its default in place.
void SandboxGameService::load()
{
    const std::string text = eng::FileUtils::getInstance()->getDataFromFile(_path);
    const std::optional<Json::Value> parsed = parseJsonObject(text);
    if (!parsed) return;
    const Json::Value& root = *parsed;

    // The type is checked first because asBool() would also convert other values, such as the
    // number 1.
    _signedIn = root["signed_in"].isBool() && root["signed_in"].asBool();
    const Json::Value& achievements = root["achievements"];
    // getMemberNames() may only be called on an object (or null), hence the empty list for
    // anything else.
    for (const std::string& id : achievements.isObject() ? achievements.getMemberNames() : std::vector<std::string>{}) {
        const Json::Value& a = achievements[id];
        if (!a.isObject()) continue;
        _achievements[id] = {a["unlocked"].isBool() && a["unlocked"].asBool(), readInt(a, "current"),
                             readInt(a, "target")};
    }
    const Json::Value& scores = root["leaderboards"];
    for (const std::string& board : scores.isObject() ? scores.getMemberNames() : std::vector<std::string>{}) {
        if (scores[board].isInt()) _scores[board] = scores[board].asInt();
    }
    if (root["profile"].isString()) _profile = root["profile"].asString();
}

void SandboxGameService::save() const
{
    Json::Value root(Json::objectValue);
    root["signed_in"] = _signedIn;
    Json::Value& achievements = root["achievements"] = Json::Value(Json::objectValue);
    for (const auto& [id, a] : _achievements) {
        Json::Value& v = achievements[id];
        v["unlocked"] = a.unlocked;
        v["current"] = a.current;
        v["target"] = a.target;
    }
    Json::Value& scores = root["leaderboards"] = Json::Value(Json::objectValue);
    for (const auto& [board, value] : _scores) scores[board] = value;
    // Left out when no profile was stored, so that after a reload "none" still differs from an
    // empty text.
    if (_profile) root["profile"] = *_profile;
    eng::FileUtils::getInstance()->writeFileAtomically(_path, Json::writeString(Json::StreamWriterBuilder(), root));
}

void SandboxGameService::setSignedIn(bool signedIn)
{
    _signedIn = signedIn;
    save();
}

void SandboxGameService::unlock(const std::string& id)
{
    _achievements[id].unlocked = true;
    save();
}

// Progress is overwritten even by a lower value, but an unlock is never taken back: 5 of 5 and
// then 2 of 5 still returns true and is listed as "unlocked  2/5".
bool SandboxGameService::step(const std::string& id, int current, int target)
{
    Achievement& a = _achievements[id];
    a.current = current;
    a.target = target;
    if (current >= target) a.unlocked = true;
    save();
    return a.unlocked;
}

void SandboxGameService::submit(const std::string& board, int value)
{
    // emplace() leaves an existing entry alone, so a first value is stored even when it is
    // negative, while an equal or lower later one returns without writing the file.
    auto [it, added] = _scores.emplace(board, value);
    if (!added && value <= it->second) return;
    it->second = value;
    save();
}

void SandboxGameService::storeProfile(const std::string& text)
{
    _profile = text;
    save();
}

bool SandboxGameService::isUnlocked(const std::string& id) const
{
    const auto it = _achievements.find(id);
    return it != _achievements.end() && it->second.unlocked;
}

std::optional<int> SandboxGameService::getScore(const std::string& board) const
{
    const auto it = _scores.find(board);
    if (it == _scores.end()) return std::nullopt;
    return it->second;
}

std::string SandboxGameService::describeAchievements() const
{
    std::string out;
    for (const auto& [id, a] : _achievements) {
        out += id + (a.unlocked ? "  unlocked" : "  locked");
        // An achievement that was unlocked without any step() has target 0 and shows no progress.
        if (a.target > 0) out += "  " + std::to_string(a.current) + "/" + std::to_string(a.target);
        out += '\n';
    }
    return out.empty() ? "no achievements yet" : out;
}

std::string SandboxGameService::describeLeaderboards() const
{
    std::string out;
    for (const auto& [board, value] : _scores) out += board + "  " + std::to_string(value) + '\n';
    return out.empty() ? "no scores yet" : out;
}
