#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerInfo.h"
#include "core/RecordingHost.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"

// A new profile whose writable directory is a fresh temp dir, with known service ids
// ("ach1".."ach14", "board1".."board3") and a recording host.
class PlayerInfoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        std::string settings = R"({"achievements": [)";
        for (int i = 1; i <= 14; ++i) {
            settings += (i > 1 ? ",\"ach" : "\"ach") + std::to_string(i) + "\"";
        }
        settings += R"(], "leaderboards": ["board1", "board2", "board3"], "store_package": "pkg"})";
        ASSERT_TRUE(GameSettings::getInstance()->loadText(settings));
        PlayerInfo::reset();
        GameManager::reset();
    }
    void TearDown() override
    {
        eng::BackgroundWriter::getInstance()->flush();
        PlayerInfo::reset();
        GameManager::reset();
        GameSettings::reset();
        eng::FileUtils::reset();
    }

    // Saves are written in the background: wait for them before looking at the disk.
    std::string fileBytes() const
    {
        player.commitSave();
        std::ifstream in(PlayerInfo::filePath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool fileExists() const
    {
        player.commitSave();
        return std::filesystem::exists(PlayerInfo::filePath());
    }
    void writeFile(const std::string& bytes) const { dir.write(PlayerInfo::kFileName, bytes); }

    TempDir dir;
    RecordingHost host;
    PlayerInfo& player = *PlayerInfo::getInstance();
};
