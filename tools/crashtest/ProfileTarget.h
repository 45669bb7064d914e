#pragma once
#include "tools/crashtest/SaveTarget.h"

// ProfileTarget: the player profile ("player"), saved through PlayerInfo. Every save raises gold
// by one, so a whole profile has gold equal to its version. Works on the PlayerInfo singleton.
class ProfileTarget : public SaveTarget {
public:
    const char* name() const override { return "profile"; }
    std::string fileName() const override;
    std::int64_t openForSaving(const std::string& dir) override;
    std::int64_t saveNext() override;
    Loaded load(const std::string& dir) override;
};
