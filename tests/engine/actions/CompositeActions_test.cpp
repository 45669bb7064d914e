/*
 * Tests how sequences, spawns and repeats share out frame time, using callbacks that set a flag or
 * raise a counter as probes. Most cases step the scene a known number of frames and compare when,
 * or how often, a callback ran. The rest change things in mid-run: a node removed or stopped by
 * its own sequence, an action cloned halfway, and a node that is not in the scene yet.
 */
#include <gtest/gtest.h>
#include <vector>
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "support/EngineFixture.h"

using namespace eng;

class CompositeActions : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        target = Node::create();
        scene->addChild(target);
    }
    // Runs frames until `done` or the limit; returns the frame it happened on.
    int framesUntil(const bool& done, int limit = 1000)
    {
        // The flag is a reference, so a callback's write during the step is seen at once; an
        // action that ends in the first step gives 1.
        for (int f = 1; f <= limit; ++f) {
            step();
            if (done) return f;
        }
        return -1;
    }
    RefPtr<Node> target;
};

TEST_F(CompositeActions, SixtyStepSequenceEndsOnTheFrameItShould)
{
    std::vector<RefPtr<Action>> steps;
    // Each delay is as long as one default frame, so a sequence that lost a frame, or even a
    // rounding error, between steps would end after frame 60.
    for (int i = 0; i < 60; ++i) steps.push_back(DelayTime::create(1.0f / 60));
    bool done = false;
    steps.push_back(CallFunc::create([&] { done = true; }));
    target->runAction(Sequence::create(std::move(steps)));
    EXPECT_EQ(framesUntil(done), 60);
}

TEST_F(CompositeActions, LeftoverTimeCarriesIntoTheNextStep)
{
    // 0.25 + 0.25 + 0.5 = 1.0 s at 0.1 s frames: ends on frame 10, not 3 + 3 + 5 = 11.
    bool done = false;
    target->runAction(Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f), DelayTime::create(0.5f),
                                       CallFunc::create([&] { done = true; })));
    int frame = 0;
    // The increment still runs after the step that sets the flag, hence the minus one below.
    for (frame = 1; frame <= 20 && !done; ++frame) step(1, 0.1f);
    EXPECT_EQ(frame - 1, 10);
}

TEST_F(CompositeActions, SpawnEndsWithItsLongestMember)
{
    bool done = false;
    // The members run side by side: 1.0 s is 60 frames, where one after the other would take 90.
    target->runAction(Sequence::create(Spawn::create(DelayTime::create(0.5f), DelayTime::create(1.0f)),
                                       CallFunc::create([&] { done = true; })));
    EXPECT_EQ(framesUntil(done), 60);
}

TEST_F(CompositeActions, RepeatForeverKeepsExactRounds)
{
    int rounds = 0;
    target->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; }))));
    // A round lasts two and a half frames. Dropping the leftover time would stretch each to three
    // frames and give 200 rounds instead of 240.
    step(600, 0.1f); // 60 s
    EXPECT_EQ(rounds, 240);
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActions, RepeatRunsTheGivenNumberOfTimes)
{
    int calls = 0;
    target->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    // Two seconds for 0.3 s of work, so a fourth round would have time to show.
    step(120);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, RemoveSelfTakesTheNodeOutAndStopsTheRest)
{
    int after = 0;
    target->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    Node* raw = target.get();
    target = nullptr; // only the scene holds it now
    step(30);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The last callback takes no time, so it would have run in the same frame had the removal not
    // ended the sequence.
    EXPECT_EQ(after, 0);
    (void)raw;
}

TEST_F(CompositeActions, ACallbackThatStopsAllActionsOfItsNodeIsSafe)
{
    int calls = 0;
    target->runAction(Sequence::create(CallFunc::create([&] {
                                           ++calls;
                                           // Stops the very sequence that is calling this lambda,
                                           // which must then not go on to its second callback.
                                           target->stopAllActions();
                                       }),
                                       CallFunc::create([&] { ++calls; })));
    step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(CompositeActions, CloneCopiesTheRecipeNotTheProgress)
{
    int calls = 0;
    RefPtr<Action> seq = Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }));
    target->runAction(seq);
    step(20);
    RefPtr<Action> copy = seq->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    // The copy starts at frame 20 and both raise the same counter. At frame 40 only the original
    // has ended; a copy that had inherited its progress would have ended by then too.
    target->runAction(copy);
    step(20); // original done at 30 frames, the copy needs its own 30
    EXPECT_EQ(calls, 1);
    step(20);
    EXPECT_EQ(calls, 2);
}

TEST_F(CompositeActions, ActionsOfANodeOutsideTheTreeWaitUntilItEnters)
{
    RefPtr<Node> loose = Node::create();
    bool done = false;
    loose->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { done = true; })));
    // Five times the delay passes while the node has no parent, and its sequence must not advance.
    step(30);
    EXPECT_FALSE(done);
    scene->addChild(loose);
    step(30);
    EXPECT_TRUE(done);
}
