/*
 * Drives a percentage on a progress node with timed actions, one starting from the current value
 * and one from a given value. The fixture adds its own `timer` to the scene next to the default
 * target.
 */
#include "engine/actions/ProgressTo.h"
#include <vector>
#include "ActionTest.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/TextureFactory.h"

using namespace eng;

namespace {

class ProgressTest : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        // 4 x 4 pixels at four bytes each. The temporary vector lives until the call returns, so
        // its pointer is valid throughout it.
        RefPtr<Texture2D> t = createTextureFromPixels(std::vector<uint8_t>(4 * 4 * 4).data(), 4, 4);
        timer = ProgressTimer::create(Sprite::createWithTexture(t));
        scene->addChild(timer);
    }
    RefPtr<ProgressTimer> timer;
};

} // namespace

TEST_F(ProgressTest, ProgressToRunsFromTheCurrentPercentage)
{
    timer->setPercentage(100);
    timer->runAction(ProgressTo::create(60, 0));
    step(1, 15);
    // A quarter of the 60 s has passed, so a quarter of the 100 is gone. The next step overshoots
    // the end and must still stop on 0.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    step(1, 50);
    EXPECT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTest, ProgressFromToIgnoresTheCurrentValueAndClonesKeepBothEnds)
{
    timer->setPercentage(3);
    RefPtr<ProgressFromTo> a = ProgressFromTo::create(1, 20, 80);
    timer->runAction(a);
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
    timer->stopAllActions();
    runToEnd(a->clone(), timer);
    EXPECT_EQ(timer->getPercentage(), 80);
}

TEST_F(ProgressTest, OtherTargetsAreLeftAlone) { EXPECT_GT(runToEnd(ProgressTo::create(0.1f, 50)), 0); }
