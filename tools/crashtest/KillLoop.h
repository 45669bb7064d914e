#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "tools/crashtest/SaveTarget.h"

// KillLoop: starts a child that saves one target forever, SIGKILLs it after a random delay and
// checks that the file holds the last save the child reported or the one it had in flight.
// The child reports each finished save's version over a pipe. Owns nothing between runs.
class KillLoop {
public:
    struct Options {
        int kills = 1000;
        int maxDelayMicros = 5000;
        unsigned seed = 1;
        // The program to run as `<program> --child <target> <dir>`; empty forks without exec.
        std::string program;
    };
    struct Summary {
        int kills = 0;
        int failures = 0;
        int keptReported = 0; // the last save the child reported
        int keptInFlight = 0; // the save that finished just before the kill
        int missing = 0;      // killed before its first save
        std::int64_t lastVersion = 0;
        int leftovers = 0;               // "<file>.*" entries the kills left beside the file
        std::vector<std::string> faults; // the first few failures, described
    };

    static Summary run(SaveTarget& target, const std::string& dir, const Options& options);
    // The child side; `ackFd` receives the loaded version, then each saved one.
    [[noreturn]] static void saveForever(SaveTarget& target, const std::string& dir, int ackFd);
    static std::string describe(const SaveTarget& target, const Summary& summary);
};
