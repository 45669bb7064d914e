#pragma once
#include <gtest/gtest.h>

#include "FaultServer.h"
#include "WritableSnapshot.h"
#include "engine/director/Director.h"
#include "menus/PromoFixture.h"

// The promotion fixture with a profile in the writable directory, snapshots of that directory
// and frame-loop driving: the client is polled only by Director::mainLoop, as in the game.
class PromoFaultFixture : public PromoFixture {
protected:
    using Fault = FaultServer::Fault;

    void SetUp() override
    {
        PromoFixture::SetUp();
        dir.write("player", "the player's profile");
    }
    WritableSnapshot snapshot() const { return WritableSnapshot::take(dir.path(), dir.path() + "store.sqlite"); }

    // Frames until the server has read `count` requests (false after a generous limit).
    static bool framesUntilRequests(const FaultServer& server, int count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.requests() < count && std::chrono::steady_clock::now() < deadline) {
            eng::Director::getInstance()->mainLoop(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return server.requests() >= count;
    }
    static std::size_t pendingRequests() { return eng::HttpClient::getInstance()->pendingCount(); }
    // How many of `frames` loop iterations completed; a frame that waited would let the fault end.
    static std::uint64_t framesRun(int frames)
    {
        eng::Director* director = eng::Director::getInstance();
        const std::uint64_t before = director->getTotalFrames();
        for (int i = 0; i < frames; ++i) director->mainLoop(1.0f / 60);
        return director->getTotalFrames() - before;
    }
};
