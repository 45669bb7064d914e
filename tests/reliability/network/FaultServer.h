/*
 * Serves loopback HTTP on real sockets so that a client can be tested against one chosen failure.
 * The constructor opens the port and starts the accepting thread, which hands each connection to a
 * thread of its own; there the request is read in full, counted, answered as the fault dictates,
 * and the socket closed. Delays inside a reply go through an interruptible wait on the shared stop
 * flag, so destruction can cut a stall or trickle short. The two counters are atomic because a
 * test reads them while connection threads are still replying.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback HTTP server that misbehaves one way for every request: it answers properly, stalls
// after reading the request, trickles its body one byte per interval, resets the connection
// before or halfway through the reply, or redirects to `body` as the location. POSIX sockets:
// one thread accepts, one serves each connection; the destructor releases and joins them all.
class FaultServer {
public:
    enum class Fault { None, Stall, Trickle, ResetBeforeReply, ResetMidBody, Redirect };

    // `interval` matters only to Trickle, and `body` doubles as the Location value for Redirect.
    explicit FaultServer(Fault fault, std::string body = "N",
                         std::chrono::milliseconds interval = std::chrono::seconds(1))
        : _fault(fault), _body(std::move(body)), _interval(interval)
    {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays zero from the value-initialised struct, so the kernel picks a free one
        // and getsockname below reads it back.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listener, 16);
        socklen_t size = sizeof addr;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &size);
        _port = ntohs(addr.sin_port);
        // Started last: the loop polls `_listener` at once, and by now every member, including
        // those declared after the thread, is initialised.
        _acceptor = std::thread([this] { acceptLoop(); });
    }
    ~FaultServer()
    {
        {
            std::lock_guard lock(_mutex);
            // Set under the mutex so that a thread in pause() cannot test the flag, miss the
            // notification and then sleep its full span.
            _stopping = true;
        }
        _wake.notify_all();
        // The acceptor goes first because it alone appends to `_connections`; once it has ended,
        // the vector can be walked without growing underneath.
        _acceptor.join();
        for (std::thread& t : _connections) t.join();
        ::close(_listener);
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string url(const std::string& path) const { return origin() + path; }
    // Requests read in full so far.
    int requests() const { return _requests; }
    // Counts bytes handed to the socket by None and Trickle only; the half body of ResetMidBody is
    // not added.
    int bodyBytesSent() const { return _bodyBytesSent; }

private:
    void acceptLoop()
    {
        while (!stopping()) {
            pollfd p{_listener, POLLIN, 0};
            // The 20 ms limit brings the loop back to the stop flag even when no client ever
            // connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) _connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    bool stopping()
    {
        std::lock_guard lock(_mutex);
        return _stopping;
    }
    // False when the server is stopping.
    bool pause(std::chrono::milliseconds span)
    {
        std::unique_lock lock(_mutex);
        return !_wake.wait_for(lock, span, [this] { return _stopping; });
    }

    // Reads the head and a Content-Length body; false when the client went away first.
    static bool readRequest(int fd)
    {
        std::string in;
        char buffer[4096];
        // npos means the end of the head has not been seen yet. With the blank line found at
        // offset 100 and a length of 5, it becomes 100 + 4 + 5 = 109 bytes.
        size_t need = std::string::npos;
        while (need == std::string::npos || in.size() < need) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            in.append(buffer, static_cast<size_t>(got));
            const size_t end = in.find("\r\n\r\n");
            if (need != std::string::npos || end == std::string::npos) continue;
            const size_t at = in.find("Content-Length: ");
            // The `at < end` test ignores the same text inside a body; 16 is the length of the
            // header name with its colon and space.
            const size_t length = at != std::string::npos && at < end ? std::stoul(in.substr(at + 16)) : 0;
            need = end + 4 + length;
        }
        return true;
    }

    // MSG_NOSIGNAL turns a write to a departed client into an error return instead of a SIGPIPE
    // that would end the test process.
    static void sendText(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }
    std::string head(const std::string& status, const std::string& extra) const
    {
        // Declares the full body size even when less will follow, which lets a client recognise a
        // cut reply.
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(_body.size()) +
               "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + extra + "\r\n";
    }
    // An abortive close: the peer sees a reset, not an orderly end.
    static void reset(int fd)
    {
        // Lingering for zero seconds only arms the reset; the close in serve() sends it.
        const linger abort{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }

    void serve(int fd)
    {
        if (readRequest(fd)) {
            // Counted before replying, so a test can see that the request arrived while the reply
            // is still held back.
            ++_requests;
            reply(fd);
        }
        ::close(fd);
    }

    void reply(int fd)
    {
        switch (_fault) {
        case Fault::None:
            sendText(fd, head("200 OK", "") + _body);
            _bodyBytesSent += static_cast<int>(_body.size());
            return;
        case Fault::Stall:
            while (pause(std::chrono::milliseconds(100))) {}
            return;
        case Fault::Trickle:
            sendText(fd, head("200 OK", ""));
            for (char c : _body) {
                // The wait precedes each byte: "abc" at one second arrives at about 1, 2 and 3
                // seconds.
                if (!pause(_interval)) return;
                sendText(fd, std::string(1, c));
                ++_bodyBytesSent;
            }
            return;
        case Fault::ResetBeforeReply: reset(fd); return;
        case Fault::ResetMidBody:
            sendText(fd, head("200 OK", "") + _body.substr(0, _body.size() / 2));
            // Gives the client time to read the first half, since a reset may discard data it has
            // not yet taken.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            reset(fd);
            return;
        case Fault::Redirect:
            sendText(fd,
                     "HTTP/1.1 302 Found\r\nLocation: " + _body + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
    }

    Fault _fault;
    std::string _body;
    std::chrono::milliseconds _interval;
    int _listener = -1;
    int _port = 0;
    std::thread _acceptor;
    std::vector<std::thread> _connections; // touched by the acceptor only, then joined
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::atomic<int> _requests{0};
    std::atomic<int> _bodyBytesSent{0};
};
