/*
 * Checks the end values of scaling to a size and by a factor, with one value for both axes or one
 * for each.
 */
#include "engine/actions/ScaleTo.h"
#include "ActionTest.h"
#include "engine/actions/ScaleBy.h"

using namespace eng;

namespace {
class ScaleTest : public ActionTest {};
} // namespace

TEST_F(ScaleTest, EndValuesAreExact)
{
    struct Case {
        RefPtr<Action> action;
        float startX, startY, endX, endY;
    };
    // The last two rows multiply the start: 0.5 * 3 = 1.5 and 2 * 3 = 6, while 0.3 * 2 = 0.6 and
    // 0.7 * 0.5 = 0.35.
    const Case cases[] = {
        {ScaleTo::create(0.05f, 0.42f), 0, 0, 0.42f, 0.42f},
        {ScaleTo::create(0.1f, 1, 0), 1, 1, 1, 0},
        {ScaleBy::create(0.3f, 3), 0.5f, 2, 1.5f, 6},
        {ScaleBy::create(0.3f, 2, 0.5f), 0.3f, 0.7f, 0.6f, 0.35f},
    };
    for (const Case& c : cases) {
        target->setScale(c.startX, c.startY);
        ASSERT_GT(runToEnd(c.action), 0);
        EXPECT_EQ(target->getScaleX(), c.endX);
        EXPECT_EQ(target->getScaleY(), c.endY);
    }
}

TEST_F(ScaleTest, CloneKeepsTheRecipe)
{
    target->setScale(2);
    RefPtr<Action> copy = ScaleBy::create(0.2f, 0.5f)->clone();
    runToEnd(copy);
    EXPECT_EQ(target->getScale(), 1);
}
