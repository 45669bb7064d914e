/*
 * Checks how a Button shows its normal and click images, what its hit rectangle is and when its
 * callback fires. The tests send no touches: they call setClick() and callback() directly, then
 * read the state of the nodes they handed in. They hold those nodes by RefPtr, so a node can still
 * be inspected after the button has let it go. Press opacity is a table of cases run through one
 * parametrised test; the other behaviours have a test each.
 */
#include "ui/Button.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "ui/ButtonTestUtil.h"

namespace {

class ButtonTest : public ::testing::Test {
protected:
    // Each test ends without a Director, so state that one test leaves in the singleton does not
    // reach the next.
    void TearDown() override { eng::Director::destroyInstance(); }

    static eng::RefPtr<eng::Node> sizedNode(float w, float h)
    {
        auto n = eng::Node::create();
        n->setContentSize({w, h});
        return n;
    }
};

TEST_F(ButtonTest, CreateNeedsANormalImage)
{
    // The cast names the node overload; the two lines after it cover the file name overloads with
    // an empty path.
    EXPECT_FALSE(Button::create(static_cast<eng::Node*>(nullptr), nullptr));
    EXPECT_FALSE(Button::create(std::string(), "click.png", nullptr));
    EXPECT_FALSE(Button::create(std::string(), nullptr));
    // A missing file still makes an (empty) image.
    auto fromMissingFile = Button::create("no/such/image.webp", nullptr);
    ASSERT_TRUE(fromMissingFile);
    ASSERT_NE(fromMissingFile->getNormal(), nullptr);
    EXPECT_EQ(fromMissingFile->getClick(), nullptr);
}

// One row of the opacity table: the opacity set before the button is made, and what a press and
// then a release must leave for this tag.
struct OpacityCase {
    int tag;
    uint8_t initial, released, pressed;
};

// Takes the Director clean-up from ButtonTest and the table row from WithParamInterface.
class ButtonOpacityTest : public ButtonTest, public ::testing::WithParamInterface<OpacityCase> {};

// Without a click image the tag of the normal image and of each direct child sets its look.
TEST_P(ButtonOpacityTest, PressAndReleaseFollowTheTag)
{
    const OpacityCase c = GetParam();
    auto normal = sizedNode(10, 10);
    auto child = eng::Node::create();
    auto grandchild = eng::Node::create();
    child->addChild(grandchild);
    normal->addChild(child);
    for (eng::Node* n : {normal.get(), child.get()}) {
        n->setTag(c.tag);
        n->setOpacity(c.initial);
    }
    // 33 occurs in no row of the table, so a press that reached this deep would show up.
    grandchild->setOpacity(33);
    auto button = Button::create(normal, nullptr);

    button->setClick(true);
    EXPECT_EQ(normal->getOpacity(), c.pressed);
    EXPECT_EQ(child->getOpacity(), c.pressed);
    button->setClick(false);
    EXPECT_EQ(normal->getOpacity(), c.released);
    EXPECT_EQ(child->getOpacity(), c.released);
    EXPECT_EQ(grandchild->getOpacity(), 33) << "only direct children follow the press";
}

// An untagged node goes to 130 and back to 255, whatever it started with, while 999 leaves the
// opacity alone. Other tags give the released opacity, with 0 while pressed. It is kept in eight
// bits, so tag 300 comes out as 300 - 256 = 44.
INSTANTIATE_TEST_SUITE_P(Tags, ButtonOpacityTest,
                         ::testing::Values(OpacityCase{eng::Node::kInvalidTag, 200, 255, 130},
                                           OpacityCase{999, 50, 50, 50}, OpacityCase{75, 255, 75, 0},
                                           OpacityCase{300, 255, 44, 0}, OpacityCase{0, 0, 0, 0}));

TEST_F(ButtonTest, ClickImageShowsOnlyWhilePressed)
{
    auto normal = sizedNode(10, 10);
    auto click = sizedNode(10, 10);
    auto button = Button::create(normal, click, nullptr);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(click->isVisible());
    button->setClick(true);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(click->isVisible());
    EXPECT_EQ(normal->getOpacity(), 255) << "with a click image opacity is left alone";
    button->setClick(false);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(click->isVisible());
}

TEST_F(ButtonTest, SwapButtonExchangesBothImagesOnly)
{
    // With no click image there is nothing to swap in, so the normal image must stay in place and
    // visible.
    auto normal = sizedNode(10, 10);
    auto lone = Button::create(normal, nullptr);
    lone->swapButton();
    EXPECT_EQ(lone->getNormal(), normal.get());
    EXPECT_TRUE(normal->isVisible());

    auto on = sizedNode(10, 10), off = sizedNode(10, 10);
    auto toggle = Button::create(on, off, nullptr);
    // Visibility has to move along with the roles: the former click image was hidden and must now
    // show.
    toggle->swapButton();
    EXPECT_EQ(toggle->getNormal(), off.get());
    EXPECT_EQ(toggle->getClick(), on.get());
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(on->isVisible());
}

TEST_F(ButtonTest, SetButtonReplacesTheImages)
{
    auto first = sizedNode(10, 10), firstClick = sizedNode(10, 10);
    auto button = Button::create(first, firstClick, nullptr);
    auto second = sizedNode(20, 20), secondClick = sizedNode(20, 20);
    button->setButton(second, secondClick);
    // The local references keep the replaced images alive, so their missing parent can be checked.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(firstClick->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), button.get());
    EXPECT_FALSE(secondClick->isVisible()) << "a new click image starts hidden";
    EXPECT_EQ(button->getChildrenCount(), 2u);

    // The current normal image is passed in again. The button must still hold it afterwards,
    // though replacing images detaches the old ones; the child count falls to 1 because the click
    // image goes.
    button->setButton(second.get(), nullptr);
    EXPECT_EQ(button->getNormal(), second.get());
    EXPECT_EQ(button->getClick(), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 1u);
}

TEST_F(ButtonTest, RectIsTheNormalImageInWorldSpace)
{
    auto parent = eng::Node::create();
    parent->setPosition(10, 10);
    auto normal = sizedNode(50, 20);
    normal->setAnchorPoint({0.5f, 0.5f});
    auto button = Button::create(normal, nullptr);
    button->setPosition(100, 200);
    button->setScale(2);
    parent->addChild(button);
    // The button's origin lands at (10 + 100, 10 + 200) = (110, 210). Scale 2 makes the 50 x 20
    // image 100 x 40, and its centred anchor moves the corner back by half of that: (110 - 50, 210
    // - 20) = (60, 190).
    EXPECT_EQ(button->getRect(), eng::Rect(60, 190, 100, 40));
}

TEST_F(ButtonTest, FiresOnlyWhenEveryAncestorIsVisible)
{
    auto root = eng::Node::create();
    auto panel = addTestNode(root, 0);
    std::vector<std::string> log;
    Button* button = addTestButton(panel, "b", {0, 0, 10, 10}, 0, log);

    button->callback();
    EXPECT_EQ(log.size(), 1u);
    root->setVisible(false);
    // The button's own flag is still set here; isVisible() answers for the whole chain of
    // ancestors.
    EXPECT_FALSE(button->isVisible());
    button->callback();
    EXPECT_EQ(log.size(), 1u);
    // With the root shown again, only the button's own flag can stop the next call.
    root->setVisible(true);
    button->setVisible(false);
    button->callback();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ButtonTest, CallbackMayReplaceItselfWhileRunning)
{
    int first = 0, second = 0;
    auto button = Button::create(sizedNode(10, 10), nullptr);
    // The first callback touches its captures after setCallback() has replaced it. The button must
    // therefore keep the running function alive until it returns, or the increment would go
    // through a destroyed closure.
    button->setCallback([&first, &second](Button* b) {
        b->setCallback([&second](Button*) { ++second; });
        ++first; // the running callback has just been replaced
    });
    button->callback();
    button->callback();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

} // namespace
