/*
 * Holds the newest bytes per path in _pending and the turn of each path in _order, while a single
 * worker thread takes them one by one and writes them out. The mutex guards all of that state but
 * is released during the disk write. Callers that wait (settle, cancel, flush) sleep on _done,
 * which the worker signals after each file.
 */
#include "engine/io/BackgroundWriter.h"
#include <memory>
#include "engine/io/FileUtils.h"

namespace eng {

namespace {

std::unique_ptr<BackgroundWriter>& instance()
{
    static std::unique_ptr<BackgroundWriter> writer;
    return writer;
}

} // namespace

BackgroundWriter* BackgroundWriter::getInstance()
{
    if (!instance()) instance().reset(new BackgroundWriter());
    return instance().get();
}

void BackgroundWriter::reset() { instance().reset(); }

BackgroundWriter::~BackgroundWriter()
{
    flush();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _work.notify_all();
    if (_thread.joinable()) _thread.join();
}

void BackgroundWriter::write(const std::string& path, std::string bytes)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_thread.joinable()) _thread = std::thread([this] { run(); });
        // A path already waiting keeps its place and just gets new bytes: writes of A, B, then A
        // again before the worker wakes give one write of A's second content, then B.
        auto [it, added] = _pending.try_emplace(path);
        it->second = std::move(bytes);
        if (added) _order.push_back(path);
    }
    _work.notify_one();
}

// The caller must hold _mutex.
bool BackgroundWriter::busyWith(const std::string& path) const { return _writing == path || _pending.count(path) != 0; }

bool BackgroundWriter::settle(const std::string& path)
{
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [&] { return !busyWith(path); });
    // A path that was never written also counts as settled well.
    return _failed.count(path) == 0;
}

void BackgroundWriter::cancel(const std::string& path)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // _pending and _order must name the same paths, so both entries go together.
    if (_pending.erase(path)) std::erase(_order, path);
    _done.wait(lock, [&] { return _writing != path; });
}

void BackgroundWriter::flush()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [&] { return _pending.empty() && _writing.empty(); });
}

void BackgroundWriter::run()
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _work.wait(lock, [&] { return _stopping || !_order.empty(); });
        if (_order.empty()) return; // stopping with nothing left
        const std::string path = _order.front();
        _order.pop_front();
        const std::string bytes = std::move(_pending[path]);
        _pending.erase(path);
        // Moved from _pending to _writing under one lock, so a waiting caller sees the path as
        // busy throughout. A write() of it from here on makes a fresh entry with its own turn.
        _writing = path;
        lock.unlock();
        // A failed write keeps the previous file whole, as a direct one would.
        const bool written = FileUtils::writeFileAtomically(path, bytes);
        lock.lock();
        // The result is stored before _writing clears, so settle() wakes to the outcome of this
        // write.
        if (written) _failed.erase(path);
        else _failed.insert(path);
        _writing.clear();
        _done.notify_all();
    }
}

} // namespace eng
