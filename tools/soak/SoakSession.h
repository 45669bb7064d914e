#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>
#include "tools/automation/DumpTree.h"

// SoakSession: one run of the desktop program driven over a pipe ("--script -"): each command
// line is sent and its answer awaited, so the driver can look at the screen (a dump) before it
// decides what to do next. Keeps the count of game seconds played. Owns the child process.
class SoakSession {
public:
    // A line unanswered this long means the program hangs (a guard, not a speed check).
    static constexpr int kDefaultAnswerLimit = 600;

    // `args`: the program's options besides "--script -"; `answerLimit`: seconds a line may take
    // before the program is killed and the line fails.
    SoakSession(const std::string& program, std::vector<std::string> args, std::string workDir,
                int answerLimit = kDefaultAnswerLimit);
    ~SoakSession();
    SoakSession(const SoakSession&) = delete;
    SoakSession& operator=(const SoakSession&) = delete;

    bool isRunning() const { return _running; }
    // Sends one line; false once the program answered "ended", failed the line or went away
    // (then `lastError` says which).
    bool send(const std::string& line);

    bool wait(float seconds);
    bool tap(float x, float y);
    bool drag(float x1, float y1, float x2, float y2, float seconds);
    bool back() { return send("key back"); }
    // The screen as it is now; nullopt when the program could not write or we could not read it.
    std::optional<DumpTree> dump();
    bool screenshot(const std::string& path) { return send("screenshot " + path); }

    // Closes the pipe and waits for the program; its exit status (128 + signal when killed).
    int finish();

    double gameSeconds() const { return _gameSeconds; }
    const std::string& lastError() const { return _lastError; }

private:
    bool readAnswer(std::string& answer);
    void kill();

    pid_t _pid = -1;
    int _toChild = -1;
    int _fromChild = -1;
    std::string _pending; // read but not yet split into lines
    std::string _dumpPath;
    int _answerLimit;
    bool _running = false;
    double _gameSeconds = 0;
    std::string _lastError;
};
