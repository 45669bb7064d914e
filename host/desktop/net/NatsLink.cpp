/*
 * Wraps one NATS connection with a key-value slot and a single subscription. The constructor
 * connects, or leaves the library retrying when no server answers; the bucket is opened by the
 * first slot request that finds a connection. Slot calls block their caller, while messages and
 * later connection changes arrive through static thunks that find the object in their closure
 * pointer. As those thunks use the object, unsubscribe() and the destructor wait on _doneSignal
 * for the library's last callback.
 */
#include "host/desktop/net/NatsLink.h"
#include <chrono>
#include <nats/nats.h>

namespace {

constexpr int kReconnectBuffer = 256 * 1024;
constexpr int kIoBuffer = 16 * 1024;
constexpr std::int64_t kNanosPerSecond = 1000000000;
// Waiting longer for the library's last callback means it hangs.
constexpr auto kCallbackLimit = std::chrono::seconds(60);

std::int64_t millis(double seconds) { return static_cast<std::int64_t>(seconds * 1000); }

// NATS_ERR is also the library's general error, so reading it as Conflict suits writes only;
// slotAt() turns it back into Unavailable.
NatsLink::Result classify(natsStatus s)
{
    switch (s) {
    case NATS_OK: return NatsLink::Result::Ok;
    case NATS_NOT_FOUND: return NatsLink::Result::NotFound;
    // The server refused the write: the revision was not the expected one.
    case NATS_ERR: return NatsLink::Result::Conflict;
    default: return NatsLink::Result::Unavailable;
    }
}

std::string connectedUrl(natsConnection* nc)
{
    char url[256] = {};
    if (natsConnection_GetConnectedUrl(nc, url, sizeof url) != NATS_OK) return {};
    return url;
}

} // namespace

NatsLink::NatsLink(const NetSettings& settings, MessageFn onMessage, ConnectionFn onConnection)
    : _settings(settings), _onMessage(std::move(onMessage)), _onConnection(std::move(onConnection))
{
    natsOptions* opts = nullptr;
    if (natsOptions_Create(&opts) != NATS_OK) return;
    std::vector<const char*> urls;
    // Must go by reference: the pointer from a copy's c_str() would dangle before SetServers reads
    // it.
    for (const std::string& s : _settings.servers) urls.push_back(s.c_str());
    natsOptions_SetServers(opts, urls.data(), static_cast<int>(urls.size()));
    natsOptions_SetName(opts, "tessaroo");
    // A wildcard over a match also covers this client's own subject; no-echo keeps the server from
    // sending its own records back.
    natsOptions_SetNoEcho(opts, true);
    natsOptions_SetMaxReconnect(opts, -1);
    natsOptions_SetReconnectWait(opts, millis(_settings.reconnectWait));
    natsOptions_SetReconnectBufSize(opts, kReconnectBuffer);
    natsOptions_SetIOBufSize(opts, kIoBuffer);
    natsOptions_SetTimeout(opts, millis(_settings.requestTimeout));
    // Publishes are written to the socket at once instead of waiting for the library's flusher
    // thread, which favours latency over throughput.
    natsOptions_SetSendAsap(opts, true);
    natsOptions_UseGlobalMessageDelivery(opts, true);
    natsOptions_SetDisconnectedCB(opts, &NatsLink::onDisconnectedThunk, this);
    natsOptions_SetReconnectedCB(opts, &NatsLink::onConnectedThunk, this);
    natsOptions_SetClosedCB(opts, &NatsLink::onClosedThunk, this);
    // The first connect may fail (the cluster is down): keep trying in the background.
    natsOptions_SetRetryOnFailedConnect(opts, true, &NatsLink::onConnectedThunk, this);
    // NATS_NOT_YET_CONNECTED still yields a usable connection that goes on trying in the
    // background, so only other errors give it up.
    const natsStatus s = natsConnection_Connect(&_conn, opts);
    natsOptions_Destroy(opts);
    if (s != NATS_OK && s != NATS_NOT_YET_CONNECTED) {
        _conn = nullptr;
        return;
    }
    // An immediate success is reported here, on the constructing thread and before _js is set;
    // later connects are reported by onConnectedThunk().
    if (s == NATS_OK && _onConnection) _onConnection(true, connectedUrl(_conn));
    jsOptions jso;
    jsOptions_Init(&jso);
    jso.Wait = millis(_settings.requestTimeout);
    // Without a context, openLobby() fails and every slot request reads as Unavailable, while
    // publish and subscribe still work.
    if (natsConnection_JetStream(&_js, _conn, &jso) != NATS_OK) _js = nullptr;
}

NatsLink::~NatsLink()
{
    // Comes first because it needs a live connection. The bucket and JetStream handles then go
    // before the connection they were made from.
    unsubscribe();
    if (_kv) kvStore_Destroy(_kv);
    if (_js) jsCtx_Destroy(_js);
    if (_conn) {
        // Gives bytes still buffered a chance to reach the server before the close, for at most
        // the request timeout.
        natsConnection_FlushTimeout(_conn, millis(_settings.requestTimeout));
        natsConnection_Close(_conn);
        // Connection callbacks come from the library's own thread; the closed one is the last.
        std::unique_lock lock(_doneMutex);
        _doneSignal.wait_for(lock, kCallbackLimit, [this] { return _closed; });
        lock.unlock();
        natsConnection_Destroy(_conn);
    }
}

void NatsLink::onClosedThunk(natsConnection*, void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    // Notifying under the lock matters: the destructor cannot see _closed and go on to free the
    // condition variable until this thread is done with it.
    std::lock_guard lock(self->_doneMutex);
    self->_closed = true;
    self->_doneSignal.notify_all();
}

bool NatsLink::isConnected() const { return _conn && natsConnection_Status(_conn) == NATS_CONN_STATUS_CONNECTED; }

// Called by every slot request, so a bucket that could not be opened while the cluster was away is
// tried again next time.
bool NatsLink::openLobby()
{
    if (_kv) return true;
    if (!_js || !isConnected()) return false;
    // An existing bucket is used as it stands; the history, TTL and replicas below apply only when
    // the bucket is created here.
    if (js_KeyValue(&_kv, _js, _settings.bucket.c_str()) == NATS_OK) return true;
    kvConfig cfg;
    kvConfig_Init(&cfg);
    cfg.Bucket = _settings.bucket.c_str();
    cfg.History = kHistory;
    // This TTL is in nanoseconds, unlike the millisecond timeouts elsewhere: 4.0 seconds become
    // 4000000000.
    cfg.TTL = static_cast<std::int64_t>(_settings.slotTtl * kNanosPerSecond);
    cfg.StorageType = js_FileStorage;
    cfg.Replicas = _settings.replicas;
    if (js_CreateKeyValue(&_kv, _js, &cfg) == NATS_OK) return true;
    // A single server cannot keep replicas.
    cfg.Replicas = 1;
    if (js_CreateKeyValue(&_kv, _js, &cfg) == NATS_OK) return true;
    _kv = nullptr;
    return false;
}

NatsLink::Slot NatsLink::getSlot() { return slotAt(0); }

// Revision 0 asks for the newest value; stored revisions start at 1, so 0 is free for that.
NatsLink::Slot NatsLink::slotAt(std::uint64_t revision)
{
    Slot slot;
    if (!openLobby()) return slot;
    kvEntry* e = nullptr;
    const char* key = _settings.slotKey.c_str();
    slot.result = classify(revision == 0 ? kvStore_Get(&e, _kv, key) : kvStore_GetRevision(&e, _kv, key, revision));
    // A plain read has no expected revision to clash with, so a general error here is only a
    // failed request.
    if (slot.result == Result::Conflict) slot.result = Result::Unavailable;
    if (e) {
        slot.revision = kvEntry_Revision(e);
        // The entry owns these bytes, so they are copied out before it is destroyed.
        const auto* data = static_cast<const std::uint8_t*>(kvEntry_Value(e));
        slot.value.assign(data, data + kvEntry_ValueLen(e));
        kvEntry_Destroy(e);
    }
    return slot;
}

// Succeeds only while the key holds no live value. The revision it returns is what a later
// updateSlot() passes as `last`.
NatsLink::Result NatsLink::createSlot(const std::vector<std::uint8_t>& value, std::uint64_t& revision)
{
    if (!openLobby()) return Result::Unavailable;
    return classify(
        kvStore_Create(&revision, _kv, _settings.slotKey.c_str(), value.data(), static_cast<int>(value.size())));
}

// A compare-and-set: the write holds only if `last` is still the newest revision. If two clients
// read revision 12 and both update, the first gets Ok and the second Conflict.
NatsLink::Result NatsLink::updateSlot(const std::vector<std::uint8_t>& value, std::uint64_t last,
                                      std::uint64_t& revision)
{
    if (!openLobby()) return Result::Unavailable;
    return classify(
        kvStore_Update(&revision, _kv, _settings.slotKey.c_str(), value.data(), static_cast<int>(value.size()), last));
}

// True means that the library took the bytes, not that anyone received them. During a reconnect
// they wait in a buffer of kReconnectBuffer bytes, and publishing fails once it is full.
bool NatsLink::publish(const std::string& subject, const std::vector<std::uint8_t>& data)
{
    return _conn &&
           natsConnection_Publish(_conn, subject.c_str(), data.data(), static_cast<int>(data.size())) == NATS_OK;
}

bool NatsLink::subscribe(const std::string& subject)
{
    unsubscribe();
    if (!_conn) return false;
    if (natsConnection_Subscribe(&_sub, _conn, subject.c_str(), &NatsLink::onMessageThunk, this) != NATS_OK) {
        _sub = nullptr;
        return false;
    }
    // Only subscriptions with a completion callback are counted; counting another would make
    // unsubscribe() wait out kCallbackLimit for a signal that never comes.
    if (natsSubscription_SetOnCompleteCB(_sub, &NatsLink::onSubscriptionDoneThunk, this) == NATS_OK) ++_subscribed;
    return true;
}

// Must not be called from the message handler: completion is signalled only after the handler
// returns, so the wait would run to its limit.
void NatsLink::unsubscribe()
{
    if (!_sub) return;
    natsSubscription_Unsubscribe(_sub);
    {
        std::unique_lock lock(_doneMutex);
        // The counters are never reset: after a third counted subscription this waits for _done to
        // reach 3.
        _doneSignal.wait_for(lock, kCallbackLimit, [this] { return _done >= _subscribed; });
    }
    natsSubscription_Destroy(_sub);
    _sub = nullptr;
}

void NatsLink::onSubscriptionDoneThunk(void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    std::lock_guard lock(self->_doneMutex);
    ++self->_done;
    self->_doneSignal.notify_all();
}

void NatsLink::flush()
{
    if (isConnected()) natsConnection_FlushTimeout(_conn, millis(_settings.requestTimeout));
}

void NatsLink::onMessageThunk(natsConnection*, natsSubscription*, natsMsg* msg, void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    const auto* data = reinterpret_cast<const std::uint8_t*>(natsMsg_GetData(msg));
    // Bytes and subject are copied because the message is destroyed before the handler runs.
    std::vector<std::uint8_t> bytes(data, data + natsMsg_GetDataLength(msg));
    const std::string subject = natsMsg_GetSubject(msg);
    natsMsg_Destroy(msg);
    if (self->_onMessage) self->_onMessage(subject, std::move(bytes));
}

void NatsLink::onConnectedThunk(natsConnection* nc, void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    if (self->_onConnection) self->_onConnection(true, connectedUrl(nc));
}

void NatsLink::onDisconnectedThunk(natsConnection*, void* closure)
{
    auto* self = static_cast<NatsLink*>(closure);
    if (self->_onConnection) self->_onConnection(false, {});
}
