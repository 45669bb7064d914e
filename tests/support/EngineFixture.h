#pragma once
#include <gtest/gtest.h>
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

// A running scene on a fresh Director, with a manual clock: step() advances whole frames.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override
    {
        scene = nullptr;
        eng::Director::destroyInstance();
    }
    static eng::Director* director() { return eng::Director::getInstance(); }
    static void step(int frames = 1, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
    }

    eng::RefPtr<eng::Scene> scene;
};
