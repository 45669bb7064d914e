#pragma once
#include <functional>
#include <memory>
#include "app/CommandLine.h"
#include "app/FrameLog.h"
#include "app/ScriptRunner.h"
#include "engine/base/Ref.h"

namespace eng {
class EventPump;
class FrameClock;
class GLES2Backend;
class Scene;
class Window;
} // namespace eng
class DesktopHosts;

// DesktopApp: the program around the game: sets up files, window (or offscreen surface), renderer
// and audio from the options, opens the first screen and runs the frame loop, the automation
// script, or both. Owns the window and the renderer; the Director owns the scenes.
class DesktopApp : public FrameDriver {
public:
    using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;

    explicit DesktopApp(Options options);
    ~DesktopApp() override;

    // Called when the window is minimised and restored, after the frame loop stopped / before
    // it starts again.
    void setLifecycle(std::function<void()> onBackground, std::function<void()> onForeground);

    // The exit status of the program: kSavesLostStatus when a run that went well could not
    // save its last changes.
    int run(const SceneFactory& firstScene);
    static constexpr int kSavesLostStatus = 4;

    void advanceFrame() override;
    bool saveScreenshot(const std::string& path) override;
    float frameSeconds() const override;
    bool isEnding() const override;
    void commandStarting() override { _frameLog.restart(); }

private:
    bool setUp();
    int runScript();
    int runScriptFromInput();
    void runWindowLoop();
    void tearDown();

    Options _options;
    std::function<void()> _onBackground, _onForeground;
    std::unique_ptr<eng::Window> _window;
    std::unique_ptr<eng::EventPump> _pump;
    std::unique_ptr<eng::GLES2Backend> _backend;
    std::unique_ptr<DesktopHosts> _hosts;
    FrameLog _frameLog;
    std::unique_ptr<eng::FrameClock> _pace; // --realtime: scripted frames wait for the clock
    bool _savesLost = false;
};
