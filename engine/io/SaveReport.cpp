/*
 * Guards a set of failing subjects and one sink with a single mutex; a line goes through fail only
 * when its subject enters the set, and recover takes the subject out again.
 */
#include "engine/io/SaveReport.h"
#include <cstdio>
#include <mutex>
#include <set>

namespace eng {

namespace {

struct ReportState {
    std::mutex mutex;
    SaveReport::Sink sink;
    std::set<std::string> failing;
};

// Never destroyed: writers say what they lost while the process ends.
ReportState& state()
{
    static ReportState* s = new ReportState;
    return *s;
}

// The caller holds the mutex, so lines come out whole and one at a time; a sink must not call back
// into SaveReport, which would lock the same mutex twice.
void emit(ReportState& s, const std::string& line)
{
    if (s.sink) s.sink(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void SaveReport::setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

void SaveReport::fail(const std::string& subject, const std::string& line)
{
    ReportState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.failing.insert(subject).second) emit(s, line);
}

void SaveReport::recover(const std::string& subject)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().failing.erase(subject);
}

void SaveReport::say(const std::string& line)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    emit(state(), line);
}

void SaveReport::reset()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().failing.clear();
    state().sink = nullptr;
}

} // namespace eng
