#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// NatsServer: one real nats-server on free loopback ports with the given extra configuration
// (trust chain, TLS), in its own folder under the build directory. Stopped by its PID, and the
// folder removed, when it goes.
class NatsServer {
public:
    explicit NatsServer(const std::string& extraConfig, const std::string& scheme = "nats");
    ~NatsServer();
    NatsServer(const NatsServer&) = delete;
    NatsServer& operator=(const NatsServer&) = delete;

    const std::string& dir() const { return _dir; }
    std::string url() const;
    int clientPort() const { return _clientPort; }
    // True once the monitoring port answers that the server is healthy; the log goes to stderr if not.
    bool waitHealthy(int seconds = 120);
    // Writes new extra configuration and has the server reload it.
    void reload(const std::string& extraConfig);
    std::string log() const;
    // The body a monitoring endpoint answers ("/routez"), "" when it does not.
    std::string monitor(const std::string& path) const;

private:
    void writeConfig(const std::string& extraConfig);

    std::string _dir;
    std::string _scheme;
    int _clientPort = 0, _httpPort = 0;
    pid_t _pid = -1;
};
