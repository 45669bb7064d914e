#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"

// A headless GL surface of the design size for screenshots of promotion screens; the built
// resources are on the search path. Textures go before the context.
class PromoScreen {
public:
    bool open(int width, int height)
    {
        eng::FileUtils::getInstance()->addSearchPath(std::string(TESS_BUILD_DIR) + "/");
        _window = eng::Window::open({"promo", width, height, true});
        if (!_window) return false;
        _backend = eng::GLES2Backend::create();
        if (!_backend) return false;
        eng::RenderContext::setBackend(_backend.get());
        eng::Director::getInstance()->setRenderBackend(_backend.get());
        eng::Director::getInstance()->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
        return true;
    }
    ~PromoScreen()
    {
        eng::Director::destroyInstance();
        eng::TextureCache::reset();
        eng::RenderContext::setBackend(nullptr);
        _backend.reset();
        _window.reset();
    }

    // Under the build tree, so a person can look at it after the run.
    static std::string shotPath(const std::string& name)
    {
        const std::string dir = std::string(TESS_BUILD_DIR) + "/screenshots/menus/";
        std::filesystem::create_directories(dir);
        return dir + name;
    }
    bool shoot(const std::string& name) { return eng::saveScreenshot(*eng::Director::getInstance(), shotPath(name)); }

    eng::GLES2Backend* backend() const { return _backend.get(); }

private:
    std::unique_ptr<eng::Window> _window;
    std::unique_ptr<eng::GLES2Backend> _backend;
};
