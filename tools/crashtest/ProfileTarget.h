#pragma once
#include "tools/crashtest/SaveTarget.h"

// ProfileTarget: the player profile ("player"), saved by gold credits through the host bridge:
// a purchase of pack 1 ("profile") or a rewarded video watched to the end ("credit"). Every save
// credits once, so a whole profile holds that many credits of gold per version. Works on the
// PlayerInfo singleton.
class ProfileTarget : public SaveTarget {
public:
    enum class Credit { Purchase, RewardedVideo };

    explicit ProfileTarget(Credit credit) : _credit(credit) {}
    const char* name() const override { return _credit == Credit::Purchase ? "profile" : "credit"; }
    std::string fileName() const override;
    std::int64_t openForSaving(const std::string& dir) override;
    std::int64_t saveNext() override;
    Loaded load(const std::string& dir) override;

private:
    int creditGold() const;

    Credit _credit;
};
