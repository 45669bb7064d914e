/*
 * Runs one session for a test and keeps what it reports. events() moves new reports out of the
 * session into _events under _mutex and returns a copy, so the static helpers search a snapshot
 * without locking. waitFor() repeats that until its check holds or time runs out.
 */
#include "TestPlayer.h"

namespace {

NetSettings openSettings(const std::vector<std::string>& servers, const std::string& name)
{
    NetSettings settings;
    settings.servers = servers;
    settings.playerName = name;
    return settings;
}

} // namespace

TestPlayer::TestPlayer(const std::vector<std::string>& servers, const std::string& name)
    : TestPlayer(openSettings(servers, name))
{}

TestPlayer::TestPlayer(const NetSettings& settings)
{
    _session = std::make_unique<VersusSession>(settings);
    // The callback only wakes a waiter; the events stay in the session until events() takes them.
    _session->setWakeup([this] { _signal.notify_all(); });
}

std::vector<TestPlayer::Event> TestPlayer::events()
{
    std::lock_guard lock(_mutex);
    // After quit() there is no session, but the events already taken stay readable.
    if (_session)
        for (Event& e : _session->takeEvents()) _events.push_back(std::move(e));
    return _events;
}

bool TestPlayer::waitFor(const Check& check, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (check(events())) return true;
        // Locked only after events() has returned, since that locks the same non-recursive mutex.
        // A wakeup that comes before the wait starts is lost, so the 50 ms limit makes the loop
        // look again.
        std::unique_lock lock(_mutex);
        _signal.wait_for(lock, std::chrono::milliseconds(50));
    }
    return check(events());
}

std::vector<TestPlayer::Event> TestPlayer::ofType(const std::vector<Event>& events, Event::Type type)
{
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.type == type) out.push_back(e);
    return out;
}

std::vector<std::vector<std::uint8_t>> TestPlayer::records(const std::vector<Event>& events, int code)
{
    std::vector<std::vector<std::uint8_t>> out;
    for (const Event& e : events)
        if (e.type == Event::Type::Record && e.code == code) out.push_back(e.bytes);
    return out;
}

bool TestPlayer::noted(const std::vector<Event>& events, const std::string& part)
{
    for (const Event& e : events)
        if (e.type == Event::Type::Note && e.text.find(part) != std::string::npos) return true;
    return false;
}

std::string TestPlayer::matchId(const std::vector<Event>& events)
{
    const std::string mark = "matched in ";
    // The first note with the mark decides, even if later ones follow.
    for (const Event& e : events)
        if (e.type == Event::Type::Note && e.text.find(mark) != std::string::npos)
            return e.text.substr(e.text.find(mark) + mark.size(), 32);
    return "";
}

std::vector<std::uint8_t> TestPlayer::info(const char* country)
{
    std::vector<std::uint8_t> bytes(16, 0);
    bytes[0] = static_cast<std::uint8_t>(country[0]);
    bytes[1] = static_cast<std::uint8_t>(country[1]);
    return bytes;
}
