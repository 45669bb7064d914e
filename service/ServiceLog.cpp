/*
 * Wraps one JetStream stream as an append-only log. open finds or creates the stream and must
 * succeed before read subscribes to it; append publishes without waiting. Entries coming back get
 * their position and time from the stream's metadata, and the outcome of an append travels to its
 * asker through onAck. All of it rests on _js, which stays null when no context could be made.
 */
#include "service/ServiceLog.h"
#include <nats/nats.h>

namespace {

constexpr const char* kReplyHeader = "Tess-Reply";
constexpr std::int64_t kNanos = 1000000000;
constexpr std::int64_t kMaxPending = 65536;
constexpr double kDuplicateWindow = 120.0;

std::int64_t millis(double s) { return static_cast<std::int64_t>(s * 1000); }

// An append is answered once JetStream has it (or refused it).
void onAck(jsCtx*, natsMsg* msg, jsPubAck* pa, jsPubAckErr*, void* closure)
{
    const char* reply = nullptr;
    if (natsMsgHeader_Get(msg, kReplyHeader, &reply) == NATS_OK && reply) {
        // A null pa means the entry was not acknowledged, so the asker gets 0. The closure is the
        // connection given in the constructor.
        const char answer = pa ? 1 : 0;
        natsConnection_Publish(static_cast<natsConnection*>(closure), reply, &answer, 1);
    }
    // The ack handler owns the message, so it is destroyed here whether or not anyone asked for an
    // answer.
    natsMsg_Destroy(msg);
}

} // namespace

ServiceLog::ServiceLog(natsConnection* conn, Options options) : _conn(conn), _options(std::move(options))
{
    jsOptions jso;
    jsOptions_Init(&jso);
    jso.Wait = millis(_options.requestTimeout);
    jso.PublishAsync.MaxPending = kMaxPending;
    jso.PublishAsync.AckHandler = &onAck;
    jso.PublishAsync.AckHandlerClosure = conn;
    if (!conn || natsConnection_JetStream(&_js, conn, &jso) != NATS_OK) _js = nullptr;
}

ServiceLog::~ServiceLog()
{
    // The subscription goes first, then appends still in flight get up to requestTimeout to be
    // acknowledged. The context must outlive both.
    if (_sub) {
        natsSubscription_Unsubscribe(_sub);
        natsSubscription_Destroy(_sub);
    }
    if (_js) {
        jsPubOptions po;
        jsPubOptions_Init(&po);
        po.MaxWait = millis(_options.requestTimeout);
        js_PublishAsyncComplete(_js, &po);
        jsCtx_Destroy(_js);
    }
}

bool ServiceLog::open()
{
    if (!_js) return false;
    jsStreamInfo* info = nullptr;
    // An existing stream is taken as it stands; its settings are not compared with the options.
    if (js_GetStreamInfo(&info, _js, _options.stream.c_str(), nullptr, nullptr) == NATS_OK) {
        jsStreamInfo_Destroy(info);
        return true;
    }
    const std::string all = subject(">");
    const char* subjects[] = {all.c_str()};
    jsStreamConfig cfg;
    jsStreamConfig_Init(&cfg);
    cfg.Name = _options.stream.c_str();
    cfg.Subjects = subjects;
    cfg.SubjectsLen = 1;
    cfg.Storage = js_FileStorage;
    // JetStream takes these durations in nanoseconds: a maxAge of 1800 s becomes 1800000000000.
    cfg.MaxAge = static_cast<std::int64_t>(_options.maxAge * kNanos);
    cfg.Duplicates = static_cast<std::int64_t>(kDuplicateWindow * kNanos);
    // A single server cannot hold several replicas, so a refused first try is followed by one with
    // a single replica.
    for (const int replicas : {_options.replicas, 1}) {
        cfg.Replicas = replicas;
        if (js_AddStream(&info, _js, &cfg, nullptr, nullptr) == NATS_OK) {
            jsStreamInfo_Destroy(info);
            return true;
        }
        // Another copy made it meanwhile.
        if (js_GetStreamInfo(&info, _js, _options.stream.c_str(), nullptr, nullptr) == NATS_OK) {
            jsStreamInfo_Destroy(info);
            return true;
        }
    }
    return false;
}

std::uint64_t ServiceLog::lastSeq()
{
    jsStreamInfo* info = nullptr;
    // 0 stands for an empty stream and for a failed query alike.
    if (!_js || js_GetStreamInfo(&info, _js, _options.stream.c_str(), nullptr, nullptr) != NATS_OK) return 0;
    const std::uint64_t last = info->State.LastSeq;
    jsStreamInfo_Destroy(info);
    return last;
}

std::uint64_t ServiceLog::lastPairing()
{
    natsMsg* msg = nullptr;
    // Only the newest message on the pairing subject is fetched, so the log need not be read
    // through. With no pairing, or one that does not decode, the answer is 0.
    if (!_js || js_GetLastMsg(&msg, _js, _options.stream.c_str(), subject("pair").c_str(), nullptr, nullptr) != NATS_OK)
        return 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(natsMsg_GetData(msg));
    const auto e = LogEntry::decode(std::vector<std::uint8_t>(data, data + natsMsg_GetDataLength(msg)));
    natsMsg_Destroy(msg);
    return e ? e->ticketSeq : 0;
}

bool ServiceLog::read(EntryFn onEntry)
{
    if (!_js) return false;
    // Set before subscribing, because the library's thread may deliver the first entry before
    // js_Subscribe returns.
    _onEntry = std::move(onEntry);
    jsSubOptions so;
    jsSubOptions_Init(&so);
    so.Ordered = true;
    so.Config.DeliverPolicy = js_DeliverAll;
    return js_Subscribe(&_sub, _js, subject(">").c_str(), &ServiceLog::onMessageThunk, this, nullptr, &so, nullptr) ==
           NATS_OK;
}

void ServiceLog::onMessageThunk(natsConnection*, natsSubscription*, natsMsg* msg, void* closure)
{
    auto* self = static_cast<ServiceLog*>(closure);
    jsMsgMetaData* meta = nullptr;
    const auto* data = reinterpret_cast<const std::uint8_t*>(natsMsg_GetData(msg));
    std::optional<LogEntry> e = LogEntry::decode(std::vector<std::uint8_t>(data, data + natsMsg_GetDataLength(msg)));
    // An entry that does not decode is skipped, but its message is still destroyed below.
    if (e && natsMsg_GetMetaData(&meta, msg) == NATS_OK) {
        // Position and time come from the stream, not from this machine's clock, so each copy
        // folds the same values. A timestamp of 1500000000 ns becomes 1.5 s.
        e->seq = meta->Sequence.Stream;
        e->time = static_cast<double>(meta->Timestamp) / kNanos;
        jsMsgMetaData_Destroy(meta);
        self->_onEntry(std::move(*e));
    }
    natsMsg_Destroy(msg);
}

void ServiceLog::append(const LogEntry& e, const std::string& reply)
{
    natsMsg* msg = nullptr;
    const std::vector<std::uint8_t> bytes = e.encode();
    if (!_js || natsMsg_Create(&msg, subject(e.subjectPart()).c_str(), nullptr,
                               reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())) != NATS_OK)
        return;
    // JetStream uses the message's own reply field for its ack, so the asker's subject travels in
    // a header, where onAck finds it.
    if (!reply.empty()) natsMsgHeader_Set(msg, kReplyHeader, reply.c_str());
    const std::string id = e.dedupId();
    jsPubOptions po;
    jsPubOptions_Init(&po);
    po.MsgId = id.c_str();
    // An ack lost with its server is given up on, not kept pending for ever.
    po.MaxWait = millis(_options.requestTimeout);
    // On failure the message stays ours; a refused ticket is answered at once.
    if (js_PublishMsgAsync(_js, &msg, &po) != NATS_OK) {
        if (!reply.empty()) {
            const char refused = 0;
            natsConnection_Publish(_conn, reply.c_str(), &refused, 1);
        }
        natsMsg_Destroy(msg);
    }
}
