/*
 * Checks a colour blend halfway and after its end.
 */
#include "engine/actions/TintTo.h"
#include "ActionTest.h"

using namespace eng;

namespace {
class TintTest : public ActionTest {};
} // namespace

TEST_F(TintTest, BlendsEachChannelAndEndsOnTheColour)
{
    target->setColor({255, 0, 100});
    target->runAction(TintTo::create(1, {90, 90, 90}));
    step(1, 0.5f);
    // Red is halfway between 255 and 90, 172.5, and rounds up to 173.
    EXPECT_EQ(target->getColor(), (Color3B{173, 45, 95}));
    step(1, 0.6f);
    EXPECT_EQ(target->getColor(), (Color3B{90, 90, 90}));
}
