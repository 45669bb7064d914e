#pragma once
#include <string>
#include <vector>
#include "app/Script.h"

namespace eng {
class EventDispatcher;
}

// What the runner needs of the program: advance one frame, save the frame as a PNG.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void advanceFrame() = 0;
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual float frameSeconds() const = 0;
    // True once the game asked to end; the script stops there.
    virtual bool isEnding() const = 0;
    // A script line starts: time spent since the last frame was not the game's.
    virtual void commandStarting() {}
};

// ScriptRunner: plays a parsed script against the running game, frame by frame, as the one
// finger (touch id 0) and the keyboard. Returns "" or an error naming the line that failed.
class ScriptRunner {
public:
    ScriptRunner(FrameDriver& driver, eng::EventDispatcher& events) : _driver(driver), _events(events) {}
    std::string run(const std::vector<ScriptCommand>& commands);
    // One command; "" or what went wrong (without a line number).
    std::string runOne(const ScriptCommand& c);

private:
    void waitSeconds(float seconds);
    void drag(float x1, float y1, float x2, float y2, float seconds);

    FrameDriver& _driver;
    eng::EventDispatcher& _events;
};
