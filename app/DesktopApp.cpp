#include "app/DesktopApp.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include "app/DesktopHosts.h"
#include "app/GameWiring.h"
#include "app/Script.h"
#include "core/GameClock.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveReport.h"
#include "engine/net/HttpClient.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/TextureCache.h"
#include "host/desktop/AdOverlay.h"

namespace {

constexpr float kDesignWidth = 720, kDesignHeight = 1280;
// Default window: 9:16 and short enough for a laptop screen.
constexpr float kDefaultWindowScale = 0.6f;

std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

} // namespace

DesktopApp::DesktopApp(Options options) : _options(std::move(options)) {}

DesktopApp::~DesktopApp() { tearDown(); }

bool DesktopApp::setUp()
{
    eng::SaveReport::setSink([](const std::string& line) { std::fprintf(stderr, "tessaroo: %s\n", line.c_str()); });
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setSearchPaths({withSlash(_options.resDir)});
    if (!_options.dataDir.empty()) files->setWritablePath(withSlash(_options.dataDir));
    // The game still runs, but the player is told once that nothing will be kept.
    const std::string unusable = files->checkWritablePath();
    if (!unusable.empty()) std::fprintf(stderr, "tessaroo: %s: progress will not be saved\n", unusable.c_str());
    if (_options.seed) GameClock::setFixed(static_cast<std::time_t>(*_options.seed));

    // Headless frames are the design size unless asked otherwise, so screenshots are 720 x 1280.
    const float fallbackScale = _options.headless ? 1.0f : kDefaultWindowScale;
    const float scale = _options.windowScale > 0 ? _options.windowScale : fallbackScale;
    // As on a phone, the banner has a band of its own below the game, so it covers nothing.
    eng::WindowConfig config;
    config.width = static_cast<int>(kDesignWidth * scale);
    config.height = static_cast<int>((kDesignHeight + AdOverlay::kBannerHeight) * scale);
    config.headless = _options.headless;
    config.x = _options.windowX;
    config.y = _options.windowY;
    // Two players on one desktop tell their windows apart by name.
    if (!_options.versusName.empty()) config.title += " - " + _options.versusName;
    _window = eng::Window::open(config);
    if (!_window) {
        std::fprintf(stderr, "tessaroo: cannot open a %s OpenGL ES 2.0 surface\n",
                     _options.headless ? "headless" : "window");
        return false;
    }
    _backend = eng::GLES2Backend::create();
    if (!_backend) {
        std::fprintf(stderr, "tessaroo: the OpenGL ES 2.0 renderer cannot start\n");
        return false;
    }
    eng::Director* director = eng::Director::getInstance();
    director->setRenderBackend(_backend.get());
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setBottomBand(AdOverlay::kBannerHeight);
    director->setAnimationInterval(1.0 / 60);
    // Headless runs make no sound, so they open no device: closing one (even SDL's dummy) waits
    // for its mixing thread at exit.
    if (!_options.headless) eng::AudioEngine::getInstance()->init();

    _hosts = std::make_unique<DesktopHosts>(_options);
    if (_options.realtime) _pace = std::make_unique<eng::FrameClock>(eng::FrameClock::realTime());
    if (!_options.frameLogFile.empty() && !_frameLog.open(_options.frameLogFile)) {
        std::fprintf(stderr, "tessaroo: cannot write the frame log %s\n", _options.frameLogFile.c_str());
        return false;
    }
    return true;
}

void DesktopApp::tearDown()
{
    // The hosts' overlays live on the Director; scenes and textures hold GL objects: free them
    // while the context lives.
    unwireGame();
    _hosts.reset();
    eng::Director::destroyInstance();
    // Every save queued is on disk before the program ends, or said to be lost.
    if (!eng::BackgroundWriter::getInstance()->finish()) _savesLost = true;
    eng::BackgroundWriter::reset();
    eng::TextureCache::reset();
    eng::HttpClient::reset();
    eng::AudioEngine::reset();
    _pump.reset();
    // The renderer and the window go with this object (or with the process, see ProcessEnd).
}

void DesktopApp::setLifecycle(std::function<void()> onBackground, std::function<void()> onForeground)
{
    _onBackground = std::move(onBackground);
    _onForeground = std::move(onForeground);
}

void DesktopApp::advanceFrame()
{
    if (_pace) _pace->tick(frameSeconds());
    eng::Director::getInstance()->mainLoop(frameSeconds());
    _frameLog.frameEnded();
}

float DesktopApp::frameSeconds() const
{
    return static_cast<float>(eng::Director::getInstance()->getAnimationInterval());
}

bool DesktopApp::isEnding() const { return eng::Director::getInstance()->isEnding(); }

bool DesktopApp::saveScreenshot(const std::string& path)
{
    return eng::saveScreenshot(*eng::Director::getInstance(), path,
                               _options.wholeWindowShots ? eng::ShotArea::WholeFrame : eng::ShotArea::Design);
}

int DesktopApp::runScript()
{
    if (_options.scriptFile == "-") return runScriptFromInput();
    std::ifstream file(_options.scriptFile, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "tessaroo: cannot read the script %s\n", _options.scriptFile.c_str());
        return 2;
    }
    std::ostringstream source;
    source << file.rdbuf();
    const ParsedScript script = parseScript(source.str());
    if (!script.error.empty()) {
        std::fprintf(stderr, "tessaroo: %s: %s\n", _options.scriptFile.c_str(), script.error.c_str());
        return 2;
    }
    ScriptRunner runner(*this, *eng::Director::getInstance()->getEventDispatcher());
    const std::string error = runner.run(script.commands);
    if (!error.empty()) {
        std::fprintf(stderr, "tessaroo: %s: %s\n", _options.scriptFile.c_str(), error.c_str());
        return 3;
    }
    return 0;
}

// A driver program on the other end of a pipe: each line runs as it arrives and is answered
// with "ok", "error: ..." or, once the game has ended, "ended"; the end of input ends the run.
int DesktopApp::runScriptFromInput()
{
    ScriptRunner runner(*this, *eng::Director::getInstance()->getEventDispatcher());
    std::string line;
    while (std::getline(std::cin, line)) {
        const ParsedScript parsed = parseScript(line);
        std::string error = parsed.error;
        if (error.empty() && !parsed.commands.empty()) error = runner.runOne(parsed.commands.front());
        if (isEnding()) {
            std::puts("ended");
            std::fflush(stdout);
            return 0;
        }
        if (error.empty()) std::puts("ok");
        else std::printf("error: %s\n", error.c_str());
        std::fflush(stdout);
    }
    return 0;
}

void DesktopApp::runWindowLoop()
{
    eng::Director* director = eng::Director::getInstance();
    _pump = std::make_unique<eng::EventPump>(*director, *_window);
    _pump->setLifecycleCallbacks(_onBackground, _onForeground);
    // Nothing of this stack frame is used: in the browser the loop outlives it.
    eng::runMainLoop(*director, [this, director](float dt) {
        _frameLog.restart();
        if (!_pump->pumpEvents() || director->isEnding()) return false;
        director->mainLoop(dt);
        _frameLog.frameEnded();
        return true;
    });
}

int DesktopApp::run(const SceneFactory& firstScene)
{
    if (!setUp()) return 1;
    wireGame();
    eng::RefPtr<eng::Scene> scene = firstScene();
    if (!scene) {
        std::fprintf(stderr, "tessaroo: the first screen could not be built\n");
        return 1;
    }
    eng::Director::getInstance()->runWithScene(scene);
    scene = nullptr;
    advanceFrame();

    int status = 0;
    if (!_options.scriptFile.empty()) {
        status = runScript();
    } else if (!_options.headless) {
        runWindowLoop();
    }
    if (status == 0 && !_options.screenshotFile.empty() && !saveScreenshot(_options.screenshotFile)) {
        std::fprintf(stderr, "tessaroo: cannot write the screenshot %s\n", _options.screenshotFile.c_str());
        status = 1;
    }
    tearDown();
    return status == 0 && _savesLost ? kSavesLostStatus : status;
}
