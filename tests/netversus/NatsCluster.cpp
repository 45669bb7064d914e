/*
 * Runs a group of nats-server child processes that tests can stop, stall and start again.
 * Construction makes a folder, draws ports for every server, writes every config and only then
 * forks, because each config names the route ports of the whole group. The methods share each
 * server's pid: positive from the fork until the child is reaped, -1 otherwise. waitHealthy polls
 * the servers over HTTP and, through restartEnded, replaces those that ended.
 */
#include "NatsCluster.h"
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "ClusterIdentity.h"
#include "support/LoopbackPorts.h"

namespace {

// Opening at the end makes tellg the file's size. With 1000 bytes in the file and 600 asked for,
// reading starts at 400; with 200 in the file, the start of -400 is raised to 0 and all 200 are
// read. A file that cannot be opened gives "".
std::string tail(const std::string& path, std::size_t bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    const std::streamoff start = std::max<std::streamoff>(0, size - static_cast<std::streamoff>(bytes));
    std::string text(static_cast<std::size_t>(size - start), '\0');
    in.seekg(start);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

// The body of GET path on a loopback port, "" when it does not answer.
std::string httpGet(int port, const std::string& path)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Each recv waits two seconds at most, so a stalled server that still accepts connections
    // cannot hang the health poll.
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // Under HTTP/1.0 the server closes the connection after its reply, which is what ends the
        // recv loop below. The text gathered includes the status line and headers, so the caller
        // searches in it.
        const std::string req = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (send(fd, req.data(), req.size(), 0) == static_cast<ssize_t>(req.size())) {
            char buf[4096];
            for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    return reply;
}

} // namespace

NatsCluster::NatsCluster(int size, const ClusterIdentity* identity)
    : _servers(static_cast<std::size_t>(size)), _identity(identity)
{
    // mkdtemp overwrites the X characters in place, so it needs a writable string, and pattern
    // then holds the real folder name.
    std::string pattern = std::string(TESS_BUILD_DIR) + "/netversus-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the cluster folder");
    _dir = pattern;
    for (Server& s : _servers) givePorts(s);
    writeConfigs();
    startAll();
}

NatsCluster::~NatsCluster()
{
    // The servers write their logs and stores in the folder, so they must have ended before it is
    // removed. The error_code form keeps a failed removal from throwing out of the destructor.
    stopAll();
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

void NatsCluster::givePorts(Server& s)
{
    const std::vector<int> ports = freeLoopbackPorts(3);
    s.clientPort = ports[0];
    s.routePort = ports[1];
    s.httpPort = ports[2];
}

void NatsCluster::writeConfigs()
{
    for (int i = 0; i < static_cast<int>(_servers.size()); ++i) writeConfig(i);
}

std::string NatsCluster::logPath(int i) const { return _dir + "/server" + std::to_string(i) + ".log"; }

void NatsCluster::writeConfig(int i)
{
    Server& s = _servers[static_cast<std::size_t>(i)];
    const std::string store = _dir + "/store" + std::to_string(i);
    // An existing folder is left as it is, so writing a config again for a reload or a move keeps
    // the server's store.
    std::filesystem::create_directories(store);
    s.config = _dir + "/server" + std::to_string(i) + ".conf";
    std::ofstream out(s.config);
    out << "server_name: s" << i << "\nlisten: 127.0.0.1:" << s.clientPort << "\nhttp: 127.0.0.1:" << s.httpPort
        << "\njetstream { store_dir: \"" << store << "\" }\n";
    if (_identity) out << _identity->serverConfig();
    // A lone server gets no cluster block and runs unclustered.
    if (_servers.size() > 1) {
        out << "cluster {\n  name: tess\n  listen: 127.0.0.1:" << s.routePort << "\n";
        if (_identity) out << "  " << _identity->routeTls();
        out << "  routes: [\n";
        // The list includes this server's own route port, so every server is given the same one.
        for (const Server& other : _servers) out << "    nats-route://127.0.0.1:" << other.routePort << "\n";
        out << "  ]\n}\n";
    }
}

std::vector<std::string> NatsCluster::urlList() const
{
    std::vector<std::string> urls;
    const std::string scheme = _identity ? "tls" : "nats";
    for (const Server& s : _servers) urls.push_back(scheme + "://127.0.0.1:" + std::to_string(s.clientPort));
    return urls;
}

std::string NatsCluster::urls() const
{
    std::string text;
    for (const std::string& u : urlList()) text += (text.empty() ? "" : ",") + u;
    return text;
}

void NatsCluster::start(int i)
{
    Server& s = _servers[static_cast<std::size_t>(i)];
    // Forking again here would overwrite the pid of a running server, and nothing could stop or
    // reap it afterwards.
    if (s.pid > 0) return;
    const std::string log = logPath(i);
    const pid_t pid = fork();
    if (pid == 0) {
        // execlp returns only on failure, for instance when nats-server is not on the PATH. _exit
        // then ends the child without running the test program's exit handlers; the parent sees no
        // error here, only a child that has ended.
        execlp("nats-server", "nats-server", "-c", s.config.c_str(), "-l", log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) throw std::runtime_error("cannot start nats-server");
    s.pid = pid;
}

void NatsCluster::kill(int i)
{
    Server& s = _servers[static_cast<std::size_t>(i)];
    if (s.pid <= 0) return;
    ::kill(s.pid, SIGKILL);
    // SIGKILL ends even a paused server. Waiting reaps the child, so its pid cannot pass to
    // another process while it is still stored here.
    waitpid(s.pid, nullptr, 0);
    s.pid = -1;
}

void NatsCluster::pause(int i)
{
    // A paused server keeps its pid and still counts as running, so waitHealthy does not succeed
    // until it is resumed.
    if (isRunning(i)) ::kill(_servers[static_cast<std::size_t>(i)].pid, SIGSTOP);
}

void NatsCluster::resume(int i)
{
    if (isRunning(i)) ::kill(_servers[static_cast<std::size_t>(i)].pid, SIGCONT);
}

void NatsCluster::stop(int i)
{
    Server& s = _servers[static_cast<std::size_t>(i)];
    if (s.pid <= 0) return;
    ::kill(s.pid, SIGTERM);
    ::kill(s.pid, SIGCONT); // a paused server must run to end
    // A server that does not end within a minute is killed.
    for (int tries = 0; tries < 600; ++tries) {
        // With WNOHANG the result is 0 while the server still runs, and its pid once it has ended
        // and been reaped.
        if (waitpid(s.pid, nullptr, WNOHANG) == s.pid) {
            s.pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(i);
}

void NatsCluster::reload()
{
    // The files must be complete before the signal, since SIGHUP makes a server read its config
    // again. Stopped servers get theirs rewritten too and read it at their next start.
    writeConfigs();
    for (const Server& s : _servers)
        if (s.pid > 0) ::kill(s.pid, SIGHUP);
}

void NatsCluster::stopAll()
{
    for (int i = 0; i < static_cast<int>(_servers.size()); ++i) stop(i);
}

void NatsCluster::startAll()
{
    for (int i = 0; i < static_cast<int>(_servers.size()); ++i) start(i);
}

// A server whose ports were taken by another program before it could bind them ends at once; it
// gets fresh ports and starts again, and every config names its new route port.
void NatsCluster::restartEnded()
{
    for (int i = 0; i < static_cast<int>(_servers.size()); ++i) {
        Server& s = _servers[static_cast<std::size_t>(i)];
        // This call also reaps an ended server, so its pid must be cleared below or start would
        // take it for running.
        if (s.pid <= 0 || waitpid(s.pid, nullptr, WNOHANG) != s.pid) continue;
        std::fprintf(stderr, "nats-server s%d ended at start; moving it to new ports:\n%s\n", i,
                     tail(logPath(i), 600).c_str());
        s.pid = -1;
        givePorts(s);
        // All configs are rewritten because each lists the changed route port. Running servers are
        // not signalled; the moved one finds their route ports in its own config.
        writeConfigs();
        start(i);
    }
}

bool NatsCluster::waitHealthy(int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        restartEnded();
        bool all = true;
        // Servers stopped on purpose are skipped, so a cluster with none running counts as healthy
        // at once.
        for (const Server& s : _servers)
            if (s.pid > 0 && httpGet(s.httpPort, "/healthz").find("\"ok\"") == std::string::npos) all = false;
        if (all) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (int i = 0; i < static_cast<int>(_servers.size()); ++i)
        std::fprintf(stderr, "nats-server s%d, end of its log:\n%s\n", i, tail(logPath(i), 1500).c_str());
    return false;
}
