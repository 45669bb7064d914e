#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace eng {
class Scene;
}

// FrameLog: times frames of the running game into a CSV file ("frame,ms,loading"), each until
// its drawing is finished (a driver that queues frames would otherwise charge one frame for the
// backlog of many). A frame's time runs from the last mark (the previous frame's end, or a restart when the game was
// not the one waiting, as for a script's next line) to its end, so the input it handled counts. A frame loads when it
// decoded an image, opened a font or put up another scene; those are told apart so a session's slowest ordinary frame
// can be judged on its own. Writes nothing when never opened.
class FrameLog {
public:
    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool open(const std::string& path);
    bool isOpen() const { return _file != nullptr; }

    void restart();
    void frameEnded();

private:
    std::FILE* _file = nullptr;
    long _frame = 0;
    std::chrono::steady_clock::time_point _start;
    size_t _loadsBefore = 0;
    const eng::Scene* _sceneBefore = nullptr;
};
