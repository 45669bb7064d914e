#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "host/desktop/net/DropTally.h"
#include "host/desktop/net/MatchRelay.h"
#include "host/desktop/net/NetLink.h"
#include "host/desktop/net/NetSettings.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/ServiceWire.h"
#include "host/desktop/net/VersusSignIn.h"

// VersusSession: one player's side of online versus through the game service, on a thread of
// its own: sends a ticket (again while it waits, backing off when refused), takes the match the
// service makes, then relays the game's records both ways through it with heartbeats, and hands
// on the service's clock and its one result. Every record is signed, and only the opponent's
// signature lets one in. The calls below only queue work; what happens comes back as events,
// taken by whoever drives the game (the engine's thread, or a simulated player). Owns its thread
// and its connection; where the build has no threads (the browser), poll() does the thread's work.
class VersusSession {
public:
    struct Event {
        enum class Type { Matched, Record, EnemyLeft, Clock, Result, Link, Note, SignInFailed };
        Type type = Type::Note;
        bool first = false;                  // Matched
        std::vector<std::uint8_t> ownInfo;   // Matched
        std::vector<std::uint8_t> enemyInfo; // Matched
        std::string text;                    // Matched: the opponent's name; Note: a log line; SignInFailed: why
        int code = 0;                        // Record: the bridge code
        std::vector<std::uint8_t> bytes;     // Record
        int tenths = 0;                      // Clock: tenths of a second left
        int win = 0;                         // Result: 1 won, -1 lost, 0 draw
        bool lost = false;                   // Link: this side or the opponent has been silent past the blip time
    };
    struct Stats {
        unsigned dropped = 0, duplicates = 0, gaps = 0, resent = 0;
    };

    explicit VersusSession(NetSettings settings);
    // Leaves a match or stops searching as a player would, then closes the connection.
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

    // Without a thread of its own: handles what came and is due, without waiting; call it every
    // frame. With one, nothing.
    void poll();

    std::vector<Event> takeEvents();
    // Called on the session's thread after events were added.
    void setWakeup(std::function<void()> wakeup);
    Stats stats() const;
    const std::string& id() const { return _me; }

private:
    struct Command {
        enum class Type { Search, Rematch, Relay, Leave, Message, Connection, TicketReply, Refusal, Stop };
        Type type = Type::Stop;
        int code = 0;
        std::vector<std::uint8_t> bytes;
        std::string text;
        bool connected = false; // Connection; TicketReply: whether a reply came; Refusal: of the sign-in
    };
    enum class Phase { Idle, Searching, Playing, Alone };

    static Command command(Command::Type type, int code = 0, std::vector<std::uint8_t> bytes = {},
                           std::string text = {});
    void post(Command c);
    void run();
    bool step(std::chrono::milliseconds wait);
    void connect();
    bool handle(Command& c);
    void tick();
    double now() const;

    void startSearch(std::vector<std::uint8_t> info);
    void sendTicket();
    void onTicketReply(std::uint32_t search, const std::optional<std::vector<std::uint8_t>>& reply);
    void askRematch(std::vector<std::uint8_t> info);
    void relayRecord(int code, std::vector<std::uint8_t> bytes);
    void leaveMatch();
    void closeMatch(Phase next);
    void onMessage(const std::vector<std::uint8_t>& data);
    void onMatched(const ServiceNotice& n);
    void onRecord(const ServiceNotice& n);
    void onClock(const ServiceNotice& n);
    void onResult(const ServiceNotice& n);
    void deliver(const WireRecord& r);
    void onConnection(bool connected, const std::string& url);
    void onRefusal(bool signIn, const std::string& why);
    void signInFailed(const std::string& why);
    void checkLink(double t);
    void leaveServer();
    void mendConnection(double t);
    void sendRecord(WireRecord::Kind kind, std::vector<std::uint8_t> payload);
    void publish(const WireRecord& r);
    void drop(const std::string& why);
    void emit(Event e);
    void note(const std::string& line);
    void countRelay();

    const NetSettings _settings;
    const VersusSignIn _signIn;
    const PeerKey _key;    // the sign-in's
    const std::string _me; // the key's id

    // Shared with the calling threads.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Command> _inbox;
    std::vector<Event> _events;
    std::function<void()> _wakeup;
    Stats _stats;

    // The session thread's own.
    std::unique_ptr<NetLink> _link;
    DropTally _drops;            // what was dropped, said a line an interval
    bool _signedIn = false;      // false: sign in again at the next search
    bool _signInRefused = false; // by the servers: the kept credentials are renewed
    std::string _server;         // the server connected to last
    std::string _leftServer;     // one the session left because the service could not be heard there
    Phase _phase = Phase::Idle;
    // Numbers a search; starts at random: with kept credentials the player's id outlives the
    // session, and the service takes a search number of that id it has seen as a copy.
    std::uint32_t _search;
    int _unanswered = 0; // tickets in a row the service did not answer though connected
    double _nextTicket = 0;
    double _backoff = 0;
    double _nextBeat = 0;
    double _heardService = 0; // the last notice of the service in this match
    double _downSince = 0;    // when the connection was built or lost; 0 while connected
    bool _linkLost = false, _opponentSilent = false;
    std::string _match;
    std::vector<std::uint8_t> _opponentKey;
    std::string _opponent;
    std::vector<std::string> _ended; // results already handed on, newest last
    std::optional<MatchRelay> _relay;
    MatchRelay::Counts _closed; // of the matches before this one
    std::vector<std::uint8_t> _info;
    bool _first = false;

    bool _running = true;
    std::thread _thread;
};
