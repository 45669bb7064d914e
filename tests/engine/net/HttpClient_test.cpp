/*
 * Runs the HTTP client against a local httplib server on its own thread and, where a peer must
 * stay mute, against a SilentListener. Completions are delivered from poll(), so tests send a
 * request and then poll until its callback has run or a deadline passes. A reply counts as success
 * even when it is a 404, while refused connections, time-outs, oversized bodies and unwanted
 * schemes count as failures. The later tests cancel requests, or reset or destroy the client, and
 * check that no further callback follows.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>
#include "support/SilentListener.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using namespace std::chrono_literals;

constexpr std::size_t kBigBody = 100000;

// What /echo received, as the server parsed it, for comparison with what was sent.
struct SeenRequest {
    std::string method;
    std::string body;
    std::string contentLength;
    std::string customHeader;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        // Runs on a server thread and fills seen before the reply goes out, so tests read seen
        // only after the reply has arrived.
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            seen = SeenRequest{req.method, req.body, req.get_header_value("Content-Length"),
                               req.get_header_value("X-Tess")};
            res.set_content(req.body, "text/plain");
        });
        // The length is announced in the headers here. /big-chunked announces none, so there the
        // cap can only be noticed while the body comes in.
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'b'), "application/octet-stream");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                const std::string piece(1000, 'c');
                sink.write(piece.data(), piece.size());
                // Each call adds 1000 bytes, so at offset 99000 the total reaches kBigBody and the
                // 100th call is the last.
                if (offset + piece.size() >= kBigBody) {
                    sink.done();
                }
                return true;
            });
        });
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // One byte per 150 ms up to offset 9 makes ten bytes in about 1.5 s.
                std::this_thread::sleep_for(150ms);
                sink.write("t", 1);
                if (offset >= 9) {
                    sink.done();
                }
                return true;
            });
        });
        server.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // The system picks a free port, so test runs side by side do not collide. Binding before
        // the thread starts makes the number known to url().
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the accept loop runs.
        while (!server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }

    // The client goes first: its kept-alive connections would hold the server's workers.
    void TearDown() override
    {
        client.reset();
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    HttpRequest request(const std::string& address, std::optional<HttpResponse>& out)
    {
        HttpRequest r;
        r.url = address;
        r.onComplete = [&out](const HttpResponse& response) { out = response; };
        return r;
    }

    // Drives the client the way the frame loop does, until done or a generous deadline.
    template <typename Done>
    bool pollUntil(Done done, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            client->poll();
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more, because the last poll may have finished the work just as the deadline
        // passed.
        return done();
    }

    // Sends one request and blocks until its callback has stored the reply. Without a completion
    // in time the test is marked as failed and a default response comes back, so callers need no
    // check of their own.
    HttpResponse fetch(HttpRequest r)
    {
        std::optional<HttpResponse> out;
        auto callback = std::move(r.onComplete);
        r.onComplete = [&out](const HttpResponse& response) { out = response; };
        client->send(std::move(r));
        EXPECT_TRUE(pollUntil([&] { return out.has_value(); })) << "no completion";
        return out.value_or(HttpResponse{});
    }

    HttpResponse fetch(const std::string& address)
    {
        HttpRequest r;
        r.url = address;
        return fetch(std::move(r));
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Optional so that TearDown() can destroy it while the server still runs.
    std::optional<HttpClient> client{std::in_place};
    std::optional<SeenRequest> seen;
};

TEST_F(HttpClientTest, OkAndNotFoundBothArriveAsReplies)
{
    HttpRequest r;
    r.url = url("/hello");
    r.tag = "ipcheck";
    const HttpResponse ok = fetch(r);
    EXPECT_TRUE(ok.succeeded);
    EXPECT_EQ(ok.statusCode, 200);
    EXPECT_EQ(ok.body, "hello world");
    EXPECT_EQ(ok.tag, "ipcheck");
    EXPECT_EQ(ok.url, url("/hello"));

    const HttpResponse missing = fetch(url("/missing"));
    // A 404 is still a reply: succeeded stays true, and statusCode tells the two cases apart.
    EXPECT_TRUE(missing.succeeded);
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, PostBodiesReachTheServer)
{
    // An empty POST must still announce its length, so contentLength is expected to be 0 in the
    // first pass and 9 in the second.
    for (const std::string body : {"", "a=1&b=two"}) {
        HttpRequest r;
        r.url = url("/echo");
        r.method = HttpRequest::Method::Post;
        r.body = body;
        r.headers = {"X-Tess: 7"};
        seen.reset();
        const HttpResponse response = fetch(r);

        EXPECT_EQ(response.statusCode, 200) << body;
        EXPECT_EQ(response.body, body);
        ASSERT_TRUE(seen.has_value()) << body;
        EXPECT_EQ(seen->method, "POST");
        EXPECT_EQ(seen->body, body);
        EXPECT_EQ(seen->contentLength, std::to_string(body.size()));
        EXPECT_EQ(seen->customHeader, "7");
    }
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutStatus)
{
    int closedPort = 0;
    {
        // Only lends a port number; once the scope ends nobody is expected to listen there, so the
        // connection is refused.
        SilentListener listener;
        closedPort = listener.port();
    }
    const HttpResponse response = fetch("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, ServerThatNeverAnswersHitsTheReadTimeOut)
{
    SilentListener listener;
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(listener.port()) + "/GdprServer/euip.aspx";
    r.method = HttpRequest::Method::Post;
    // The two limits are far apart so that the elapsed time shows which one fired: at least 0.4 s,
    // but less than 3 s.
    r.connectTimeoutSeconds = 3;
    r.readTimeoutSeconds = 0.4;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = fetch(r);
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_NE(response.error.find("time-out"), std::string::npos) << response.error;
    EXPECT_GE(waited, 400ms);
    EXPECT_LT(waited, 3s) << "the read time-out, not the connect time-out, ended it";
}

TEST_F(HttpClientTest, SlowButSteadyReplyIsNotTimedOut)
{
    HttpRequest r;
    r.url = url("/trickle");
    // Longer than the 0.15 s between bytes, shorter than the 1.5 s of the whole reply: the limit
    // must count silence, not total time.
    r.readTimeoutSeconds = 0.6;
    const HttpResponse response = fetch(r);
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.body, std::string(10, 't'));
}

TEST_F(HttpClientTest, BodyOverTheCapFails)
{
    for (const char* path : {"/big", "/big-chunked"}) {
        HttpRequest r;
        r.url = url(path);
        // 100000 / 10 gives the 10000 named in the error text. Nothing of the partial body may be
        // handed over.
        r.maxResponseBytes = kBigBody / 10;
        const HttpResponse capped = fetch(r);
        EXPECT_FALSE(capped.succeeded) << path;
        EXPECT_TRUE(capped.body.empty()) << path;
        EXPECT_NE(capped.error.find("larger than 10000"), std::string::npos) << path << ": " << capped.error;

        // A body of exactly the cap is allowed.
        r.maxResponseBytes = kBigBody;
        const HttpResponse fits = fetch(r);
        EXPECT_TRUE(fits.succeeded) << path << ": " << fits.error;
        EXPECT_EQ(fits.body.size(), kBigBody) << path;
    }
}

TEST_F(HttpClientTest, OnlyWebSchemesAreFollowed)
{
    struct Case {
        std::string url;
        bool succeeds;
    };
    // A redirect to a file is refused although the first address was acceptable, and the endless
    // /loop must end in a failure of its own before fetch() gives up.
    const Case cases[] = {
        {url("/to-hello"), true},
        {url("/to-file"), false},
        {url("/loop"), false},
        {"file:///etc/hostname", false},
        {"ftp://127.0.0.1:" + std::to_string(port) + "/", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        const HttpResponse response = fetch(c.url);
        EXPECT_EQ(response.succeeded, c.succeeds) << c.url << ": " << response.error;
        EXPECT_EQ(response.body, c.succeeds ? "hello world" : "") << c.url;
    }
}

TEST_F(HttpClientTest, CallbackMaySendAnotherRequest)
{
    std::vector<std::string> order;
    int pollsAtFirst = -1;
    int polls = 0;
    HttpRequest second;
    second.url = url("/hello");
    second.onComplete = [&](const HttpResponse& r) { order.push_back("second " + std::to_string(r.statusCode)); };
    HttpRequest first;
    first.url = url("/missing");
    first.onComplete = [&](const HttpResponse& r) {
        order.push_back("first " + std::to_string(r.statusCode));
        pollsAtFirst = polls;
        // Called from within poll(), so the client has to accept a new request while it is handing
        // out replies.
        client->send(second);
    };
    client->send(first);
    ASSERT_TRUE(pollUntil([&] {
        ++polls;
        return order.size() == 2;
    }));
    EXPECT_EQ(order, (std::vector<std::string>{"first 404", "second 200"}));
    EXPECT_GT(polls, pollsAtFirst + 1) << "a request sent from a callback completes in a later poll";
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack)
{
    SilentListener listener;
    int calls = 0;
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(listener.port()) + "/";
    r.onComplete = [&](const HttpResponse&) { ++calls; };
    const auto stuck = client->send(r);
    r.url = url("/hello");
    const auto answered = client->send(r);
    client->send(r);
    // The first cancel uses up the id, so the second finds nothing and returns false.
    EXPECT_TRUE(client->cancel(stuck));
    EXPECT_FALSE(client->cancel(stuck));
    EXPECT_TRUE(client->cancel(answered));
    pollUntil([&] { return calls == 1; }, 2s);
    EXPECT_EQ(calls, 1);

    client->send(r);
    client->cancelAll();
    // The condition never holds, so this polls for the full 300 ms and gives a stray callback time
    // to show up.
    pollUntil([] { return false; }, 300ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client->pendingCount(), 0u);
}

// Whichever finishes first cancels the other, as a screen torn down by a reply would.
TEST_F(HttpClientTest, CallbackMayCancelARequestThatHasAlsoFinished)
{
    int calls = 0;
    HttpClient::RequestId ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        HttpRequest r;
        r.url = url("/hello");
        r.onComplete = [&, i](const HttpResponse&) {
            ++calls;
            // 1 - i is the other request: 0 cancels 1 and 1 cancels 0. Both ids are set before the
            // first poll, hence before a callback can run.
            client->cancel(ids[1 - i]);
        };
        ids[i] = client->send(r);
    }
    // Both replies arrive while nobody polls, so one poll finds both finished.
    for (int i = 0; i < 3; ++i) {
        client->poll();
        std::this_thread::sleep_for(50ms);
    }
    pollUntil([&] { return client->pendingCount() == 0; });
    // The cancelled request may already have its reply and must still stay silent.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DestroyingAClientWithRequestsInFlightIsQuiet)
{
    SilentListener listener;
    int calls = 0;
    {
        HttpClient local;
        HttpRequest r;
        r.url = "http://127.0.0.1:" + std::to_string(listener.port()) + "/";
        r.onComplete = [&](const HttpResponse&) { ++calls; };
        local.send(r);
        r.url = url("/hello");
        local.send(r);
        // One poll gives the transfers a chance to start, then the closing brace destroys the
        // client. calls is read afterwards, so a callback made by the destructor would count.
        local.poll();
    }
    EXPECT_EQ(calls, 0);
}

TEST(HttpClientSingleton, ResetDropsPendingRequests)
{
    int calls = 0;
    HttpRequest r;
    // An address the client refuses needs no server, and its failure could reach the callback in a
    // later poll if reset() had kept the request.
    r.url = "file:///etc/hostname";
    r.onComplete = [&](const HttpResponse&) { ++calls; };
    HttpClient::getInstance()->send(r);
    HttpClient::reset();
    HttpClient::getInstance()->poll();
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_EQ(calls, 0);
    HttpClient::reset();
}

} // namespace
