#pragma once
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/nodes/Node.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

// Writes a PNG of straight RGBA pixels (top row first); true on success.
inline bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + static_cast<size_t>(y * w * 4),
                   static_cast<size_t>(w) * 4);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline bool writeBlankPng(const std::string& path, int w, int h)
{
    return writePng(path, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
}

// A temp directory on the file search path; every engine cache is reset afterwards.
class ImageDirTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance()->addSearchPath(dir.path(), true); }
    void TearDown() override
    {
        eng::SpriteFrameCache::reset();
        eng::TextureCache::reset();
        eng::FileUtils::reset();
        eng::Director::destroyInstance();
    }
    // A blank PNG in the directory; returns its relative name.
    std::string image(const std::string& name, int w, int h)
    {
        EXPECT_TRUE(writeBlankPng(dir.path() + name, w, h)) << name;
        return name;
    }
    // Draws a node tree from the world origin and returns the finished queue.
    static const eng::RenderQueue& drawn(eng::Node* node, eng::RenderQueue& queue)
    {
        queue.clear();
        node->visit(queue, eng::AffineTransform::identity(), 255);
        queue.finish();
        return queue;
    }

    TempDir dir;
};
