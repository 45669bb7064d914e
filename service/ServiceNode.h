#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include "host/desktop/net/NatsLink.h"
#include "service/LogEntry.h"
#include "service/MatchWatch.h"
#include "service/PendingWrites.h"
#include "service/ServiceLog.h"
#include "service/VersusBook.h"
#include "service/identity/RequestLimiter.h"

// ServiceNode: one copy of the game service. Tickets and cancels come to the copies' queue
// group (one copy writes each to the log); every copy hears every match record, relays it to
// the opponent (the receiver drops the second copy) and watches it; every copy folds the log
// into the same book and tells players what it says: their match, the clock each second, the
// result (again whenever a player of an ended match is heard, so one cut off learns it when it
// comes back). What it writes it writes again until the log shows it. Any copy may die: the
// others hold the same book and do the same work. One thread
// does all of it; the library's callbacks only queue. Owns its connection, log and thread state.
class ServiceNode {
public:
    struct Settings {
        std::vector<std::string> servers;
        std::string prefix = "tessaroo.versus";
        std::string queue = "tessaroo-service";
        ServiceLog::Options log;
        MatchWatch::Times times;
        double clockInterval = 1.0;
        std::string name = "service";
        // The service's own identity at the servers, and the CA of their certificates ("": none).
        std::string credentialsFile;
        std::string caFile;
        // Tickets and cancels a player may send: a burst, then so many a second.
        double requestsPerSecond = 2.0, requestBurst = 10.0;
    };

    explicit ServiceNode(Settings settings);
    ~ServiceNode();
    ServiceNode(const ServiceNode&) = delete;
    ServiceNode& operator=(const ServiceNode&) = delete;

    // Until stop is set: false when the log could not be opened in time.
    bool run(const std::atomic<bool>& stop);

private:
    struct Inbound {
        enum class Kind { Entry, Message };
        Kind kind = Kind::Message;
        LogEntry entry;
        std::string subject, reply;
        std::vector<std::uint8_t> data;
        double at = 0; // when it came, wall clock
    };

    void post(Inbound in);
    bool openLog(const std::atomic<bool>& stop);
    void handle(Inbound& in);
    void onEntry(const LogEntry& e);
    void onTicket(const std::string& player, const std::vector<std::uint8_t>& data, const std::string& reply);
    void onCancel(const std::string& player, const std::vector<std::uint8_t>& data, const std::string& reply);
    void onRecord(const std::string& player, const std::string& match, const std::vector<std::uint8_t>& data,
                  double at);
    void tick(double now, double readTo, bool behind);
    void sendClocks(double now);
    void tell(const std::string& player, const ServiceNotice& n);
    void answer(const std::string& reply, bool ok);
    void write(const std::vector<LogEntry>& entries);
    static double wallClock();

    Settings _settings;
    std::unique_ptr<NatsLink> _link;
    std::unique_ptr<ServiceLog> _log;
    std::unique_ptr<VersusBook> _book;
    MatchWatch _watch;
    PendingWrites _pending;
    identity::RequestLimiter _requests;
    std::uint64_t _replayedTo = 0; // entries up to here were told before this copy started
    double _nextClock = 0;
    std::unordered_map<std::string, double> _resultSent; // player -> when the result was last repeated

    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Inbound> _inbox;
};
