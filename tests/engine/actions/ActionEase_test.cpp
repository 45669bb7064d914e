/*
 * Checks easing curves first as plain functions of progress, then as wrappers that bend the timing
 * of an action running on a node. The curve test calls the static ease() directly, while the
 * others step the fixture's scene and read scale or position from the nodes.
 */
#include "engine/actions/ActionEase.h"
#include "ActionTest.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"

using namespace eng;

namespace {
class ActionEaseTest : public ActionTest {};
using Curve = ActionEase::Curve;
} // namespace

TEST_F(ActionEaseTest, CurvesStartAtZeroEndAtOneAndBendTheRightWay)
{
    struct Case {
        Curve curve;
        float rate;
        bool belowLinearAtQuarter;
    };
    const Case cases[] = {{Curve::In, 2, true},       {Curve::Out, 2, false},           {Curve::InOut, 2, true},
                          {Curve::BackOut, 0, false}, {Curve::ElasticOut, 0.3f, false}, {Curve::BounceOut, 0, false}};
    for (const Case& c : cases) {
        const int id = static_cast<int>(c.curve);
        EXPECT_EQ(ActionEase::ease(c.curve, c.rate, 0), 0) << id;
        // Compared exactly, not within a tolerance: an action whose curve stopped just short of 1
        // would leave its node slightly off the target value.
        EXPECT_EQ(ActionEase::ease(c.curve, c.rate, 1), 1) << id;
        EXPECT_EQ(ActionEase::ease(c.curve, c.rate, 0.25f) < 0.25f, c.belowLinearAtQuarter) << id;
    }
    EXPECT_FLOAT_EQ(ActionEase::ease(Curve::InOut, 3, 0.5f), 0.5f);
}

TEST_F(ActionEaseTest, BackOutOvershootsThenSettlesExactly)
{
    target->setScale(0);
    RefPtr<ActionEase> pop = easeBackOut(ScaleTo::create(0.3f, 1));
    target->runAction(pop);
    float peak = 0;
    // 0.3 s at 60 frames per second takes about 18 frames, so the cap of 30 only ends the loop
    // when the action never finishes.
    for (int f = 0; f < 30 && !pop->isDone(); ++f) {
        step(1, 1.0f / 60);
        peak = std::max(peak, target->getScale());
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(target->getScale(), 1);
}

TEST_F(ActionEaseTest, CloneWrapsACopyOfTheInnerAction)
{
    auto other = Node::create();
    scene->addChild(other);
    RefPtr<ActionEase> ease = easeOut(MoveTo::create(0.2f, {10, 10}), 2);
    RefPtr<Action> copy = ease->clone();
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.2f);
    runToEnd(ease);
    runToEnd(copy, other);
    EXPECT_EQ(target->getPosition(), Vec2(10, 10));
    EXPECT_EQ(other->getPosition(), Vec2(10, 10));
    EXPECT_FALSE(easeIn(nullptr, 2));
}
