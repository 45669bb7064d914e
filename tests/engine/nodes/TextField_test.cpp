/*
 * Exercises text entry from the touch or call that gives a field the focus, through typed text and
 * keys, to the events it reports. One `TextInput` instance is shared by the fields and passes text
 * and editing keys to whichever holds the focus. Taps go through the director's dispatcher, so the
 * field must be in the running scene to see them. The callback records events in order, and
 * several tests depend on that order.
 */
#include "engine/nodes/TextField.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "engine/events/TextInput.h"
#include "engine/nodes/Scene.h"

using namespace eng;
using Key = TextInput::EditKey;

namespace {

constexpr int kBackspace = 8, kReturn = 13, kEscape = 27, kDigit1 = '1';

// A 200 x 50 field centred at (300, 600).
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        field = TextField::create("target", "", 30, Size(200, 50));
        field->setPosition(300, 600);
        field->setCallback([this](TextField*, TextField::Event e) { events.push_back(e); });
        scene->addChild(field);
    }
    void TearDown() override
    {
        // The field and scene go before the `TextInput` instance, which a field may still be
        // attached to when a test ends.
        field = nullptr;
        scene = nullptr;
        Director::destroyInstance();
        TextInput::destroyInstance();
    }

    static void tap(Vec2 p)
    {
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBegan(0, p);
        d->dispatchTouchEnded(0, p);
    }
    static TextInput* input() { return TextInput::getInstance(); }
    // Sends a key down and up and returns whether the input took it. Down and up must agree, or
    // the app would see a release for a press it never got.
    static bool press(int key, Key edit)
    {
        const bool taken = input()->handleKeyDown(key, edit);
        EXPECT_EQ(input()->handleKeyUp(key), taken) << "a taken press hides its release";
        return taken;
    }

    RefPtr<Scene> scene;
    RefPtr<TextField> field;
    std::vector<TextField::Event> events;
};

} // namespace

TEST_F(TextFieldTest, TakesDigitsOnlyUnlessToldOtherwise)
{
    struct Case {
        bool digitsOnly;
        const char* typed;
        const char* kept;
    };
    // Digits-only drops signs, spaces, letters and bytes outside ASCII; free text keeps 漢 but
    // still loses control characters. Some literals are split because a hex escape would otherwise
    // swallow the following `7` or `b` as another hex digit.
    const Case cases[] = {
        {true, "12a3", "123"},
        {true, "-5 ", "5"},
        {true,
         "\xd9\xa3"
         "7",
         "7"},
        {true, "\t\n", ""},
        {false, "ab 漢", "ab 漢"},
        {false,
         "a\x01"
         "b",
         "ab"},
    };
    field->attachWithIME();
    for (const Case& c : cases) {
        // Text is inserted after what is already there, so each case starts empty. The focus is
        // kept throughout.
        field->setString("");
        field->setDigitsOnly(c.digitsOnly);
        input()->insertText(c.typed);
        EXPECT_EQ(field->getString(), c.kept) << c.typed;
    }
}

TEST_F(TextFieldTest, MaxLengthAndBackspace)
{
    field->setMaxLength(3);
    field->attachWithIME();
    // Text that is too long is cut to what fits instead of being refused as a whole.
    input()->insertText("12345");
    EXPECT_EQ(field->getString(), "123");
    EXPECT_TRUE(press(kBackspace, Key::Backspace));
    EXPECT_EQ(field->getString(), "12");
    input()->insertText("9");
    EXPECT_EQ(field->getString(), "129");
    // Lowering the limit also trims text already entered, from its end: 129 becomes 12.
    field->setMaxLength(2);
    EXPECT_EQ(field->getString(), "12");

    // Backspace on an empty field stays harmless and still belongs to the field.
    field->setString("");
    EXPECT_TRUE(press(kBackspace, Key::Backspace));
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, KeysReachTheAppOnlyWithoutFocus)
{
    EXPECT_FALSE(press(kBackspace, Key::Backspace)) << "unfocused: Backspace is the back key";
    EXPECT_FALSE(press(kDigit1, Key::None));
    field->attachWithIME();
    EXPECT_TRUE(press(kDigit1, Key::None)) << "focused: a shortcut key must not fire while typing";
    input()->insertText("1");
    EXPECT_EQ(field->getString(), "1");

    // Escape lets go; its release must not reach the app as a back key either.
    EXPECT_TRUE(input()->handleKeyDown(kEscape, Key::Escape));
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(input()->handleKeyUp(kEscape));
    input()->insertText("2");
    EXPECT_EQ(field->getString(), "1");
}

TEST_F(TextFieldTest, TapFocusesReturnConfirmsTapElsewhereUnfocuses)
{
    // The field covers x 200 to 400 and y 575 to 625. This tap and the one at (250, 590) fall
    // inside it, off centre; (100, 100) is outside.
    tap(Vec2(360, 610));
    ASSERT_TRUE(field->isFocused());
    input()->insertText("42");
    EXPECT_TRUE(press(kReturn, Key::Return));
    EXPECT_FALSE(field->isFocused());
    // Inserting "42" in one call gives one Changed event, and Confirmed comes before the loss of
    // focus it causes.
    const std::vector<TextField::Event> expected = {TextField::Event::Focused, TextField::Event::Changed,
                                                    TextField::Event::Confirmed, TextField::Event::Unfocused};
    EXPECT_EQ(events, expected);

    tap(Vec2(250, 590));
    ASSERT_TRUE(field->isFocused());
    tap(Vec2(100, 100));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->getString(), "42");
}

TEST_F(TextFieldTest, OneFocusAtATimeAndNoneLeftByARemovedField)
{
    auto other = TextField::create("", "", 30, Size(50, 50));
    other->setPosition(100, 100);
    scene->addChild(other);
    field->attachWithIME();
    // The tap hits only the second field, and the first is told that it lost the focus.
    tap(Vec2(100, 100));
    EXPECT_TRUE(other->isFocused());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events.back(), TextField::Event::Unfocused);

    other->removeFromParent();
    EXPECT_FALSE(input()->hasFocus());
    field->attachWithIME();
    // Dropping the fixture's count first leaves the scene as the owner, so removing the children
    // lets go of a field that is still focused.
    field = nullptr;
    scene->removeAllChildren();
    EXPECT_FALSE(input()->hasFocus());
    input()->insertText("1"); // nobody to receive it, nothing to crash
}

TEST_F(TextFieldTest, ShowsPlaceholderWhenEmptyAndTellsThePlatformAboutFocus)
{
    std::vector<bool> platform;
    input()->setFocusChangedHandler([&platform](bool on) { platform.push_back(on); });
    EXPECT_EQ(field->getLabel()->getString(), "target");
    // Text set by code passes through the same digits-only filter as typed text, but raises no
    // event.
    field->setString("7x7");
    EXPECT_EQ(field->getLabel()->getString(), "77");
    EXPECT_TRUE(events.empty()) << "setting the text is not an edit";
    field->attachWithIME();
    field->detachWithIME();
    // One call for gaining and one for losing the focus, with no repeats.
    EXPECT_EQ(platform, (std::vector<bool>{true, false}));
    EXPECT_EQ(field->getContentSize(), Size(200, 50));
}
