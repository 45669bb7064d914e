#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include "host/desktop/net/VersusSession.h"

// TestPlayer: a VersusSession with everything it reported kept in order, and a wait for what
// a test expects (a hang guard of minutes, never a speed check).
class TestPlayer {
public:
    using Event = VersusSession::Event;
    using Check = std::function<bool(const std::vector<Event>&)>;

    TestPlayer(const std::vector<std::string>& servers, const std::string& name);
    explicit TestPlayer(const NetSettings& settings);

    VersusSession& session() { return *_session; }
    void quit() { _session.reset(); }
    // True once check holds for the events so far.
    bool waitFor(const Check& check, int seconds = 120);
    std::vector<Event> events();

    // What the tests ask about the events.
    static std::vector<Event> ofType(const std::vector<Event>& events, Event::Type type);
    static std::vector<std::vector<std::uint8_t>> records(const std::vector<Event>& events, int code);
    static bool noted(const std::vector<Event>& events, const std::string& part);
    // The match id from the "matched in ID" note, "" before.
    static std::string matchId(const std::vector<Event>& events);

    static std::vector<std::uint8_t> info(const char* country);

private:
    std::mutex _mutex;
    std::condition_variable _signal;
    std::vector<Event> _events;
    std::unique_ptr<VersusSession> _session;
};
