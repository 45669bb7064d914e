/*
 * Checks that turning to an angle takes the shorter direction, while turning by an angle keeps
 * full turns.
 */
#include "engine/actions/RotateTo.h"
#include "ActionTest.h"
#include "engine/actions/RotateBy.h"

using namespace eng;

namespace {
class RotateTest : public ActionTest {};
} // namespace

TEST_F(RotateTest, RotateToTakesTheShortWayAndEndsOnTheAngle)
{
    struct Case {
        float start, to, halfway;
    };
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360, yet the end reads 10
    // and not 370. From 720 to 90 the halfway value is 720 + 45 = 765.
    const Case cases[] = {{-90, 0, -45}, {350, 10, 360}, {10, 350, 0}, {0, 180, 90}, {720, 90, 765}};
    for (const Case& c : cases) {
        target->setRotation(c.start);
        target->runAction(RotateTo::create(1, c.to));
        step(1, 0.5f);
        EXPECT_FLOAT_EQ(target->getRotation(), c.halfway) << c.start << " -> " << c.to;
        step(1, 0.5f);
        EXPECT_EQ(target->getRotation(), c.to) << c.start << " -> " << c.to;
    }
}

TEST_F(RotateTest, RotateByAddsAnyAngleToTheStart)
{
    target->setRotation(30);
    runToEnd(RotateBy::create(0.05f, -90));
    EXPECT_EQ(target->getRotation(), -60);
    runToEnd(RotateBy::create(0.3f, 720)->clone());
    EXPECT_EQ(target->getRotation(), 660);
}
