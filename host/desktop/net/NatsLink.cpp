#include "host/desktop/net/NatsLink.h"
#include <chrono>
#include <nats/nats.h>

namespace {

constexpr int kReconnectBuffer = 256 * 1024;
constexpr int kIoBuffer = 16 * 1024;

std::int64_t millis(double seconds) { return static_cast<std::int64_t>(seconds * 1000); }

std::string connectedUrl(natsConnection* nc)
{
    char url[256] = {};
    if (natsConnection_GetConnectedUrl(nc, url, sizeof url) != NATS_OK) return {};
    return url;
}

bool isRefusal(natsStatus s)
{
    return s == NATS_CONNECTION_AUTH_FAILED || s == NATS_SSL_ERROR || s == NATS_NOT_PERMITTED;
}

} // namespace

std::unique_ptr<NetLink> openNetLink(NetLink::Options options, NetLink::MessageFn onMessage,
                                     NetLink::ConnectionFn onConnection)
{
    return std::make_unique<NatsLink>(std::move(options), std::move(onMessage), std::move(onConnection));
}

// What the library's message handlers reach. While the link lives it passes messages to the
// link's handler; once the link goes, a handler already inside is waited for and a later one
// touches nothing. It stays until the library's last call into it: the last subscription's
// completion frees it, and when a completion could not be set it is never freed, since the
// library then gives no word of its last call.
struct NatsLink::Inbox {
    std::mutex mutex;
    std::condition_variable idle;
    const MessageFn* handler = nullptr; // null once the link is going
    unsigned running = 0;               // handlers inside the link's handler
    unsigned completing = 0;            // subscriptions whose completion is still to come
    bool everyCompletion = true;        // false once a completion could not be set
    bool linkGone = false;
};

// The library's error callback: only refusals are handed on, the rest it handles itself.
struct NatsLinkErrors {
    static void onError(natsConnection* nc, natsSubscription*, natsStatus err, void* closure)
    {
        const char* text = nullptr;
        natsConnection_GetLastError(nc, &text);
        const std::string why = text ? text : natsStatus_GetText(err);
        auto* self = static_cast<NatsLink*>(closure);
        if (err == NATS_NOT_PERMITTED) self->refuse(NatsLink::Refusal::Permission, why);
        else if (err == NATS_CONNECTION_AUTH_FAILED) self->refuse(NatsLink::Refusal::SignIn, why);
    }
    // A server that drops a connection whose credentials it no longer takes says so in its last
    // error ("User Authentication Revoked", "... Expired"), which the library hands to no callback.
    static void onLost(natsConnection* nc, NatsLink* self)
    {
        const char* text = nullptr;
        const natsStatus s = natsConnection_GetLastError(nc, &text);
        const std::string why = text ? text : "";
        if (s == NATS_CONNECTION_AUTH_FAILED || why.find("User Authentication") != std::string::npos)
            self->refuse(NatsLink::Refusal::SignIn, why);
    }
};

NatsLink::NatsLink(Options options, MessageFn onMessage, ConnectionFn onConnection)
    : _options(std::move(options)), _onMessage(std::move(onMessage)), _onConnection(std::move(onConnection)),
      _inbox(std::make_unique<Inbox>())
{
    _inbox->handler = &_onMessage;
    natsOptions* opts = nullptr;
    if (natsOptions_Create(&opts) != NATS_OK) return;
    std::vector<const char*> urls;
    for (const std::string& s : _options.servers) urls.push_back(s.c_str());
    natsOptions_SetServers(opts, urls.data(), static_cast<int>(urls.size()));
    natsOptions_SetName(opts, _options.name.c_str());
    natsOptions_SetNoEcho(opts, true);
    natsOptions_SetMaxReconnect(opts, -1);
    natsOptions_SetReconnectWait(opts, millis(_options.reconnectWait));
    natsOptions_SetReconnectBufSize(opts, kReconnectBuffer);
    natsOptions_SetIOBufSize(opts, kIoBuffer);
    // The library's "timeout" bounds one connection attempt, not a request.
    natsOptions_SetTimeout(opts, millis(_options.connectTimeout));
    natsOptions_SetSendAsap(opts, true);
    natsOptions_SetPingInterval(opts, millis(_options.pingInterval));
    natsOptions_SetMaxPingsOut(opts, _options.maxPingsOut);
    natsOptions_UseGlobalMessageDelivery(opts, true);
    if (!_options.credentialsFile.empty())
        natsOptions_SetUserCredentialsFromFiles(opts, _options.credentialsFile.c_str(), nullptr);
    if (!_options.caFile.empty()) {
        natsOptions_SetSecure(opts, true);
        natsOptions_LoadCATrustedCertificates(opts, _options.caFile.c_str());
    }
    if (!_options.inboxPrefix.empty()) natsOptions_SetCustomInboxPrefix(opts, _options.inboxPrefix.c_str());
    natsOptions_SetErrorHandler(opts, &NatsLinkErrors::onError, this);
    natsOptions_SetDisconnectedCB(opts, &NatsLink::onDisconnectedThunk, this);
    natsOptions_SetReconnectedCB(opts, &NatsLink::onConnectedThunk, this);
    natsOptions_SetClosedCB(opts, &NatsLink::onClosedThunk, this);
    // A sign-in is tried once first: the library tells a refusal of its first attempt only here.
    natsStatus s = NATS_NO_SERVER;
    if (signsIn()) {
        s = natsConnection_Connect(&_conn, opts);
        if (s != NATS_OK) _conn = nullptr;
    }
    // The first connect may fail (the cluster is down): keep trying in the background.
    if (s != NATS_OK && !isRefusal(s)) {
        natsOptions_SetRetryOnFailedConnect(opts, true, &NatsLink::onConnectedThunk, this);
        s = natsConnection_Connect(&_conn, opts);
    }
    natsOptions_Destroy(opts);
    if (s != NATS_OK && s != NATS_NOT_YET_CONNECTED) {
        _conn = nullptr;
        refuse(Refusal::SignIn, nats_GetLastError(nullptr));
        return;
    }
    if (s == NATS_OK && _onConnection) _onConnection(true, connectedUrl(_conn));
}

NatsLink::~NatsLink()
{
    unsubscribeAll();
    if (!_conn) return;
    natsConnection_FlushTimeout(_conn, millis(_options.flushTimeout));
    natsConnection_Close(_conn);
    // The closed callback always follows Close, and nothing comes after it: only then may the
    // connection, and the link its callbacks point to, go.
    std::unique_lock lock(_closedMutex);
    _closedSignal.wait(lock, [this] { return _closed; });
    lock.unlock();
    natsConnection_Destroy(_conn);
}

void NatsLink::refuse(Refusal refusal, const std::string& why)
{
    if (_options.onRefusal) _options.onRefusal(refusal, why);
}

void NatsLink::onClosedThunk(natsConnection*, void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    std::lock_guard lock(self->_closedMutex);
    self->_closed = true;
    self->_closedSignal.notify_all();
}

bool NatsLink::signsIn() const { return !_options.credentialsFile.empty() || !_options.caFile.empty(); }

bool NatsLink::isConnected() const { return _conn && natsConnection_Status(_conn) == NATS_CONN_STATUS_CONNECTED; }

bool NatsLink::publish(const std::string& subject, const std::vector<std::uint8_t>& data, const std::string& reply)
{
    if (!_conn) return false;
    const int length = static_cast<int>(data.size());
    if (reply.empty()) return natsConnection_Publish(_conn, subject.c_str(), data.data(), length) == NATS_OK;
    return natsConnection_PublishRequest(_conn, subject.c_str(), reply.c_str(), data.data(), length) == NATS_OK;
}

std::optional<std::vector<std::uint8_t>> NatsLink::request(const std::string& subject,
                                                           const std::vector<std::uint8_t>& data, double timeout)
{
    if (!_conn) return std::nullopt;
    natsMsg* reply = nullptr;
    if (natsConnection_Request(&reply, _conn, subject.c_str(), data.data(), static_cast<int>(data.size()),
                               millis(timeout)) != NATS_OK)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(natsMsg_GetData(reply));
    std::vector<std::uint8_t> out(bytes, bytes + natsMsg_GetDataLength(reply));
    natsMsg_Destroy(reply);
    return out;
}

void NatsLink::request(const std::string& subject, const std::vector<std::uint8_t>& data, double timeout,
                       ReplyFn onReply)
{
    auto reply = request(subject, data, timeout);
    if (onReply) onReply(std::move(reply));
}

bool NatsLink::subscribe(const std::string& subject, const std::string& queue)
{
    if (!_conn) return false;
    natsSubscription* sub = nullptr;
    Inbox* inbox = _inbox.get();
    const natsStatus s = queue.empty()
                             ? natsConnection_Subscribe(&sub, _conn, subject.c_str(), &NatsLink::onMessageThunk, inbox)
                             : natsConnection_QueueSubscribe(&sub, _conn, subject.c_str(), queue.c_str(),
                                                             &NatsLink::onMessageThunk, inbox);
    if (s != NATS_OK) return false;
    // No limit on what waits for the handler: a busy service drops nothing.
    natsSubscription_SetPendingLimits(sub, -1, -1);
    {
        std::lock_guard lock(inbox->mutex);
        ++inbox->completing;
    }
    if (natsSubscription_SetOnCompleteCB(sub, &NatsLink::onSubscriptionDoneThunk, inbox) != NATS_OK) {
        std::lock_guard lock(inbox->mutex);
        --inbox->completing;
        inbox->everyCompletion = false;
    }
    _subs.push_back(sub);
    return true;
}

void NatsLink::unsubscribeAll()
{
    for (natsSubscription* sub : _subs) natsSubscription_Unsubscribe(sub);
    bool last = false;
    {
        std::unique_lock lock(_inbox->mutex);
        _inbox->handler = nullptr;
        // A handler always returns; one that comes after this touches nothing of the link.
        _inbox->idle.wait(lock, [this] { return _inbox->running == 0; });
        _inbox->linkGone = true;
        last = _inbox->completing == 0 && _inbox->everyCompletion;
    }
    for (natsSubscription* sub : _subs) natsSubscription_Destroy(sub);
    _subs.clear();
    if (!last) (void)_inbox.release(); // the last completion frees it, or nothing may
}

void NatsLink::onSubscriptionDoneThunk(void* closure)
{
    auto* inbox = static_cast<Inbox*>(closure);
    std::unique_lock lock(inbox->mutex);
    const bool last = --inbox->completing == 0 && inbox->linkGone && inbox->everyCompletion;
    lock.unlock();
    if (last) delete inbox;
}

void NatsLink::flush()
{
    if (isConnected()) natsConnection_FlushTimeout(_conn, millis(_options.flushTimeout));
}

void NatsLink::onMessageThunk(natsConnection*, natsSubscription*, natsMsg* msg, void* closure)
{
    auto* inbox = static_cast<Inbox*>(closure);
    const auto* data = reinterpret_cast<const std::uint8_t*>(natsMsg_GetData(msg));
    std::vector<std::uint8_t> bytes(data, data + natsMsg_GetDataLength(msg));
    const std::string subject = natsMsg_GetSubject(msg);
    const char* reply = natsMsg_GetReply(msg);
    const std::string replyTo = reply ? reply : "";
    natsMsg_Destroy(msg);
    std::unique_lock lock(inbox->mutex);
    const MessageFn* handler = inbox->handler;
    if (!handler) return;
    ++inbox->running;
    lock.unlock();
    if (*handler) (*handler)(subject, std::move(bytes), replyTo);
    lock.lock();
    if (--inbox->running == 0) inbox->idle.notify_all();
}

void NatsLink::onConnectedThunk(natsConnection* nc, void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    if (self->_onConnection) self->_onConnection(true, connectedUrl(nc));
}

void NatsLink::onDisconnectedThunk(natsConnection* nc, void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    NatsLinkErrors::onLost(nc, self);
    if (self->_onConnection) self->_onConnection(false, {});
}
