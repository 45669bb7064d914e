/*
 * Saves whole files from memory on one thread, keeping only the newest waiting bytes for a path
 * and trying failed writes again later. write() puts the bytes in _pending and the path in _order;
 * writeNext() takes the front path, writes it with the mutex released and lets record() note the
 * outcome in _failed and _retry. Callers that need a result wait on _done, signalled after each
 * write. Whenever the mutex is free, a path is in _order exactly when it is in _pending, and never
 * in both _pending and _retry.
 */
#include "engine/io/BackgroundWriter.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include "engine/io/FileUtils.h"
#include "engine/io/SaveReport.h"
#include "engine/io/Threads.h"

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
    // Must come before _stopping is set: from then on run() no longer requeues failed bytes, so
    // this is their last try and the place where losses are reported.
    finish();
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
        std::unique_lock<std::mutex> lock(_mutex);
        if (kBackgroundThreads && !_thread.joinable()) _thread = std::thread([this] { run(); });
        // Older bytes that failed must go, or a later requeueFailed() would put them over the
        // newer ones.
        _retry.erase(path);
        queue(path, std::move(bytes));
        if (!kBackgroundThreads) writeHere(lock);
    }
    _work.notify_one();
}

// Without threads the writes happen in the caller, and failed ones ride along with the next.
void BackgroundWriter::writeHere(std::unique_lock<std::mutex>& lock)
{
    if (!_retry.empty() && std::chrono::steady_clock::now() >= _retryAt) requeueFailed();
    while (!_order.empty()) writeNext(lock);
}

// Newest bytes go to the back: what was asked later lands later (an item's stock after the game
// it changed).
void BackgroundWriter::queue(const std::string& path, std::string bytes)
{
    // With a, b waiting, new bytes for a make the order b, a, and a is written once.
    if (_pending.count(path) != 0) std::erase(_order, path);
    _pending[path] = std::move(bytes);
    _order.push_back(path);
}

void BackgroundWriter::record(const std::string& path, bool written, std::string bytes, int error)
{
    if (written) {
        _failed.erase(path);
        SaveReport::recover(path);
        return;
    }
    _failed.insert(path);
    _retryAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRetryMillis);
    // Newer bytes asked meanwhile supersede these.
    if (_pending.count(path) == 0) _retry[path] = std::move(bytes);
    SaveReport::fail(path, "cannot save " + path + ": " + std::strerror(error) + "; trying again");
}

bool BackgroundWriter::busyWith(const std::string& path) const { return _writing == path || _pending.count(path) != 0; }

// False when the last finished write of this path failed. Bytes waiting in _retry do not count as
// busy, so this does not wait for another try.
bool BackgroundWriter::settle(const std::string& path)
{
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [&] { return !busyWith(path); });
    return _failed.count(path) == 0;
}

void BackgroundWriter::cancel(const std::string& path)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // Both change together: a path left only in _order would make writeNext() write an empty file.
    if (_pending.erase(path)) std::erase(_order, path);
    _retry.erase(path);
    _done.wait(lock, [&] { return _writing != path; });
}

void BackgroundWriter::flush()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [&] { return _pending.empty() && _writing.empty(); });
}

void BackgroundWriter::requeueFailed()
{
    for (auto& [path, bytes] : _retry) queue(path, std::move(bytes));
    _retry.clear();
}

bool BackgroundWriter::finish()
{
    std::unique_lock<std::mutex> lock(_mutex);
    // Failed bytes get another try at once, whatever _retryAt says. What is in _retry after the
    // wait has failed again; it is reported and given up.
    requeueFailed();
    if (!kBackgroundThreads) writeHere(lock);
    _work.notify_one();
    _done.wait(lock, [&] { return _pending.empty() && _writing.empty(); });
    for (const auto& [path, bytes] : _retry) SaveReport::say("the last changes to " + path + " could not be saved");
    const bool saved = _retry.empty();
    _retry.clear();
    return saved;
}

void BackgroundWriter::run()
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        const auto ready = [&] { return _stopping || !_order.empty(); };
        // Failed writes wait a while, so a full disk does not spin the thread.
        if (_retry.empty() || _stopping) _work.wait(lock, ready);
        else _work.wait_until(lock, _retryAt, ready);
        if (!_retry.empty() && !_stopping && std::chrono::steady_clock::now() >= _retryAt) requeueFailed();
        if (_order.empty()) return; // stopping with nothing left
        writeNext(lock);
    }
}

void BackgroundWriter::writeNext(std::unique_lock<std::mutex>& lock)
{
    const std::string path = _order.front();
    _order.pop_front();
    std::string bytes = std::move(_pending[path]);
    _pending.erase(path);
    // Set before the unlock, since the path has just left _pending and busyWith() must still see
    // it.
    _writing = path;
    lock.unlock();
    // A failed write keeps the previous file whole, as a direct one would.
    const bool written = FileUtils::writeFileAtomically(path, bytes);
    // Read before lock(), which may change errno.
    const int error = errno;
    lock.lock();
    record(path, written, std::move(bytes), error);
    _writing.clear();
    _done.notify_all();
}

} // namespace eng
