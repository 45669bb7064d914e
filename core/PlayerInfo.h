#pragma once
#include <array>
#include <cstdint>
#include <string>

// PlayerInfo: the player's lasting state (progress, gold, items, settings, achievements, id),
// held in memory and written to the file "player" in the writable directory after each change.
// Process-wide singleton; every save builds the JSON text and hands the file image to the
// background writer, which replaces the file atomically.
class PlayerInfo {
public:
    static constexpr int kAchievementCount = 14;
    static constexpr int kMultiInfoLength = 16;
    static constexpr int kMaxLevel = 1000;
    static constexpr const char* kFileName = "player";

    static PlayerInfo* getInstance();
    // Test hook: waits for queued saves, then back to a new profile with both flags clear;
    // pointers stay valid.
    static void reset();

    // Reads and verifies "player"; false (nothing changed) for a missing, damaged or older file,
    // which is moved to "player.damaged" first (or a free "player.damaged.N" when that name is
    // taken by a folder). A member of the wrong kind takes its default.
    bool load();
    // Applies a profile text; false (nothing changed) when it is not a current profile object.
    bool load(const std::string& text);
    void save();
    void save(bool upload);
    // Waits until the last save is on disk; false when it could not be written. For what must
    // outlive a kill the moment it is done (a purchase, a game's result).
    bool commitSave();

    bool isUseAgree() const { return _p.useAgree; }
    void setUseAgree();
    bool isSoundOn() const { return _p.sound; }
    void setSound(bool on);
    int getPlayCount() const { return _p.playCount; }
    void setPlayCount(int count);
    int getReviewCount() const { return _p.review; }
    void setReviewCount(int count);
    int getAttendanceCount() const { return _p.attendanceCount; }
    void setAttendanceCount(int count);
    int getAttendanceDay() const { return _p.attendanceDay; }
    void setAttendanceDay(int day);
    // Stores a lower day too: for a stored day that a wrong clock put in the future.
    void rewindAttendanceDay(int day);
    int getClearLevel() const { return _p.clearLevel; }
    void setClearLevel(int level);
    int getWinCount() const { return _p.win; }
    void setWinCount(int count);
    int getLoseCount() const { return _p.lose; }
    void setLoseCount(int count);
    int getReward() const { return _p.reward; }
    void setReward(int gold);
    int getGold() const { return _p.gold; }
    void setGold(int gold);
    int getItemClear() const { return _p.itemClear; }
    void setItemClear(int count);
    int getItemDelete() const { return _p.itemDelete; }
    void setItemDelete(int count);
    int getItemShuffle() const { return _p.itemShuffle; }
    void setItemShuffle(int count);
    int getClassicBest() const { return _p.classicBest; }
    void setClassicBest(int score);

    // Not saved: the stage being played or selected, at most 1000.
    int getLevel() const { return _level; }
    void setLevel(int level);

    void createUUID();
    // The short identifier: the last 12 characters of the stored id (made on first need).
    std::string getUUID();

    const std::uint8_t* getMultiInfo();
    int getMultiInfoLength() const { return kMultiInfoLength; }

    void checkAchievements();
    void callbackAchievement(const std::string& id);
    bool isAchievementDone(int index) const;

    std::int64_t getVersion() const { return _p.version; }
    // The styled JSON text of the profile as held now (what save() writes and uploads).
    std::string toJson() const;
    // The whole file image of a text: length, text, checksum.
    static std::string encodeFile(const std::string& text);
    static std::int64_t checksum(const std::string& text);
    static std::string filePath();
    static std::string damagedPath();

private:
    struct Profile {
        std::int64_t version = 0;
        bool useAgree = false;
        bool sound = true;
        int playCount = 0;
        std::string uuid;
        int review = 2;
        int attendanceCount = 0;
        int attendanceDay = 0;
        int clearLevel = 0;
        int win = 0;
        int lose = 0;
        int reward = 0;
        std::array<bool, kAchievementCount> achievements{};
        int gold = 0;
        int itemClear = 2;
        int itemDelete = 2;
        int itemShuffle = 2;
        int classicBest = 0;
    };

    // False when the text is no JSON object; `complete` false when a member took its default.
    static bool parseProfile(const std::string& text, Profile& out, bool& complete);
    bool apply(const Profile& read);
    static void keepAside(const std::string& path);
    // The setter helpers end with save().
    void setIfDifferent(int& field, int value, bool upload);
    void setIfGreater(int& field, int value, bool upload);
    void setAlways(int& field, int value);
    void markChanged(bool upload);

    Profile _p;
    int _level = 1;
    std::array<std::uint8_t, kMultiInfoLength> _multiInfo{};
    // Never cleared once set: a write may have failed silently, so every later save writes again.
    bool _changed = false;
    bool _upload = false;
};
