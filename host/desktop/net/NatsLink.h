#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include "host/desktop/net/NetSettings.h"

struct __natsConnection;
struct __natsSubscription;
struct __natsMsg;
struct __jsCtx;
struct __kvStore;

// NatsLink: the one place that talks to the NATS client library: a connection to the cluster
// (the whole server list, reconnecting on its own, buffering while away), the lobby bucket on
// JetStream key-value and one subscription at a time. Its callbacks run on the library's
// threads. Owns the connection, the bucket handle and the subscription.
class NatsLink {
public:
    enum class Result { Ok, NotFound, Conflict, Unavailable };
    struct Slot {
        Result result = Result::Unavailable;
        std::uint64_t revision = 0;
        std::vector<std::uint8_t> value;
    };
    using MessageFn = std::function<void(const std::string& subject, std::vector<std::uint8_t> data)>;
    // connected, with the server's URL when known.
    using ConnectionFn = std::function<void(bool connected, const std::string& url)>;

    NatsLink(const NetSettings& settings, MessageFn onMessage, ConnectionFn onConnection);
    ~NatsLink();
    NatsLink(const NatsLink&) = delete;
    NatsLink& operator=(const NatsLink&) = delete;

    bool isConnected() const;
    // Blocking key-value requests, each bounded by the request timeout.
    Slot getSlot();
    Result createSlot(const std::vector<std::uint8_t>& value, std::uint64_t& revision);
    Result updateSlot(const std::vector<std::uint8_t>& value, std::uint64_t last, std::uint64_t& revision);
    // One kept value of the slot, by revision (NotFound once the history let it go).
    Slot slotAt(std::uint64_t revision);
    // How many values of the slot the store keeps.
    static constexpr std::uint64_t kHistory = 8;

    bool publish(const std::string& subject, const std::vector<std::uint8_t>& data);
    bool subscribe(const std::string& subject);
    void unsubscribe();
    void flush();

private:
    bool openLobby();
    static void onMessageThunk(__natsConnection*, __natsSubscription*, __natsMsg* msg, void* closure);
    static void onConnectedThunk(__natsConnection* nc, void* closure);
    static void onDisconnectedThunk(__natsConnection* nc, void* closure);
    static void onSubscriptionDoneThunk(void* closure);
    static void onClosedThunk(__natsConnection* nc, void* closure);

    NetSettings _settings;
    MessageFn _onMessage;
    ConnectionFn _onConnection;
    __natsConnection* _conn = nullptr;
    __jsCtx* _js = nullptr;
    __kvStore* _kv = nullptr;
    __natsSubscription* _sub = nullptr;
    // A closed subscription's handler, or a connection callback, may still be running on a
    // library thread: wait for the last one.
    std::mutex _doneMutex;
    std::condition_variable _doneSignal;
    unsigned _subscribed = 0, _done = 0;
    bool _closed = false;
};
