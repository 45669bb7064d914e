/*
 * Runs opacity actions on one node and checks the exact value they finish on. Each table row sets
 * its own start, so a row does not depend on where the last one stopped.
 */
#include "engine/actions/FadeTo.h"
#include "ActionTest.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"

using namespace eng;

namespace {
class FadeTest : public ActionTest {};
} // namespace

TEST_F(FadeTest, EndOnTheirOpacityFromAnyStart)
{
    struct Case {
        const char* name;
        RefPtr<Action> action;
        uint8_t start, end;
    };
    const Case cases[] = {
        {"FadeTo", FadeTo::create(0.5f, 77), 200, 77},
        {"FadeIn", FadeIn::create(0.5f), 0, 255},
        {"FadeIn from half", FadeIn::create(0.5f), 128, 255},
        {"FadeOut", FadeOut::create(0.3f), 255, 0},
    };
    for (const Case& c : cases) {
        target->setOpacity(c.start);
        ASSERT_GT(runToEnd(c.action), 0) << c.name;
        EXPECT_EQ(target->getOpacity(), c.end) << c.name;
        EXPECT_EQ(c.action->clone()->getDuration(), c.action->getDuration()) << c.name;
    }
}

TEST_F(FadeTest, MidwayRoundsBetweenStartAndEnd)
{
    target->setOpacity(0);
    target->runAction(FadeIn::create(1));
    step(1, 0.5f);
    // Half of the way from 0 to 255 is 127.5, so 128 shows that the value is rounded rather than
    // cut off.
    EXPECT_EQ(target->getOpacity(), 128);
}
