/*
 * Drives ButtonRouter with touch points and checks which button it presses, how that button looks
 * and what ends up in the log. Firing a button appends its name to log, so the log shows both who
 * fired and how often. A parameter table covers the ranking of two overlapping buttons; the other
 * tests follow a press through began, moved, ended and cancel. The router holds a single pressed
 * button, which stays in the running when a further touch begins.
 */
#include "ui/ButtonRouter.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "ui/ButtonTestUtil.h"

namespace {

using TieBreak = ButtonRouter::TieBreak;

class ButtonRouterTest : public ::testing::Test {
protected:
    // The director goes before the fixture's members do, so root and its buttons are released
    // after it.
    void TearDown() override { eng::Director::destroyInstance(); }

    eng::RefPtr<eng::Node> root = eng::Node::create();
    std::vector<std::string> log;
};

// Two overlapping buttons "A" and "B" under their own parents; the touch lands on both.
struct TieCase {
    const char* name;
    TieBreak rule;
    // Compared first, as a whole number; the parent and local orders matter when these are equal.
    float globalA;
    int parentZA, localA;
    float globalB;
    int parentZB, localB;
    // sameParent puts B under A's parent and leaves parentZB unused; aFirst sets the order of the
    // addButton calls, which decides ties.
    bool sameParent, aFirst;
    const char* winner;
};

class ButtonRouterTieTest : public ButtonRouterTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(ButtonRouterTieTest, PressesTheWinner)
{
    const TieCase c = GetParam();
    eng::Node* parentA = addTestNode(root, c.parentZA);
    eng::Node* parentB = c.sameParent ? parentA : addTestNode(root, c.parentZB);
    // A covers 0 to 100 and B 50 to 150 on both axes, so (75, 75) lies in both.
    Button* a = addTestButton(parentA, "A", {0, 0, 100, 100}, c.localA, log);
    Button* b = addTestButton(parentB, "B", {50, 50, 100, 100}, c.localB, log);
    a->setGlobalZOrder(c.globalA);
    b->setGlobalZOrder(c.globalB);
    ButtonRouter router(c.rule);
    router.addButton(c.aFirst ? a : b);
    router.addButton(c.aFirst ? b : a);

    ASSERT_TRUE(router.touchBegan({75, 75}));
    ASSERT_NE(router.getPressedButton(), nullptr);
    EXPECT_EQ(router.getPressedButton()->getName(), c.winner);
    router.touchEnded({75, 75});
    EXPECT_EQ(log, std::vector<std::string>{c.winner});
}

constexpr TieBreak OWN = TieBreak::OwnParents;
constexpr TieBreak POPUP = TieBreak::PopupContainer;

// Under OwnParents one step of the parent's order weighs as much as 10000 local steps: parent 1
// with local 0 scores 10000, which beats 9999, ties with 10000 and loses to 10001. A tie keeps the
// button added first. Global orders 1.9 and 1.2 both truncate to 1, so there the local orders 1
// and 2 decide. Under PopupContainer a candidate whose parent is at 100 is compared by local order
// alone, so a later button with local 1 beats it; under OwnParents 1000000 against 1 keeps the
// catcher.
INSTANTIATE_TEST_SUITE_P(
    Orders, ButtonRouterTieTest,
    ::testing::Values(TieCase{"HigherLocalAddedFirst", OWN, 0, 0, 2, 0, 0, 1, true, true, "A"},
                      TieCase{"HigherLocalAddedLast", OWN, 0, 0, 1, 0, 0, 2, true, true, "B"},
                      TieCase{"EqualOrdersKeepFirstAdded", OWN, 0, 0, 1, 0, 0, 1, true, false, "B"},
                      TieCase{"HigherParentBeatsLocalUpTo9999", OWN, 0, 1, 0, 0, 0, 9999, false, false, "A"},
                      TieCase{"LocalGap10000TiesAndKeepsFirst", OWN, 0, 1, 0, 0, 0, 10000, false, true, "A"},
                      TieCase{"LocalGap10001Wins", OWN, 0, 1, 0, 0, 0, 10001, false, true, "B"},
                      TieCase{"GlobalZBeatsEveryLocalOrder", OWN, 0, 5, 50, 1, 0, 0, false, true, "B"},
                      TieCase{"GlobalZIsTruncated", OWN, 1.9f, 0, 1, 1.2f, 0, 2, true, true, "B"},
                      TieCase{"LowerGlobalZNeverReplaces", OWN, 2, 0, 0, 1, 9, 9, false, true, "A"},
                      // Popups: a catcher whose parent sits at 100 outranks the popup's own buttons...
                      TieCase{"CatcherAt100TakesOverPopupButton", POPUP, 0, 0, 5, 0, 100, 0, false, true, "B"},
                      // ...and, once the candidate, is compared by local z-orders alone.
                      TieCase{"LaterButtonOverCatcherNeedsHigherLocal", POPUP, 0, 100, 0, 0, 0, 1, false, true, "B"},
                      TieCase{"LaterButtonOverCatcherEqualLocalLoses", POPUP, 0, 100, 0, 0, 0, 0, false, true, "A"},
                      TieCase{"ScreenRuleKeepsCatcherParentTerm", OWN, 0, 100, 0, 0, 0, 1, false, true, "A"},
                      TieCase{"PopupRuleElsewhereUsesParents", POPUP, 0, 1, 0, 0, 0, 9999, false, true, "A"}),
    [](const ::testing::TestParamInfo<TieCase>& tie) { return std::string(tie.param.name); });

TEST_F(ButtonRouterTest, SlidingOffAndBackOnStillFires)
{
    ButtonRouter router(OWN);
    auto click = eng::Node::create();
    click->setContentSize({10, 10});
    Button* button = addTestButton(root, "b", {0, 0, 10, 10}, 0, log);
    // Hands the present normal image back in, so the click image is the one thing that changes.
    button->setButton(button->getNormal(), click);
    router.addButton(button);

    ASSERT_TRUE(router.touchBegan({5, 5}));
    EXPECT_TRUE(click->isVisible());
    router.touchMoved({50, 50});
    EXPECT_FALSE(click->isVisible()) << "off the button it looks released";
    EXPECT_EQ(router.getPressedButton(), button) << "but the press is kept";
    router.touchMoved({6, 6});
    EXPECT_TRUE(click->isVisible());
    router.touchEnded({6, 6});
    EXPECT_FALSE(click->isVisible());
    EXPECT_EQ(log.size(), 1u);

    ASSERT_TRUE(router.touchBegan({5, 5}));
    router.touchMoved({50, 50});
    router.touchEnded({50, 50});
    EXPECT_EQ(log.size(), 1u) << "lifting off the button does not fire";
    EXPECT_EQ(router.getPressedButton(), nullptr);
}

TEST_F(ButtonRouterTest, TouchProcessingOutlivesTheLiftUntilAMiss)
{
    ButtonRouter router(OWN);
    router.addButton(addTestButton(root, "b", {0, 0, 10, 10}, 0, log));
    EXPECT_FALSE(router.isTouchProcessing());
    router.touchBegan({5, 5});
    router.touchEnded({5, 5});
    // The flag is not tied to a finger being down: the lift leaves it set, and the next touch that
    // misses clears it.
    EXPECT_TRUE(router.isTouchProcessing());
    EXPECT_FALSE(router.touchBegan({50, 50}));
    EXPECT_FALSE(router.isTouchProcessing());

    router.touchBegan({5, 5});
    // Cancelling also drops the press, so the lift below has nothing to fire and the log keeps the
    // one entry from the first tap.
    router.cancelTouch();
    EXPECT_FALSE(router.isTouchProcessing());
    router.touchEnded({5, 5});
    EXPECT_EQ(log.size(), 1u) << "a cancelled press does not fire";
}

TEST_F(ButtonRouterTest, SkipsHiddenButtonsAndHonoursTheList)
{
    ButtonRouter router(OWN);
    eng::Node* hiddenPanel = addTestNode(root, 0);
    hiddenPanel->setVisible(false);
    // Local order 5 would beat the other button at 0 if the hidden parent did not rule it out.
    router.addButton(addTestButton(hiddenPanel, "hidden", {0, 0, 10, 10}, 5, log));
    Button* twice = addTestButton(root, "twice", {0, 0, 10, 10}, 0, log);
    router.addButton(twice);
    router.addButton(twice);
    router.addButton(nullptr);
    router.removeButton(twice);
    // One listing of hidden and two of twice make 3, null adds nothing and one removal takes a
    // single listing away: 2.
    EXPECT_EQ(router.getButtons().size(), 2u) << "one listing remains";

    EXPECT_TRUE(router.touchBegan({5, 5}));
    EXPECT_EQ(router.getPressedButton(), twice);
    // The button is still pressed when its last listing goes; whether the lift then fires is left
    // unchecked.
    router.removeButton(twice);
    router.removeButton(twice); // not listed any more: ignored
    router.touchEnded({5, 5});
    EXPECT_FALSE(router.touchBegan({5, 5})) << "only the hidden button is left";
}

// A second finger competes with the button the first still holds; the first finger's lift acts on the winner.
TEST_F(ButtonRouterTest, SecondFingerCompetesWithTheHeldButton)
{
    ButtonRouter router(OWN);
    Button* low = addTestButton(root, "low", {0, 0, 10, 10}, 0, log);
    Button* high = addTestButton(root, "high", {100, 0, 10, 10}, 1, log);
    router.addButton(low);
    router.addButton(high);

    router.touchBegan({5, 5});
    // (105, 5) misses low, yet low takes part because it is still held; high wins with local order
    // 1 against 0.
    router.touchBegan({105, 5});
    EXPECT_EQ(router.getPressedButton(), high);
    EXPECT_EQ(low->getNormal()->getOpacity(), 255) << "the loser is shown released";
    router.touchEnded({105, 5});
    EXPECT_EQ(log, std::vector<std::string>{"high"});

    router.touchBegan({105, 5});
    // The same contest the other way round: the touch is on low, but its order 0 cannot displace
    // the held high at 1.
    router.touchBegan({5, 5});
    EXPECT_EQ(router.getPressedButton(), high) << "the held button outranks the new one";
}

} // namespace
