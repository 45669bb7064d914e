/*
 * Feeds hand-made SDL events to the pump and checks what comes out on the engine side: touches,
 * keys, typed text, lifecycle callbacks and quit requests. Events go straight into `handleEvent`,
 * so no real input device is involved. Listeners on the director's dispatcher turn each touch and
 * key into a short line in `log`, and tests compare the whole log, which catches extra events as
 * well as missing ones.
 */
#include "engine/platform/EventPump.h"
#include <gtest/gtest.h>
#include <SDL.h>
#include <string>
#include <vector>
#include "engine/events/EventListener.h"
#include "engine/events/TextInput.h"
#include "engine/platform/Window.h"
#include "support/EngineFixture.h"

namespace {

// Coordinates are in window units with y pointing down, as SDL reports them. Fields not set here
// stay zero.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A non-zero `repeat` marks a key-down that SDL generates while the key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

} // namespace

// A half-size offscreen window, so touches are also scaled by two.
class EventPumpTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        window = eng::Window::open({"test", 360, 640, true});
        ASSERT_TRUE(window);
        // The pump is given the director and window by reference, so both have to outlive it;
        // `TearDown` releases them in the reverse order.
        pump = std::make_unique<eng::EventPump>(*director(), *window);

        auto touches = eng::EventListenerTouchOneByOne::create();
        // Records the touch and then returns true through the comma operator, claiming the touch
        // so that its later moves and end are delivered here too.
        touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return note("began", t), true; };
        touches->onTouchMoved = [this](eng::Touch* t, eng::Event*) { note("moved", t); };
        touches->onTouchEnded = [this](eng::Touch* t, eng::Event*) { note("ended", t); };
        touches->onTouchCancelled = [this](eng::Touch* t, eng::Event*) { note("cancelled", t); };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
        auto keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::KeyCode k, eng::Event*) { log.push_back("down " + name(k)); };
        keys->onKeyReleased = [this](eng::KeyCode k, eng::Event*) { log.push_back("up " + name(k)); };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    void TearDown() override
    {
        pump.reset();
        window.reset();
        EngineFixture::TearDown();
    }
    // Writes, for example, "began 0 180,320": the phase, the touch id and the location cut to
    // whole units.
    void note(const char* what, const eng::Touch* t)
    {
        log.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                      std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(t->getLocation().y)));
    }
    // Keys with no character are logged as "other", so an unexpected one would still show up in
    // the comparison.
    static std::string name(eng::KeyCode k)
    {
        if (k == eng::KeyCode::BACK) return "back";
        const char c = eng::charForKeyCode(k);
        return c ? std::string(1, c) : "other";
    }
    void feed(std::initializer_list<SDL_Event> events)
    {
        for (const SDL_Event& e : events) pump->handleEvent(e);
    }

    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::EventPump> pump;
    std::vector<std::string> log;
};

TEST_F(EventPumpTest, LeftButtonIsTouchZeroInDesignUnits)
{
    // The window is 360 x 640 and the design area 720 x 1280 with y up. A press at (90, 480)
    // becomes (90 * 2, (640 - 480) * 2) = (180, 320), and the release at (360, 0) becomes the
    // top-right corner (720, 1280).
    feed({mouseMotion(10, 10), // no button held: no touch
          mouseButton(SDL_MOUSEBUTTONDOWN, 90, 480), mouseMotion(180, 320),
          mouseButton(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_BUTTON_RIGHT), // other buttons are no finger
          mouseButton(SDL_MOUSEBUTTONUP, 360, 0), mouseMotion(20, 20),
          mouseButton(SDL_MOUSEBUTTONUP, 20, 20)}); // a release without a press
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 180,320", "moved 0 360,640", "ended 0 720,1280"}));
}

TEST_F(EventPumpTest, KeysArePressedAndReleasedOncePerPress)
{
    // Escape arrives as the back key, and its repeated key-down adds no second press. F5 leaves no
    // entry at all, not even "other".
    feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
          key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYDOWN, SDLK_F5), key(SDL_KEYUP, SDLK_q)});
    EXPECT_EQ(log, (std::vector<std::string>{"down back", "up back", "down q", "up q"}));
}

TEST_F(EventPumpTest, MinimiseStopsTheDirectorOnceAndRestoreStartsIt)
{
    int background = 0, foreground = 0;
    pump->setLifecycleCallbacks([&] { ++background; }, [&] { ++foreground; });
    // Minimising can bring a hidden event as well. The pair counts as one move to the background,
    // so the callback runs once.
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 90, 480), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_HIDDEN)});
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(background, 1);
    // The finger held when the window went away is cancelled, and its release later is ignored.
    feed({mouseButton(SDL_MOUSEBUTTONUP, 90, 480)});
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 180,320", "cancelled 0 180,320"}));

    // Restored and shown are paired in the same way and give a single foreground call.
    feed({windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_SHOWN)});
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(foreground, 1);
}

TEST_F(EventPumpTest, CloseAndQuitAskToQuitAndTextIsForwarded)
{
    // A field with the focus gets typed text and Backspace; the back key is not dispatched then.
    struct Field final : eng::TextInputDelegate {
        virtual ~Field() = default;
        std::string text;
        void insertText(const std::string& utf8) override { text += utf8; }
        void deleteBackward() override
        {
            // Removing one byte is enough because the test types only ASCII. The check matters, as
            // `pop_back` on an empty string is undefined.
            if (!text.empty()) text.pop_back();
        }
        void confirmInput() override {}
        void didLoseFocus() override {}
    } field;
    int backs = 0;
    auto keys = eng::EventListenerKeyboard::create();
    // Counts releases only, so one full press and release of the back key adds one.
    keys->onKeyReleased = [&](eng::KeyCode k, eng::Event*) { backs += k == eng::KeyCode::BACK; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    eng::TextInput::getInstance()->attach(&field);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the size of that array.
    SDL_strlcpy(text.text.text, "12", sizeof(text.text.text));
    // "12" arrives, then Backspace takes off the 2. The field uses up the key, so no back key is
    // dispatched.
    feed({text, key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE)});
    EXPECT_EQ(field.text, "1");
    EXPECT_EQ(backs, 0);
    // `field` lives on the stack and was attached by address, so it is detached before it goes out
    // of scope. The same events then leave its text alone, and Backspace counts as the back key.
    eng::TextInput::getInstance()->detach(&field);
    feed({text, key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE)});
    EXPECT_EQ(field.text, "1");
    EXPECT_EQ(backs, 1);
    eng::TextInput::destroyInstance();
    EXPECT_FALSE(pump->isQuitRequested());

    // Closing the window and quitting the application are separate SDL events, and either one must
    // ask to quit. The second is built by a lambda called on the spot.
    for (const SDL_Event& e : {windowEvent(SDL_WINDOWEVENT_CLOSE), [] {
                                   SDL_Event q{};
                                   q.type = SDL_QUIT;
                                   return q;
                               }()}) {
        // A new pump for each event keeps the first request from satisfying the check for the
        // second.
        eng::EventPump fresh(*director(), *window);
        fresh.handleEvent(e);
        EXPECT_TRUE(fresh.isQuitRequested());
        // A false result tells the calling loop to stop.
        EXPECT_FALSE(fresh.pumpEvents());
    }
}
