/*
 * Loads service identifiers from JSON into strings that callers read by reference. getInstance()
 * creates the object and runs load(), which hands the file's text to loadText(). Achievements,
 * leaderboards and the store package are required, while the promotion and consent objects are
 * optional. The required parts are checked before any member is written, so a bad text leaves the
 * old values whole.
 */
#include "core/GameSettings.h"
#include "core/util/JsonObject.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "engine/io/FileUtils.h"

namespace {

std::unique_ptr<GameSettings>& slot()
{
    static std::unique_ptr<GameSettings> instance;
    return instance;
}

// Every element must be a string and the count exact; anything else is a damaged file.
template <std::size_t N>
bool readIds(const Json::Value& list, std::array<std::string, N>& out)
{
    if (!list.isArray() || list.size() != N) {
        return false;
    }
    for (Json::ArrayIndex i = 0; i < N; ++i) {
        if (!list[i].isString()) {
            return false;
        }
        out[i] = list[i].asString();
    }
    return true;
}

template <std::size_t N>
const std::string& idAt(const std::array<std::string, N>& ids, int index)
{
    // Static, so the returned reference outlives the call; with 14 ids, index 14 or -1 ends up
    // here.
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < N ? ids[static_cast<std::size_t>(index)] : none;
}

std::string textOrEmpty(const Json::Value& object, const char* name)
{
    // The const operator[] of jsoncpp accepts only objects and null, so any other type is swapped
    // for the null value and yields an empty text.
    const Json::Value& value = object.isObject() ? object[name] : Json::Value::nullSingleton();
    return value.isString() ? value.asString() : std::string();
}

} // namespace

GameSettings* GameSettings::getInstance()
{
    auto& instance = slot();
    if (!instance) {
        instance = std::make_unique<GameSettings>();
        // The result is ignored: after a failed load the empty object stays, and getInstance()
        // does not try again until reset().
        instance->load();
    }
    return instance.get();
}

void GameSettings::reset() { slot().reset(); }

bool GameSettings::load(const std::string& file)
{
    return loadText(eng::FileUtils::getInstance()->getStringFromFile(file));
}

bool GameSettings::loadText(const std::string& text)
{
    const std::optional<Json::Value> parsed = parseJsonObject(text);
    if (!parsed) return false;
    const Json::Value& root = *parsed;
    // readIds() may fill part of its output before failing, so it writes to locals and not to the
    // members.
    std::array<std::string, kAchievementCount> achievements;
    std::array<std::string, kLeaderboardCount> leaderboards;
    const Json::Value& package = root["store_package"];
    if (!readIds(root["achievements"], achievements) || !readIds(root["leaderboards"], leaderboards) ||
        !package.isString()) {
        return false;
    }
    _achievements = achievements;
    _leaderboards = leaderboards;
    _storePackage = package.asString();
    const Json::Value& promotion = root["promotion"];
    // Optional texts are overwritten too, so loading a file without them clears the earlier ones.
    _moreFeedUrl = textOrEmpty(promotion, "more_feed_url");
    _crossFeedUrl = textOrEmpty(promotion, "cross_feed_url");
    _crossNotifyHost = textOrEmpty(promotion, "cross_notify_host");
    const Json::Value& consent = root["consent"];
    _consentServer = textOrEmpty(consent, "server");
    _consentDetailsPage = textOrEmpty(consent, "details_page");
    return true;
}

const std::string& GameSettings::getAchievementId(int index) const { return idAt(_achievements, index); }

const std::string& GameSettings::getLeaderboardId(int index) const { return idAt(_leaderboards, index); }
