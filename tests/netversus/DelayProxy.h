#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// DelayProxy: a loopback TCP proxy in front of one server that holds every byte for a while in
// each direction, so a client behind it has a slow link (a round trip of twice the delay). It
// listens on a free port; the destructor closes every connection and joins its threads.
class DelayProxy {
public:
    DelayProxy(int targetPort, double delaySeconds);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    std::string url() const { return "nats://127.0.0.1:" + std::to_string(_port); }

private:
    void accept();
    void carry(int from, int to);

    int _target;
    double _delay;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::vector<int> _sockets;
    std::vector<std::thread> _threads;
    std::thread _acceptor;
};
