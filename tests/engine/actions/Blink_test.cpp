#include "engine/actions/Blink.h"
#include "ActionTest.h"

using namespace eng;

namespace {
class BlinkTest : public ActionTest {};
} // namespace

TEST_F(BlinkTest, EachBlinkHidesThenShows)
{
    target->runAction(Blink::create(1, 2));
    // Frames of 0.125 s: each half blink is two frames.
    const bool expected[] = {false, true, true, false, false, true, true};
    for (size_t i = 0; i < std::size(expected); ++i) {
        step(1, 0.125f);
        EXPECT_EQ(target->isVisible(), expected[i]) << "after frame " << i + 1;
    }
}

TEST_F(BlinkTest, EndingOrStoppingRestoresTheVisibilityFromTheStart)
{
    for (bool visible : {true, false}) {
        target->setVisible(visible);
        RefPtr<Action> finished = Blink::create(0.5f, 3);
        runToEnd(finished);
        EXPECT_EQ(target->isVisible(), visible) << "finished";

        target->runAction(Blink::create(1, 1));
        step(1, visible ? 0.2f : 0.7f); // hidden resp. shown at this point, the opposite of the start
        ASSERT_NE(target->isVisible(), visible);
        target->stopAllActions();
        EXPECT_EQ(target->isVisible(), visible) << "stopped";
    }
}
