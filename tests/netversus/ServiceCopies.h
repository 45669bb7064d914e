#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// ServiceCopies: real copies of the game service program against a cluster, each with its own
// log file. Copies can be killed, stalled and started again; the destructor stops every one
// still running, by its PID.
class ServiceCopies {
public:
    ServiceCopies(std::string servers, int count, std::vector<std::string> extraArgs = {});
    ~ServiceCopies();
    ServiceCopies(const ServiceCopies&) = delete;
    ServiceCopies& operator=(const ServiceCopies&) = delete;

    void start(int i);
    void kill(int i);  // SIGKILL
    void stop(int i);  // SIGTERM and wait
    void pause(int i); // SIGSTOP
    void resume(int i);
    // True once every running copy says it serves (a hang guard of minutes).
    bool waitServing(int seconds = 180);
    std::string log(int i) const;

private:
    std::string logPath(int i) const;

    std::string _servers;
    std::vector<std::string> _extra;
    std::vector<pid_t> _pids;
    std::string _dir;
};
