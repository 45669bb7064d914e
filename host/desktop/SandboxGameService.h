#pragma once
#include <map>
#include <optional>
#include <string>

// SandboxGameService: the desktop stand-in for the phone's game service account: sign-in state,
// achievements, leaderboard values and the remotely stored profile, kept in one JSON file that
// is rewritten after every change. A missing or damaged file is an empty account.
class SandboxGameService {
public:
    static constexpr const char* kFileName = "host_game_service.json";

    explicit SandboxGameService(std::string path);

    bool isSignedIn() const { return _signedIn; }
    void setSignedIn(bool signedIn);

    void unlock(const std::string& id);
    // Records the progress; true when it has reached the target (the achievement is then unlocked).
    bool step(const std::string& id, int current, int target);
    // Leaderboards keep the best value.
    void submit(const std::string& board, int value);
    void storeProfile(const std::string& text);
    const std::optional<std::string>& getStoredProfile() const { return _profile; }

    bool isUnlocked(const std::string& id) const;
    std::optional<int> getScore(const std::string& board) const;
    // One line per entry, for the host's list screens.
    std::string describeAchievements() const;
    std::string describeLeaderboards() const;

private:
    struct Achievement {
        bool unlocked = false;
        int current = 0, target = 0;
    };
    void load();
    void save() const;

    std::string _path;
    bool _signedIn = false;
    std::map<std::string, Achievement> _achievements;
    std::map<std::string, int> _scores;
    std::optional<std::string> _profile;
};
