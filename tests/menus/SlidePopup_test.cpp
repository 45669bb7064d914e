/*
 * Runs the same checks on the left and the right side panel, with a table supplying each panel's
 * positions, touch points and direction. The tests follow a panel from opening through the slide
 * in to the ways of closing it, and count frames to look at it halfway and at the end. Tests of
 * the slide in call open(), which leaves the panel at its start, while the others use openEach(),
 * which waits until it rests. Panels still open are removed at the end of a round so that the next
 * starts alone.
 */
#include "menus/SlidePopup.h"
#include <gtest/gtest.h>
#include <functional>
#include "menus/GooglePopup.h"
#include "menus/SettingPopup.h"
#include "menus/SlidePanelFixture.h"

// The slide, close and swipe rules both side panels share, run on each of them.
namespace {

// What differs between the panels; a test that reads its numbers from here needs no branch for the
// side.
struct PanelCase {
    const char* name;
    std::function<eng::RefPtr<SlidePopup>()> create;
    // Positions of the panel node itself. The left panel moves from -360 to 0; the right one is
    // drawn leftwards from its origin, so it moves from 1080 to 720.
    eng::Vec2 hidden, shown;
    // A point on the panel's own background (no button there) once shown.
    eng::Vec2 background;
    // A point on the panel's background early in the slide in.
    eng::Vec2 nearEdge;
    // A point on the dimmed area beside the shown panel.
    eng::Vec2 onDimmer;
    // +1: the panel's edge is to the right.
    float towardsEdge;
};

// The background points lie at y 1200, higher than the buttons, so a touch there meets nothing but
// the panel.
const PanelCase kPanels[] = {
    {"game service",
     [] { return eng::RefPtr<SlidePopup>(GooglePopup::create()); },
     {-360, 0},
     {0, 0},
     {300, 1200},
     {50, 1200},
     {600, 640},
     -1},
    {"settings",
     [] { return eng::RefPtr<SlidePopup>(SettingPopup::create()); },
     {1080, 0},
     {720, 0},
     {420, 1200},
     {670, 1200},
     {120, 640},
     +1},
};

class SlidePopupTest : public SlidePanelFixture {
protected:
    SlidePopup* openEach(const PanelCase& c) { return openSettled(c.create()); }
};

TEST_F(SlidePopupTest, SlidesInOverTwoTenthsOfASecondWithTheDimmerFading)
{
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        SlidePopup* panel = open(c.create());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPanelWidth(), 360);
        EXPECT_EQ(panel->getPanel()->getPosition(), c.hidden);
        EXPECT_EQ(panel->getDimmer()->getNormal()->getOpacity(), 0);
        EXPECT_TRUE(panel->isSliding());

        // Twelve frames make up the 0.2 seconds, so six are half: the settings panel is then near
        // 900, between 1080 and 720, and the dimmer near half its full opacity.
        step(6);
        const eng::Vec2 half = (c.hidden + c.shown) * 0.5f;
        EXPECT_NEAR(panel->getPanel()->getPositionX(), half.x, 1);
        EXPECT_NEAR(panel->getDimmer()->getNormal()->getOpacity(), 102, 2);
        EXPECT_TRUE(panel->isSliding());

        // Thirteen frames in all, one more than the slide needs, so a rounding error in the summed
        // time cannot leave it unfinished.
        step(7);
        EXPECT_EQ(panel->getPanel()->getPosition(), c.shown);
        EXPECT_EQ(panel->getDimmer()->getNormal()->getOpacity(), SlidePopup::kDimOpacity);
        EXPECT_FALSE(panel->isSliding());
        panel->removeFromParent();
    }
}

TEST_F(SlidePopupTest, TabDimmerAndBackKeySlideOutThenRemoveOnce)
{
    // Three ways to close; tag 1 is the tab on both panels.
    const std::function<void(SlidePopup*, const PanelCase&)> closers[] = {
        [this](SlidePopup* p, const PanelCase&) { tap(p, 1); },
        [](SlidePopup*, const PanelCase& c) { tapAt(c.onDimmer); },
        [](SlidePopup*, const PanelCase&) { pressBack(); },
    };
    for (const PanelCase& c : kPanels) {
        for (const auto& closeIt : closers) {
            SCOPED_TRACE(c.name);
            SlidePopup* panel = openEach(c);
            // Holds a reference of its own, because the panel is removed at the end of the slide
            // and is still examined after that.
            const eng::RefPtr<SlidePopup> keep(panel);
            closeIt(panel, c);
            tap(panel, 1); // a second press while sliding out does nothing more
            // Both presses play the back sound, including the one that has no other effect.
            EXPECT_EQ(countSound(SOUND_BACK), 2);
            // Removal waits for the slide out to end, so right after the press the panel is still
            // there.
            EXPECT_TRUE(isOpen(panel));
            step(6);
            EXPECT_NEAR(panel->getPanel()->getPositionX(), ((c.hidden + c.shown) * 0.5f).x, 1);
            EXPECT_NEAR(panel->getDimmer()->getNormal()->getOpacity(), 102, 2);
            step(7);
            EXPECT_FALSE(isOpen(panel));
            EXPECT_EQ(panel->getPanel()->getPosition(), c.hidden);
            EXPECT_TRUE(screen->getPopupContainer()->getChildren().empty());
        }
    }
}

TEST_F(SlidePopupTest, CloseWhileSlidingInKeepsThePanelOpen)
{
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        SlidePopup* panel = open(c.create());
        step(2);
        pressBack();
        EXPECT_EQ(countSound(SOUND_BACK), 1) << "the sound still plays";
        // A full second is much longer than the slide, so a close that had only been put off would
        // show up here.
        step(60);
        EXPECT_TRUE(isOpen(panel));
        EXPECT_EQ(panel->getPanel()->getPosition(), c.shown);
        panel->removeFromParent();
        clearRecords();
    }
}

TEST_F(SlidePopupTest, ATapOnThePanelBackgroundKeepsItOpen)
{
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        SlidePopup* panel = openEach(c);
        tapAt(c.background);
        step(kSlideFrames);
        EXPECT_TRUE(isOpen(panel));
        // No back sound means that the tap did not get through to the dimmer behind the panel,
        // which would have closed it.
        EXPECT_TRUE(sounds.empty());
        EXPECT_TRUE(host.requests.empty());
        panel->removeFromParent();
    }
}

TEST_F(SlidePopupTest, ASwipeOfMoreThanAHundredTowardsTheEdgeCloses)
{
    struct Swipe {
        float distance;
        bool towardsEdge;
        bool closes;
    };
    // The limit itself does not close: 100 stays open and 101 closes. A longer swipe of 150 away
    // from the edge does nothing.
    const Swipe swipes[] = {{100, true, false}, {101, true, true}, {150, false, false}};
    for (const PanelCase& c : kPanels) {
        for (const Swipe& s : swipes) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(s.distance));
            SlidePopup* panel = openEach(c);
            const eng::RefPtr<SlidePopup> keep(panel);
            // The direction is turned into a sign: a closing swipe of 101 is -101 on the left
            // panel, from x 300 to 199, and +101 on the right one.
            const float dx = (s.towardsEdge ? c.towardsEdge : -c.towardsEdge) * s.distance;
            swipe(c.background, c.background + eng::Vec2(dx, 0));
            step(kSlideFrames);
            EXPECT_EQ(isOpen(panel), !s.closes);
            EXPECT_EQ(countSound(SOUND_BACK), s.closes ? 1 : 0);
            // A panel that closed has already been taken off the screen by its own slide out.
            if (isOpen(panel)) panel->removeFromParent();
        }
    }
}

TEST_F(SlidePopupTest, ASwipeIsIgnoredFromAButtonOrWhileSliding)
{
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        SlidePopup* panel = openEach(c);
        Button* stateButton = panel->getStateButton();
        ASSERT_NE(stateButton, nullptr);
        const eng::Vec2 onButton = centreOf(stateButton);
        // 200 is twice the closing distance, so the starting point on a button is what prevents
        // the close.
        swipe(onButton, onButton + eng::Vec2(c.towardsEdge * 200, 0));
        step(kSlideFrames);
        EXPECT_TRUE(isOpen(panel)) << "a press held on a button does not swipe";
        EXPECT_TRUE(host.requests.empty()) << "released away from the button";
        panel->removeFromParent();

        panel = open(c.create());
        // After a quarter of the slide the left panel reaches to about x 90 and the right one
        // begins at about 630, so nearEdge at 50 or 670 is already on the panel.
        step(3);
        swipe(c.nearEdge, c.nearEdge + eng::Vec2(c.towardsEdge * 200, 0));
        // Long enough for the slide in to finish and for a delayed close to become visible.
        step(30);
        EXPECT_TRUE(isOpen(panel)) << "no swipe while sliding in";
        EXPECT_EQ(countSound(SOUND_BACK), 0) << "not even as a close";
        panel->removeFromParent();
        clearRecords();
    }
}

} // namespace
