#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "host/desktop/net/MatchRelay.h"
#include "host/desktop/net/NatsLink.h"
#include "host/desktop/net/NetSettings.h"
#include "host/desktop/net/PeerKey.h"

struct LobbyEntry;

// VersusSession: one player's side of online versus over NATS, on a thread of its own: finds an
// opponent through the lobby slot (a create-only claim or a compare-and-set take), greets it on
// the match's subjects, then relays the game's records both ways with heartbeats. Every record
// is signed, and only the opponent's signature lets one in. The calls below only queue work;
// what happens comes back as events, taken by whoever drives the game (the engine's thread, or a
// simulated player). Owns its thread and its connection.
class VersusSession {
public:
    struct Event {
        enum class Type { Matched, Record, EnemyLeft, EnemyBack, Note };
        Type type = Type::Note;
        bool first = false;                  // Matched
        std::vector<std::uint8_t> ownInfo;   // Matched
        std::vector<std::uint8_t> enemyInfo; // Matched
        std::string text;                    // Matched: the opponent's name; Note: a log line
        int code = 0;                        // Record: the bridge code
        std::vector<std::uint8_t> bytes;     // Record
    };
    struct Stats {
        unsigned dropped = 0, duplicates = 0, gaps = 0, resent = 0;
    };

    explicit VersusSession(NetSettings settings);
    // Leaves a match or the lobby as a player would, then closes the connection.
    ~VersusSession();
    VersusSession(const VersusSession&) = delete;
    VersusSession& operator=(const VersusSession&) = delete;

    // A new opponent (leaving the current match first).
    void search(std::vector<std::uint8_t> info);
    // The same opponent again, once both ask.
    void rematch(std::vector<std::uint8_t> info);
    // A record of the game to the opponent (bridge codes 2, 3, 6, 7, 31, 37).
    void relay(int code, std::vector<std::uint8_t> bytes);
    void leave();

    std::vector<Event> takeEvents();
    // Called on the session's thread after events were added.
    void setWakeup(std::function<void()> wakeup);
    Stats stats() const;

private:
    struct Command {
        enum class Type { Search, Rematch, Relay, Leave, Message, Connection, Stop };
        Type type = Type::Stop;
        int code = 0;
        std::vector<std::uint8_t> bytes;
        std::string text;
        bool connected = false;
    };
    enum class Phase { Idle, Seeking, Waiting, Taking, Playing, Alone };

    static Command command(Command::Type type, int code = 0, std::vector<std::uint8_t> bytes = {},
                           std::string text = {});
    void post(Command c);
    void emitMatched();
    void run();
    bool handle(Command& c);
    void tick();
    double now() const;

    void startSearch(std::vector<std::uint8_t> info);
    void seek();
    void claimSlot(const std::optional<std::uint64_t>& revision);
    void takeWaiter(const LobbyEntry& waiter, std::uint64_t revision);
    void renew();
    void lookAtSlot();
    void slotChanged(const NatsLink::Slot& latest);
    // From the slot as last read.
    bool findTaker(const NatsLink::Slot& latest);
    void dropPendingHello();
    void enterMatch(const std::string& match);
    void playerFound(bool first, const WireRecord& greeting);
    void askRematch(std::vector<std::uint8_t> info);
    void startAgreedRematch();
    void relayRecord(int code, std::vector<std::uint8_t> bytes);
    void leaveMatch();
    void closeMatch(Phase next);
    void onMessage(const std::string& subject, const std::vector<std::uint8_t>& data);
    void onRecord(const WireRecord& r);
    void onGreeting(const std::string& sender, const WireRecord& r);
    void onConnection(bool connected, const std::string& url);
    void sendRecord(WireRecord::Kind kind, std::vector<std::uint8_t> payload);
    void publish(const WireRecord& r);
    void drop(const std::string& why);
    void emit(Event e);
    void note(const std::string& line);
    void backOff();
    void countRelay();

    const NetSettings _settings;
    const PeerKey _key;
    const std::string _me; // the key's id

    // Shared with the calling threads.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Command> _inbox;
    std::vector<Event> _events;
    std::function<void()> _wakeup;
    Stats _stats;

    // The session thread's own.
    std::unique_ptr<NatsLink> _link;
    Phase _phase = Phase::Idle;
    double _nextStep = 0;
    double _nextLook = 0;
    double _backoff = 0;
    double _phaseStart = 0;
    double _nextBeat = 0;
    std::string _match;
    std::string _opponent;
    std::vector<std::uint8_t> _opponentKey;
    std::string _expectedTaker;
    std::string _endedMatch, _endedOpponent; // the last match closed, for its late records
    std::uint64_t _revision = 0;             // of our latest write to the slot
    std::uint64_t _claimRevision = 0;        // of our claim
    std::optional<MatchRelay> _relay;
    MatchRelay::Counts _closed; // of the matches before this one
    std::optional<WireRecord> _pendingHello;
    std::string _pendingHelloFrom;
    std::vector<std::uint8_t> _info;
    std::vector<std::uint8_t> _enemyInfo;
    std::string _enemyName;
    bool _first = false;
    bool _wantRematch = false, _peerRematch = false;

    std::thread _thread;
};
