/*
 * Runs a real HTTP server on its own thread for as long as the object lives. The constructor
 * registers the replies, binds a free port and returns only once the server is running, so a test
 * can use server() at once; the destructor stops it and joins the thread. Handlers write the
 * records on the server's side and tests read them through the getters.
 */
#pragma once
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <string>
#include <thread>
#include "consent/ConsentServer.h"
#include "support/SilentListener.h"

// A consent server on 127.0.0.1 whose answer depends on the first path segment: the server URL
// for an answer is server("/eu") and so on. Records the method and body of the last check.
class LoopbackConsentServer {
public:
    // Real time, unlike the engine time that step() advances.
    static constexpr int kSlowMilliseconds = 300;

    LoopbackConsentServer()
    {
        answer("/eu", "Y");
        answer("/yes", "yes");
        answer("/no", "N");
        answer("/empty", "");
        answer("/garbage", "<html>portal</html>");
        // Longer than any proper answer, though it begins like a plain "N".
        answer("/big", std::string(5000, 'N'));
        // Does not call record(), so checks() leaves these requests out.
        _server.Post(path("/error"), [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("N", "text/plain");
        });
        _server.Post(path("/slow"), [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            std::this_thread::sleep_for(std::chrono::milliseconds(kSlowMilliseconds));
            res.set_content("N", "text/plain");
            // Counted before the reply goes out, so a client that has the answer also finds the
            // count raised.
            ++_slowAnswered;
        });
        // Binding comes before the thread starts, so the port is known and server() never hands
        // out 0.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackConsentServer()
    {
        _server.stop();
        // A std::thread that is destroyed without being joined ends the program, and its handlers
        // use this object.
        _thread.join();
    }
    LoopbackConsentServer(const LoopbackConsentServer&) = delete;
    LoopbackConsentServer& operator=(const LoopbackConsentServer&) = delete;

    std::string server(const std::string& prefix) const { return "http://127.0.0.1:" + std::to_string(_port) + prefix; }
    int slowAnswered() const { return _slowAnswered; }
    int checks() const { return _checks; }
    std::string lastMethod() const { return _lastMethod; }
    std::string lastBody() const { return _lastBody; }

private:
    static std::string path(const std::string& prefix) { return prefix + ConsentServer::kIpCheckPath; }
    void record(const httplib::Request& req)
    {
        _lastMethod = req.method;
        _lastBody = req.body;
        ++_checks;
    }
    void answer(const std::string& prefix, const std::string& body)
    {
        // The body is captured by value because the handler outlives this call.
        _server.Post(path(prefix), [this, body](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(body, "text/plain");
        });
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Atomic because tests may read them while a handler is still at work.
    std::atomic<int> _slowAnswered{0};
    std::atomic<int> _checks{0};
    // Written on the server's thread before the reply, read after the client saw it.
    std::string _lastMethod, _lastBody;
};
