/*
 * Runs nats-server as a child process and talks to it through its configuration file, signals, log
 * file and monitoring port. The constructor returns as soon as the child is forked, so callers
 * need waitHealthy before they connect. Folder, ports and PID are fixed at construction; a reload
 * rewrites the same file and signals the same process.
 */
#include "NatsServer.h"
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "support/LoopbackPorts.h"

namespace {

// Returns the reply as received, status line and headers included, or an empty string when the
// connection fails. Asking in HTTP/1.0 has the server close the connection after answering, which
// ends the receive loop.
std::string httpGet(int port, const std::string& path)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in addr = loopbackAddress(port);
    // Two seconds bound each receive, so a server that accepts but stays silent cannot stall the
    // polling.
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string reply;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        const std::string req = "GET " + path + " HTTP/1.0\r\n\r\n";
        if (send(fd, req.data(), req.size(), 0) == static_cast<ssize_t>(req.size())) {
            char buf[1024];
            for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    return reply;
}

} // namespace

NatsServer::NatsServer(const std::string& extraConfig, const std::string& scheme) : _scheme(scheme)
{
    std::string pattern = std::string(TESS_BUILD_DIR) + "/natsserver-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the server folder");
    _dir = pattern;
    const std::vector<int> ports = freeLoopbackPorts(2);
    _clientPort = ports[0];
    _httpPort = ports[1];
    writeConfig(extraConfig);
    // Both paths are built before the fork, which leaves the child nothing to do but exec.
    const std::string config = _dir + "/server.conf", logFile = _dir + "/server.log";
    _pid = fork();
    if (_pid == 0) {
        execlp("nats-server", "nats-server", "-c", config.c_str(), "-l", logFile.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit skips the exit handlers and stream buffers copied from
        // the parent, which would otherwise run twice; the parent notices the death in
        // waitHealthy.
        _exit(127);
    }
    if (_pid < 0) throw std::runtime_error("cannot start nats-server");
}

NatsServer::~NatsServer()
{
    // The PID is -1 once waitHealthy has collected a dead child, and kill would take -1 to mean
    // every process it may signal.
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        // Waiting here keeps the server from still writing into the folder while it is removed.
        waitpid(_pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

void NatsServer::writeConfig(const std::string& extraConfig)
{
    std::ofstream out(_dir + "/server.conf");
    out << "listen: 127.0.0.1:" << _clientPort << "\nhttp: 127.0.0.1:" << _httpPort << "\njetstream { store_dir: \""
        << _dir << "/store\" }\n"
        << extraConfig;
}

std::string NatsServer::url() const { return _scheme + "://127.0.0.1:" + std::to_string(_clientPort); }

bool NatsServer::waitHealthy(int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG this gives the PID only if the child has ended, so a rejected configuration
        // fails at once instead of using up the whole timeout.
        if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
            _pid = -1;
            break;
        }
        if (monitor("/healthz").find("\"ok\"") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "nats-server did not come up:\n%s\n", log().c_str());
    return false;
}

void NatsServer::reload(const std::string& extraConfig)
{
    writeConfig(extraConfig);
    ::kill(_pid, SIGHUP);
}

std::string NatsServer::log() const
{
    std::ifstream in(_dir + "/server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string NatsServer::monitor(const std::string& path) const { return httpGet(_httpPort, path); }
