#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// NatsCluster: real nats-server processes with JetStream, clustered on loopback ports found
// free, each with its own config and store folder under the build directory (a server that finds
// its ports taken is moved to new ones). Servers can be stopped, killed and started again (same
// ports, same store); the destructor stops every one still running, by its PID, and removes the
// folder. With an identity the servers run as a deployment's: TLS for clients and routes, and
// only signed-in clients, each held to its role (tls:// URLs).
class ClusterIdentity;

class NatsCluster {
public:
    explicit NatsCluster(int size = 3, const ClusterIdentity* identity = nullptr);
    ~NatsCluster();
    NatsCluster(const NatsCluster&) = delete;
    NatsCluster& operator=(const NatsCluster&) = delete;

    // "nats://127.0.0.1:P1,nats://127.0.0.1:P2,..."
    std::string urls() const;
    std::vector<std::string> urlList() const;
    int clientPort(int i) const { return _servers[static_cast<std::size_t>(i)].clientPort; }
    // True once every running server answers its health check with JetStream up. A server that
    // could not bind its ports is moved to new ones; on failure the servers' logs go to stderr.
    bool waitHealthy(int seconds = 180);

    void start(int i);
    void kill(int i);  // SIGKILL: the server vanishes mid-conversation
    void stop(int i);  // SIGTERM and wait
    void pause(int i); // SIGSTOP: the server stalls, its connections stay open
    void resume(int i);
    void stopAll();
    void startAll();
    // Every server's configuration written again and read again by the running ones (SIGHUP):
    // revocations take hold.
    void reload();
    bool isRunning(int i) const { return _servers[static_cast<std::size_t>(i)].pid > 0; }

private:
    struct Server {
        int clientPort = 0, routePort = 0, httpPort = 0;
        pid_t pid = -1;
        std::string config;
    };
    static void givePorts(Server& s);
    void writeConfig(int i);
    void writeConfigs();
    std::string logPath(int i) const;
    void restartEnded();

    std::string _dir;
    std::vector<Server> _servers;
    const ClusterIdentity* _identity;
};
