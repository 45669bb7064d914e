/*
 * Runs small scripts through the real parser, runner and event dispatcher, with a fake driver in
 * place of the frame loop. Listeners on the scene write each touch and key into log, and the
 * driver counts frames and screenshot paths. A test calls play() and then compares its returned
 * error, the log and the driver's records.
 */
#include "app/ScriptRunner.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/events/EventDispatcher.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
// Advances the Director by hand and remembers what was asked of it.
class FakeDriver : public FrameDriver {
public:
    void advanceFrame() override
    {
        ++frames;
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    bool saveScreenshot(const std::string& path) override
    {
        // Recorded before the verdict, so a refused path still shows up in shots.
        shots.push_back(path);
        return path != "bad.png";
    }
    float frameSeconds() const override { return 1.0f / 60; }
    bool isEnding() const override { return Director::getInstance()->isEnding(); }
    int frames = 0;
    std::vector<std::string> shots;
};
} // namespace

class ScriptRunnerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base comes first: the listeners below need its director and scene.
        EngineFixture::SetUp();
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            note("began", t);
            // Claims the touch; without true the listener would get no moved or ended events for
            // it.
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        touch->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode k, Event*) { log.push_back(k == KeyCode::BACK ? "back" : "key"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    }
    void note(const char* what, Touch* t)
    {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(t->getLocation().y)));
    }
    std::string play(const std::string& source)
    {
        const ParsedScript s = parseScript(source);
        // Parsing is checked here, so the returned text is the runner's own error, empty on
        // success.
        EXPECT_EQ(s.error, "");
        ScriptRunner runner(driver, *director()->getEventDispatcher());
        return runner.run(s.commands);
    }
    FakeDriver driver;
    std::vector<std::string> log;
};

TEST_F(ScriptRunnerTest, TapAndDragReachTheListenersAsOneFinger)
{
    // A drag of 0.05 seconds is 3 frames of 1/60, so it moves by (10, 20) each time and ends on
    // the target.
    EXPECT_EQ(play("tap 100 200\ndrag 0 0 30 60 0.05\nkey back\n"), "");
    EXPECT_EQ(log, (std::vector<std::string>{"began 100,200", "ended 100,200", "began 0,0", "moved 10,20",
                                             "moved 20,40", "moved 30,60", "ended 30,60", "back"}));
}

TEST_F(ScriptRunnerTest, WaitAdvancesWholeFramesOfTheFrameInterval)
{
    EXPECT_EQ(play("wait 0.5\n"), "");
    // 0.5 seconds at 1/60 per frame.
    EXPECT_EQ(driver.frames, 30);
}

TEST_F(ScriptRunnerTest, AFailedScreenshotStopsTheRunNamingTheLine)
{
    EXPECT_EQ(play("screenshot a.png\n\nscreenshot bad.png\ntap 1 1\n"),
              "line 3: could not write the screenshot bad.png");
    EXPECT_EQ(driver.shots, (std::vector<std::string>{"a.png", "bad.png"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(ScriptRunnerTest, TheRunStopsWhenTheGameEnds)
{
    // Ended before the script starts: no frame is advanced, and stopping this way is not reported
    // as an error.
    director()->end();
    EXPECT_EQ(play("wait 1\ntap 1 1\n"), "");
    EXPECT_EQ(driver.frames, 0);
}
