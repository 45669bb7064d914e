#pragma once
#include <gtest/gtest.h>
#include "engine/actions/Action.h"
#include "support/EngineFixture.h"

// A running target node and helpers to step its actions with an uneven frame time.
class ActionTest : public EngineFixture {
protected:
    // Not a divisor of the durations used, so the last frame overshoots the end.
    static constexpr float kOddFrame = 0.07f;

    void SetUp() override
    {
        EngineFixture::SetUp();
        target = eng::Node::create();
        scene->addChild(target);
    }
    // Runs the action on `node` until it is done; returns the frames it took (-1 past the limit).
    int runToEnd(eng::Action* action, eng::Node* node = nullptr, float dt = kOddFrame, int limit = 1000)
    {
        eng::RefPtr<eng::Action> keep(action);
        (node ? node : target.get())->runAction(action);
        for (int f = 1; f <= limit; ++f) {
            step(1, dt);
            if (action->isDone()) return f;
        }
        return -1;
    }

    eng::RefPtr<eng::Node> target;
};
