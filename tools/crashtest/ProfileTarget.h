#pragma once
#include "tools/crashtest/SaveTarget.h"

// ProfileTarget: the player profile ("player"), saved by purchase credits through the host
// bridge. Every save credits one pack, so a whole profile holds that many packs of gold per
// version. Works on the PlayerInfo singleton.
class ProfileTarget : public SaveTarget {
public:
    const char* name() const override { return "profile"; }
    std::string fileName() const override;
    std::int64_t openForSaving(const std::string& dir) override;
    std::int64_t saveNext() override;
    Loaded load(const std::string& dir) override;
};
