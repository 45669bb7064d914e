// The HTTP client against connections that reset or trickle, driven only by the frame loop.
#include <gtest/gtest.h>

#include <optional>

#include "FaultServer.h"
#include "NetworkFaultFixture.h"

namespace {

using Fault = FaultServer::Fault;

// Records each completion in `calls` and `answer`, so tests can step frames until a reply lands
// and then inspect it.
class HttpClientFaultsTest : public NetworkFaultFixture {
protected:
    void send(const std::string& url, double readTimeout = 30, double totalTimeout = 0)
    {
        eng::HttpRequest r;
        r.url = url;
        r.readTimeoutSeconds = readTimeout;
        r.totalTimeoutSeconds = totalTimeout;
        // Captures the fixture, so a request must not complete after the test object is gone;
        // TearDown resets the client first.
        r.onComplete = [this](const eng::HttpResponse& response) {
            ++calls;
            answer = response;
        };
        eng::HttpClient::getInstance()->send(std::move(r));
    }

    int calls = 0;
    std::optional<eng::HttpResponse> answer;
};

TEST_F(HttpClientFaultsTest, ResetConnectionsFailWithoutAPartialBodyAndTheClientGoesOn)
{
    // With 4000 bytes declared, ResetMidBody delivers 2000, so there is a real partial body to
    // withhold.
    const std::string body(4000, 'x');
    for (Fault fault : {Fault::ResetBeforeReply, Fault::ResetMidBody}) {
        SCOPED_TRACE(static_cast<int>(fault));
        FaultServer server(fault, body);
        calls = 0;
        send(server.url("/reset"));
        ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
        EXPECT_FALSE(answer->succeeded);
        EXPECT_TRUE(answer->body.empty()) << answer->body.size() << " bytes of a broken reply handed on";
        EXPECT_FALSE(answer->error.empty());
        // Extra frames would expose a second completion for the same request.
        step(5);
        EXPECT_EQ(calls, 1);
    }
    FaultServer good(Fault::None, "fine");
    send(good.url("/after"));
    // `calls` is still 1 from the last reset case, so the new reply is the second.
    ASSERT_TRUE(stepUntil([&] { return calls > 1; }));
    EXPECT_TRUE(answer->succeeded) << answer->error;
    EXPECT_EQ(answer->body, "fine");
}

TEST_F(HttpClientFaultsTest, FramesKeepRunningWhileTheServerStallsOrTrickles)
{
    for (Fault fault : {Fault::Stall, Fault::Trickle}) {
        SCOPED_TRACE(static_cast<int>(fault));
        FaultServer server(fault, "abcde");
        calls = 0;
        send(server.url("/slow"));
        // Wait for the server to hold the request; otherwise the frames below might run before the
        // fault has begun.
        ASSERT_TRUE(stepUntil([&] { return server.requests() == 1; }));
        // Five bytes need about five seconds of real time, while these frames do not sleep; a
        // frame that blocked on the reply would let the trickle finish.
        EXPECT_EQ(framesRun(300), 300u);
        EXPECT_EQ(calls, 0) << "a frame waited for the reply";
        EXPECT_LT(server.bodyBytesSent(), 5);
        EXPECT_EQ(pending(), 1u);
        // Drops the unanswered request, so the next pass can again expect exactly one pending.
        eng::HttpClient::reset();
    }
}

TEST_F(HttpClientFaultsTest, AByteASecondStillArrivesWholeWithinTheReadTimeOut)
{
    FaultServer server(Fault::Trickle, "abc");
    // The whole reply takes about 3 s, longer than the 2 s limit, but each gap is only 1 s: the
    // limit must measure silence, not total duration.
    send(server.url("/trickle"), 2.0);
    std::uint64_t frames = 0;
    ASSERT_TRUE(stepUntil([&] {
        ++frames;
        return calls > 0;
    }));
    EXPECT_TRUE(answer->succeeded) << answer->error;
    EXPECT_EQ(answer->body, "abc");
    // Each byte took a second; a loop that waited for them would have run a frame or two.
    EXPECT_GT(frames, 10u);
}

// A byte a second never goes quiet for the read time-out; the whole request's limit ends it.
TEST_F(HttpClientFaultsTest, ATrickleEndsAtTheWholeRequestsTimeLimit)
{
    // Twenty bytes would need about 20 s; the 2.5 s limit should end the request after two or so,
    // well under the ten allowed below.
    FaultServer server(Fault::Trickle, "abcdefghijklmnopqrst");
    send(server.url("/trickle"), 30, 2.5);
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
    EXPECT_FALSE(answer->succeeded);
    EXPECT_FALSE(answer->error.empty());
    EXPECT_LT(server.bodyBytesSent(), 10) << "it ended long before the body was through";
    EXPECT_EQ(pending(), 0u);
}

} // namespace
