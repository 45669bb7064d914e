#pragma once
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// The loopback address at a port (0: any free one), for the servers and proxies tests start.
inline sockaddr_in loopbackAddress(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// Distinct free loopback ports. Every socket stays bound until all are found, so no port is
// handed out twice.
inline std::vector<int> freeLoopbackPorts(std::size_t count)
{
    std::vector<int> fds, ports;
    for (std::size_t i = 0; i < count; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) break;
        fds.push_back(fd);
        sockaddr_in addr = loopbackAddress(0);
        socklen_t len = sizeof addr;
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            break;
        ports.push_back(ntohs(addr.sin_port));
    }
    for (const int fd : fds) close(fd);
    if (ports.size() != count) throw std::runtime_error("no free port");
    return ports;
}
