#pragma once
#include <array>
#include <string>

// GameSettings: identifiers only outside services define (achievements, leaderboards, the game's
// store package), read from "res/data/game_settings.json" on first use. Singleton; a missing or
// damaged file leaves every identifier empty, and an empty identifier is never sent.
class GameSettings {
public:
    static constexpr int kAchievementCount = 14;
    static constexpr int kLeaderboardCount = 3;
    static constexpr const char* kDefaultFile = "res/data/game_settings.json";

    static GameSettings* getInstance();
    // Test hook: forget the values and read the file again on next use.
    static void reset();

    // Replaces every value with those of the file (resolved through the engine's file reader).
    bool load(const std::string& file = kDefaultFile);
    // Replaces every value with those of a JSON text; on failure nothing changes.
    bool loadText(const std::string& text);

    // index 0 .. count-1; out of range gives an empty text.
    const std::string& getAchievementId(int index) const;
    const std::string& getLeaderboardId(int index) const;
    const std::string& getStorePackage() const { return _storePackage; }
    // Promotion servers (the "promotion" object; any member missing or not a text is empty).
    const std::string& getMoreFeedUrl() const { return _moreFeedUrl; }
    const std::string& getCrossFeedUrl() const { return _crossFeedUrl; }
    const std::string& getCrossNotifyHost() const { return _crossNotifyHost; }
    // Consent server ("consent" object): scheme, host and port, and the details page's full URL.
    const std::string& getConsentServer() const { return _consentServer; }
    const std::string& getConsentDetailsPage() const { return _consentDetailsPage; }

private:
    std::array<std::string, kAchievementCount> _achievements;
    std::array<std::string, kLeaderboardCount> _leaderboards;
    std::string _storePackage;
    std::string _moreFeedUrl;
    std::string _crossFeedUrl;
    std::string _crossNotifyHost;
    std::string _consentServer;
    std::string _consentDetailsPage;
};
