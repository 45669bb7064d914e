/*
 * Relays TCP connections to a local port and holds back the bytes of each direction for a fixed
 * time. One thread accepts; each connection gets two carry threads, and each of those reads while
 * a writer thread of its own sends what has come due. The socket and thread lists are filled by
 * the acceptor and emptied of work by the destructor.
 */
#include "DelayProxy.h"
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include "support/LoopbackPorts.h"

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

DelayProxy::DelayProxy(int targetPort, double delaySeconds) : _target(targetPort), _delay(delaySeconds)
{
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname then reads back into addr.
    sockaddr_in addr = loopbackAddress(0);
    socklen_t len = sizeof addr;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(_listener, 16) != 0 || getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("the proxy cannot listen");
    _port = ntohs(addr.sin_port);
    _acceptor = std::thread([this] { accept(); });
}

DelayProxy::~DelayProxy()
{
    _stopping = true;
    shutdown(_listener, SHUT_RDWR);
    close(_listener);
    // Once the acceptor is joined no thread or socket can be added, so the lists below are
    // complete.
    _acceptor.join();
    {
        std::lock_guard lock(_mutex);
        for (int fd : _sockets) shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : _threads) t.join();
    // Closed only after the joins: a descriptor number freed earlier could be reused while a carry
    // thread still held it.
    for (int fd : _sockets) close(fd);
}

void DelayProxy::accept()
{
    while (!_stopping) {
        const int client = ::accept(_listener, nullptr, nullptr);
        // Shutting down the listener makes accept fail, which is how the destructor ends this
        // loop.
        if (client < 0) return;
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in addr = loopbackAddress(_target);
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            close(client);
            if (server >= 0) close(server);
            continue;
        }
        std::lock_guard lock(_mutex);
        _sockets.insert(_sockets.end(), {client, server});
        _threads.emplace_back([this, client, server] { carry(client, server); });
        _threads.emplace_back([this, client, server] { carry(server, client); });
    }
}

// One direction: what is read waits its delay on a queue, in order, then goes on.
void DelayProxy::carry(int from, int to)
{
    struct Chunk {
        // Each chunk has its own due time, so delays overlap: with 0.5 s, chunks read at 0.0 and
        // 0.1 are due at 0.5 and 0.6.
        Clock::time_point due;
        std::string bytes;
    };
    std::mutex m;
    std::condition_variable ready;
    std::deque<Chunk> queue;
    bool ended = false;
    std::thread writer([&] {
        std::unique_lock lock(m);
        while (true) {
            ready.wait(lock, [&] { return ended || !queue.empty(); });
            if (queue.empty()) return;
            const Chunk c = queue.front();
            if (ready.wait_until(lock, c.due, [&] { return ended; })) return;
            queue.pop_front();
            // Sending without the lock lets the reader go on stamping arrivals while a slow
            // receiver blocks this thread.
            lock.unlock();
            const bool sent =
                send(to, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(c.bytes.size());
            lock.lock();
            if (!sent) return;
        }
    });
    char buf[16384];
    for (ssize_t n; (n = recv(from, buf, sizeof buf, 0)) > 0;) {
        std::lock_guard lock(m);
        queue.push_back(
            {Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_delay)),
             std::string(buf, static_cast<std::size_t>(n))});
        ready.notify_one();
    }
    {
        std::lock_guard lock(m);
        ended = true;
        ready.notify_one();
    }
    // The writer uses this function's locals by reference, so it must finish before they go.
    writer.join();
    shutdown(to, SHUT_WR);
}
