#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"

// Frame-loop helpers for requests against misbehaving servers: the client is polled only by
// Director::mainLoop, as in the game.
class NetworkFaultFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void TearDown() override
    {
        eng::HttpClient::reset();
        eng::Director::destroyInstance();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void step(int frames, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
    }
    // Frames of no engine time until `done`, or false after a generous wall-clock limit.
    static bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            director()->mainLoop(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Runs `frames` loop iterations and returns how many the director completed: a frame that
    // waited on the network would let the server's stall or trickle finish meanwhile.
    static std::uint64_t framesRun(int frames, float dt = kFrame)
    {
        const std::uint64_t before = director()->getTotalFrames();
        step(frames, dt);
        return director()->getTotalFrames() - before;
    }
    static std::size_t pending() { return eng::HttpClient::getInstance()->pendingCount(); }
};
