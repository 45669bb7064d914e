#pragma once
#include <filesystem>
#include <string>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"

// A fresh folder the game writes its profile and saves into (or into `profileFolder` below it),
// with the profile and the shared game state reset on the way in and out. The folder goes with
// everything in it.
class ProfileSandbox {
public:
    explicit ProfileSandbox(const std::string& profileFolder = {})
    {
        std::filesystem::create_directories(_dir.path() + profileFolder);
        eng::FileUtils::getInstance()->setWritablePath(_dir.path() + profileFolder);
        PlayerInfo::reset();
        GameManager::reset();
    }
    ~ProfileSandbox()
    {
        PlayerInfo::reset();
        GameManager::reset();
        eng::FileUtils::reset();
    }
    ProfileSandbox(const ProfileSandbox&) = delete;
    ProfileSandbox& operator=(const ProfileSandbox&) = delete;

    std::filesystem::path path() const { return _dir.path(); }

private:
    TempDir _dir;
};
