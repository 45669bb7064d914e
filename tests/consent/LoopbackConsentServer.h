#pragma once
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include "consent/ConsentServer.h"

// A consent server on 127.0.0.1 whose answer depends on the first path segment: the server URL
// for an answer is server("/eu") and so on. Records the method and body of the last check.
class LoopbackConsentServer {
public:
    static constexpr int kSlowMilliseconds = 300;

    LoopbackConsentServer()
    {
        answer("/eu", "Y");
        answer("/yes", "yes");
        answer("/no", "N");
        answer("/empty", "");
        answer("/garbage", "<html>portal</html>");
        answer("/big", std::string(5000, 'N'));
        _server.Post(path("/error"), [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("N", "text/plain");
        });
        _server.Post(path("/slow"), [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            std::this_thread::sleep_for(std::chrono::milliseconds(kSlowMilliseconds));
            res.set_content("N", "text/plain");
            ++_slowAnswered;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackConsentServer()
    {
        _server.stop();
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
        _server.Post(path(prefix), [this, body](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(body, "text/plain");
        });
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<int> _slowAnswered{0};
    std::atomic<int> _checks{0};
    // Written on the server's thread before the reply, read after the client saw it.
    std::string _lastMethod, _lastBody;
};

// Accepts connections and never answers.
class SilentListener {
public:
    SilentListener()
    {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 4);
        socklen_t size = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &size);
        _port = ntohs(addr.sin_port);
    }
    ~SilentListener() { ::close(_fd); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string server() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};
