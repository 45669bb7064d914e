#pragma once
#include <memory>
#include <string>
#include <vector>
#include "tools/soak/SoakSession.h"

// Output of one run of the desktop program: its exit code and the host log's lines.
struct AppRun {
    int exitCode = -1;
    std::vector<std::string> hostLog;

    bool logHas(const std::string& line) const;
    // Lines that start with the message name, in order.
    std::vector<std::string> logLines(const std::string& message) const;
};

// AppRunner: runs the desktop program headless on a script, in a scratch directory of its own
// (made on construction, removed on destruction unless kept). The data directory survives
// between runs, so a later run sees what an earlier one saved. Dumps and screenshots named
// in a script land in the scratch directory. A run either plays a whole script or, started as
// a session on a pipe, takes one line at a time from a test that looks at the screen between.
class AppRunner {
public:
    using Args = std::vector<std::string>;

    static constexpr long kDay1 = 1700000000; // a fixed clock: every run deals the same pieces
    static constexpr long kSecondsPerDay = 86400;

    AppRunner();
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // `extra`: options after the usual ones (a developer shortcut).
    AppRun run(const std::string& script, long seed = kDay1, const Args& extra = {}) const;
    std::unique_ptr<SoakSession> start(long seed = kDay1, const Args& extra = {}) const;
    // Ends a started session's run: its exit status and host log.
    AppRun finish(SoakSession& session) const;
    // Sends a script's lines one by one; false at the first that fails (see `lastError`).
    static bool play(SoakSession& session, const std::string& script);

    std::string path(const std::string& name) const { return _dir + "/" + name; }
    std::string dataFile(const std::string& name) const { return path("data/" + name); }
    void keep() { _keep = true; }
    // Passes the data directory relative to the program's working directory (same place).
    void useRelativeDataDir() { _relativeData = true; }

    // The text of tests/e2e/scripts/NAME.
    static std::string script(const std::string& name);

private:
    // The program's options besides the script.
    Args options(long seed, const Args& extra) const;

    std::string _dir;
    bool _keep = false;
    bool _relativeData = false;
};
