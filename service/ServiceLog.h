#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include "service/LogEntry.h"

struct __natsConnection;
struct __natsSubscription;
struct __natsMsg;
struct __jsCtx;

// ServiceLog: the service's log on JetStream: a replicated stream under PREFIX.log.>, made by
// the first copy that finds none. Appends are asynchronous and carry an id JetStream drops
// second copies of; an append may name a reply subject, answered 1 once the entry is stored
// and 0 when it was refused. Reading is an ordered consumer from the first entry kept, its
// callback on a library thread. Owns the JetStream context and the subscription; not the
// connection.
class ServiceLog {
public:
    struct Options {
        std::string prefix;
        std::string stream = "TESSAROO_VERSUS_LOG";
        int replicas = 3; // 1 on a single server
        double maxAge = 1800.0;
        double requestTimeout = 5.0;
    };
    using EntryFn = std::function<void(LogEntry)>;

    ServiceLog(__natsConnection* conn, Options options);
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    // Makes the stream if needed; false while the cluster cannot.
    bool open();
    // The position of the newest entry, and the ticket position of the newest pairing written.
    std::uint64_t lastSeq();
    std::uint64_t lastPairing();
    bool read(EntryFn onEntry);
    void append(const LogEntry& e, const std::string& reply = {});

private:
    static void onMessageThunk(__natsConnection*, __natsSubscription*, __natsMsg* msg, void* closure);
    std::string subject(const std::string& part) const { return _options.prefix + ".log." + part; }

    __natsConnection* _conn;
    Options _options;
    __jsCtx* _js = nullptr;
    __natsSubscription* _sub = nullptr;
    EntryFn _onEntry;
};
