/*
 * Checks where move actions leave a node: on a fixed point, or at an offset from wherever the node
 * stood when the action began. The same action object may be run again, and a clone keeps time
 * separately.
 */
#include "engine/actions/MoveTo.h"
#include "ActionTest.h"
#include "engine/actions/MoveBy.h"

using namespace eng;

namespace {
class MoveTest : public ActionTest {};
} // namespace

TEST_F(MoveTest, MoveToEndsExactlyOnTheTargetFromWhereverItStarts)
{
    target->setPosition(13.3f, -7.1f);
    EXPECT_EQ(runToEnd(MoveTo::create(0.5f, {100.7f, 200.3f})), 8);
    EXPECT_EQ(target->getPosition(), Vec2(100.7f, 200.3f));
}

TEST_F(MoveTest, MoveByIsRelativeToThePositionAtEachStart)
{
    target->setPosition(10, 20);
    RefPtr<MoveBy> by = MoveBy::create(0.3f, {5, -5});
    runToEnd(by);
    EXPECT_EQ(target->getPosition(), Vec2(15, 15));
    // The second run of the same object has to read the position afresh: x goes 10, 15, 20.
    // Keeping the first start would end on 15 again.
    runToEnd(by);
    EXPECT_EQ(target->getPosition(), Vec2(20, 10));
}

TEST_F(MoveTest, HalfwayIsHalfTheWay)
{
    target->setPosition(0, 0);
    target->runAction(MoveTo::create(1, {100, 50}));
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(target->getPositionX(), 50);
    EXPECT_FLOAT_EQ(target->getPositionY(), 25);
}

TEST_F(MoveTest, ClonesRunIndependently)
{
    auto other = Node::create();
    scene->addChild(other);
    target->setPosition(0, 0);
    other->setPosition(100, 100);
    RefPtr<MoveBy> original = MoveBy::create(0.2f, {1, 2});
    RefPtr<Action> copy = original->clone();
    target->runAction(original);
    step(1, 0.1f);
    // The copy starts 0.1 s after the original, so the next step completes the original's 0.2 s
    // and only half of the copy's.
    other->runAction(copy);
    step(1, 0.1f);
    EXPECT_TRUE(original->isDone());
    EXPECT_FALSE(copy->isDone()) << "the clone must not share the original's clock";
    step(1, 0.1f);
    EXPECT_EQ(target->getPosition(), Vec2(1, 2));
    EXPECT_EQ(other->getPosition(), Vec2(101, 102));
}
