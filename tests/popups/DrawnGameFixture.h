#pragma once
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "core/ImageCaptions.h"
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/RenderContext.h"
#include "popups/GameoverPopupFixture.h"

// The results fixture drawn for real: an offscreen GL ES window, the built art and data on the
// search path, English texts and the art's captions. Frames are kept as PNGs under the build tree (a folder per suite)
// and read back, so a test can probe what the player sees. Skips where the art or GL is missing.
class DrawnGameFixture : public GameoverPopupFixture {
protected:
    static inline const std::string kBuild = TESS_BUILD_DIR "/";

    explicit DrawnGameFixture(std::string shotFolder) : _folder(kBuild + std::move(shotFolder) + "/") {}

    void SetUp() override
    {
        if (!std::filesystem::exists(kBuild + "res/ingame/result_popup2.webp")) GTEST_SKIP() << "art not built";
        window = eng::Window::open({"drawn", 720, 1280, true});
        if (!window) GTEST_SKIP() << "no offscreen GL ES context";
        backend = eng::GLES2Backend::create();
        ASSERT_TRUE(backend);
        eng::RenderContext::setBackend(backend.get());
        GameoverPopupFixture::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({kBuild});
        host.texts[HostText::National] = "KR";
        useLanguage("en");
    }
    void TearDown() override
    {
        if (!window) return;
        GameoverPopupFixture::TearDown();
        ImageCaptions::reset();
        eng::RenderContext::setBackend(nullptr);
        backend.reset();
        window.reset();
    }

    // The texts and the art's captions in `language`.
    void useLanguage(const std::string& language)
    {
        host.texts[HostText::Language] = language;
        StringUtil::getInstance()->loadTxt(language);
        ImageCaptions::getInstance()->apply();
    }

    GameScene* startDrawn(int mode)
    {
        GameScene* started = mode == GameScene::kModeClassic ? startClassic() : startStage(kStage);
        director()->setRenderBackend(backend.get());
        return started;
    }

    // Draws the frame, keeps it as <folder>/<name>.png and reads the pixels back.
    void shoot(const std::string& name)
    {
        advance(kFrame);
        std::filesystem::create_directories(_folder);
        ASSERT_TRUE(eng::saveScreenshot(*director(), _folder + name + ".png"));
        ASSERT_TRUE(backend->readPixels(pixels, width, height));
    }
    eng::Color4B at(eng::Vec2 p) const { return at(pixels, p); }
    // The pixel at design point p of a frame read back earlier.
    eng::Color4B at(const std::vector<uint8_t>& frame, eng::Vec2 p) const
    {
        const size_t i = (static_cast<size_t>(height - 1 - static_cast<int>(p.y)) * static_cast<size_t>(width) +
                          static_cast<size_t>(p.x)) *
                         4;
        return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }
    static int distance(eng::Color4B a, eng::Color4B b)
    {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    // A node's box in screen space.
    static eng::Rect worldBox(const eng::Node* node)
    {
        const eng::Rect local = node->getBoundingBox();
        const eng::Vec2 a = node->getParent()->convertToWorldSpace({local.getMinX(), local.getMinY()});
        const eng::Vec2 b = node->getParent()->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
        return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::GLES2Backend> backend;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

private:
    std::string _folder;
};
