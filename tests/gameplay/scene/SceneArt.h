#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/TextureCache.h"

// Blank white images under the game's resource names (decoded by content, whatever the
// extension), so sprites get their real sizes and image paths.
inline void writeBlankImage(const TempDir& dir, const std::string& name, int w, int h)
{
    dir.write(name, "");
    ASSERT_TRUE(eng::writePng(std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255), w, h, dir.path() + name))
        << name;
}

// Every cell image of the content codes, colour and grey, the tile cover and the lessons' place
// mark; 82 x 82.
inline void writeBlockArt(const TempDir& dir)
{
    for (const int code : {1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 30, 31}) {
        for (const int shown : {code, code + 100}) {
            char name[32];
            std::snprintf(name, sizeof name, "res/block/%02d.webp", shown);
            writeBlankImage(dir, name, 82, 82);
        }
    }
    writeBlankImage(dir, "res/block/guide.webp", 82, 82);
    writeBlankImage(dir, "res/ingame/2classic/block_coin.webp", 40, 40);
    writeBlankImage(dir, "res/ingame/2classic/block_coin2.webp", 40, 40);
}

// The block art on the search path; the engine's caches are dropped afterwards.
class BlockArtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBlockArt(dir);
        eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
    void TearDown() override
    {
        eng::Director::destroyInstance();
        eng::TextureCache::reset();
        eng::FileUtils::reset();
    }
    TempDir dir;
};
