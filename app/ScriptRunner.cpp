/*
 * Plays a parsed script against the running game, turning each command into touch or key events,
 * frame steps or file output. The run method feeds commands in order to runOne, which reports
 * failure as text, and run adds the line number. Time passes only where a command advances the
 * frame driver, so bare touch commands need a wait after them before a frame runs.
 */
#include "app/ScriptRunner.h"
#include <cmath>
#include "app/SceneDump.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "host/desktop/HostScriptCommand.h"

namespace {
constexpr int kTouchId = 0;
} // namespace

std::string ScriptRunner::run(const std::vector<ScriptCommand>& commands)
{
    for (const ScriptCommand& c : commands) {
        // An ending game stops the script early and counts as success, so later commands are
        // dropped without an error.
        if (_driver.isEnding()) return "";
        std::string error = runOne(c);
        if (!error.empty()) return "line " + std::to_string(c.line) + ": " + error;
    }
    return "";
}

void ScriptRunner::waitSeconds(float seconds)
{
    // Rounds to whole frames: at 1/60 s per frame, 0.5 s gives 30 frames and 0.008 s gives none.
    const int frames = static_cast<int>(std::lround(seconds / _driver.frameSeconds()));
    for (int i = 0; i < frames && !_driver.isEnding(); ++i) _driver.advanceFrame();
}

void ScriptRunner::drag(float x1, float y1, float x2, float y2, float seconds)
{
    // At least one move step, so a zero duration doesn't divide by zero below. At 1/60 s, 0.5 s
    // takes 30 moves plus one frame each for press and release.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / _driver.frameSeconds())));
    _events.dispatchTouchBegan(kTouchId, {x1, y1});
    _driver.advanceFrame();
    for (int i = 1; i <= frames; ++i) {
        // Starts at 1/frames, because the press already covered the start point, and reaches 1 on
        // the last step.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        _events.dispatchTouchMoved(kTouchId, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        _driver.advanceFrame();
    }
    _events.dispatchTouchEnded(kTouchId, {x2, y2});
    _driver.advanceFrame();
}

std::string ScriptRunner::runOne(const ScriptCommand& c)
{
    using Kind = ScriptCommand::Kind;
    const auto& n = c.numbers;
    _driver.commandStarting();
    switch (c.kind) {
    case Kind::Wait: waitSeconds(n[0]); return "";
    case Kind::TouchDown: _events.dispatchTouchBegan(kTouchId, {n[0], n[1]}); return "";
    case Kind::TouchMove: _events.dispatchTouchMoved(kTouchId, {n[0], n[1]}); return "";
    case Kind::TouchUp: _events.dispatchTouchEnded(kTouchId, {n[0], n[1]}); return "";
    case Kind::Tap:
        _events.dispatchTouchBegan(kTouchId, {n[0], n[1]});
        // The press gets a frame of its own, so the game runs once with the finger down.
        _driver.advanceFrame();
        _events.dispatchTouchEnded(kTouchId, {n[0], n[1]});
        _driver.advanceFrame();
        return "";
    case Kind::Drag: drag(n[0], n[1], n[2], n[3], n[4]); return "";
    case Kind::Key: {
        const eng::KeyCode key = c.text == "back" ? eng::KeyCode::BACK : eng::keyCodeForChar(c.text[0]);
        _events.dispatchKeyPressed(key);
        _events.dispatchKeyReleased(key);
        _driver.advanceFrame();
        return "";
    }
    case Kind::Screenshot: return _driver.saveScreenshot(c.text) ? "" : "could not write the screenshot " + c.text;
    case Kind::Host: {
        std::string error;
        return HostScriptCommand::run(c.text, error) ? "" : "host: " + error;
    }
    case Kind::Dump: {
        const eng::Director* director = eng::Director::getInstance();
        return writeSceneDump(director->getRunningScene(), director->getOverlayNode(), c.text)
                   ? ""
                   : "could not write " + c.text;
    }
    }
    return "";
}
