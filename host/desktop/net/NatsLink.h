#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include "host/desktop/net/NetLink.h"

struct __natsConnection;
struct __natsSubscription;
struct __natsMsg;

// NatsLink: the one place that talks to the NATS client library: a connection to the cluster
// (the whole server list, reconnecting on its own, buffering while away) and its
// subscriptions. Its callbacks run on the library's threads. Owns the connection and the
// subscriptions.
class NatsLink : public NetLink {
public:
    using Options = NetLink::Options;
    using MessageFn = NetLink::MessageFn;
    using ConnectionFn = NetLink::ConnectionFn;

    NatsLink(Options options, MessageFn onMessage, ConnectionFn onConnection);
    ~NatsLink() override;
    NatsLink(const NatsLink&) = delete;
    NatsLink& operator=(const NatsLink&) = delete;

    bool isConnected() const override;
    bool publish(const std::string& subject, const std::vector<std::uint8_t>& data,
                 const std::string& reply = {}) override;
    // Blocking: the reply's bytes, or null when none came within the timeout (or nobody listens).
    std::optional<std::vector<std::uint8_t>> request(const std::string& subject, const std::vector<std::uint8_t>& data,
                                                     double timeout);
    // The same, handed to onReply before it returns.
    void request(const std::string& subject, const std::vector<std::uint8_t>& data, double timeout,
                 ReplyFn onReply) override;
    bool subscribe(const std::string& subject, const std::string& queue = {}) override;
    void flush() override;
    // For the game service's own use of JetStream.
    __natsConnection* connection() const { return _conn; }

private:
    static void onMessageThunk(__natsConnection*, __natsSubscription*, __natsMsg* msg, void* closure);
    static void onConnectedThunk(__natsConnection* nc, void* closure);
    static void onDisconnectedThunk(__natsConnection* nc, void* closure);
    static void onSubscriptionDoneThunk(void* closure);
    static void onClosedThunk(__natsConnection* nc, void* closure);
    friend struct NatsLinkErrors;
    void refuse(Refusal refusal, const std::string& why);
    bool signsIn() const;
    void unsubscribeAll();

    struct Inbox;
    Options _options;
    MessageFn _onMessage;
    ConnectionFn _onConnection;
    __natsConnection* _conn = nullptr;
    std::vector<__natsSubscription*> _subs;
    // What the message handlers reach; it may outlive the link (see Inbox).
    std::unique_ptr<Inbox> _inbox;
    // Connection callbacks run on a library thread; the closed one is the last.
    std::mutex _closedMutex;
    std::condition_variable _closedSignal;
    bool _closed = false;
};
