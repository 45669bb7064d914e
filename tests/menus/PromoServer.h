/*
 * Answers GET and POST requests on a port the system picks, and keeps a record of them for the
 * test to query. The constructor returns once the server is running, so url() can be used straight
 * away. Requests are answered on the library's threads while the test sets replies and reads
 * counts, so the maps, the fallback and the last target are touched under _mutex. The destructor
 * stops the server and then waits for its thread.
 */
#pragma once
#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A loopback HTTP server whose replies the test sets per path; it counts the requests it sees.
class PromoServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // When not empty, this takes the place of status and body; the delay still applies.
        std::string redirect;
        std::chrono::milliseconds delay{0};
    };

    PromoServer()
    {
        // The pattern matches any path, so answer() alone decides what a path gets.
        _server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        _server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        // One request per connection: kept-alive connections would hold every worker thread.
        _server.set_keep_alive_max_count(1);
        // Binding happens here, before the thread starts, so the port is known to url() and never
        // changes afterwards.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PromoServer()
    {
        // Stopping makes listen_after_bind() return; without it the join would wait for ever.
        _server.stop();
        _thread.join();
    }
    // The routes and the thread hold this, so the object must stay where it was built.
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::string origin() const { return url(""); }

    // Replaces an earlier reply for the same path, also while the server runs; the hit count
    // carries on. The path is matched without its query.
    void serve(const std::string& path, Reply reply)
    {
        std::lock_guard lock(_mutex);
        _replies[path] = std::move(reply);
    }
    void serve(const std::string& path, const std::string& body) { serve(path, Reply{200, body, {}, {}}); }
    // The reply for every path not served otherwise (404 by default).
    void serveAnyOther(Reply reply)
    {
        std::lock_guard lock(_mutex);
        _fallback = std::move(reply);
    }

    // A path never requested gives 0, and looking it up adds no entry.
    int hits(const std::string& path) const
    {
        std::lock_guard lock(_mutex);
        auto it = _hits.find(path);
        return it == _hits.end() ? 0 : it->second;
    }
    // Path and query of the last request that reached the server.
    std::string lastTarget() const
    {
        std::lock_guard lock(_mutex);
        return _lastTarget;
    }
    // The method of the last request for a path.
    std::string method(const std::string& path) const
    {
        std::lock_guard lock(_mutex);
        auto it = _methods.find(path);
        return it == _methods.end() ? std::string() : it->second;
    }

private:
    void answer(const httplib::Request& req, httplib::Response& res)
    {
        // The reply is copied out so that the lock is released before the sleep; a slow reply then
        // holds up neither other requests nor the test's own calls.
        Reply reply;
        {
            std::lock_guard lock(_mutex);
            // Counted before the delay, so a request whose client gives up waiting still shows in
            // hits().
            ++_hits[req.path];
            _lastTarget = req.target;
            _methods[req.path] = req.method;
            auto it = _replies.find(req.path);
            reply = it != _replies.end() ? it->second : _fallback;
        }
        std::this_thread::sleep_for(reply.delay);
        if (!reply.redirect.empty()) {
            res.set_redirect(reply.redirect);
            return;
        }
        res.status = reply.status;
        res.set_content(reply.body, "application/octet-stream");
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    std::map<std::string, int> _hits;
    Reply _fallback{404, "missing", {}, {}};
    std::string _lastTarget;
    std::map<std::string, std::string> _methods;
};
