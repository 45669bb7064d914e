#include "host/desktop/net/VersusSession.h"
#include <algorithm>
#include <chrono>
#include <random>
#include <utility>
#include "core/bridge/HostRequest.h"
#include "engine/io/Threads.h"
#include "host/desktop/HostLog.h"
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/RecordSeal.h"
#include "host/desktop/net/ServiceSubjects.h"

namespace {

using Kind = WireRecord::Kind;
using Notice = ServiceNotice;
constexpr auto kTick = std::chrono::milliseconds(100);
constexpr double kFirstBackoff = 0.25, kMaxBackoff = 4.0;
constexpr int kUnansweredLimit = 2;
// A connection down this many connect time-outs is built again: the client library's own
// retries can stay stuck for good on a server that was stalled when they began.
constexpr double kRebuildAfter = 2.0;
// A flood of dropped input is said in one line this often.
constexpr double kDropSummary = 10.0;
// Results of this many recent matches are remembered, so a result repeated by the service (to a
// player coming back, and once by every service copy) is handed on once.
constexpr std::size_t kEndedKept = 8;

// A record in the host log's form ("MSG_MULTI_DATA 3 bytes 3 0 0 0 9").
std::string describe(int code, const std::vector<std::uint8_t>& bytes)
{
    HostRequest r;
    r.code = code;
    r.form = bytes.empty() ? HostRequest::Form::None : HostRequest::Form::Bytes;
    r.bytes = bytes;
    return HostLog::formatLine(r);
}

std::string describe(const WireRecord& r) { return r.kind == Kind::Beat ? "heartbeat" : describe(r.kind, r.payload); }

VersusSession::Event event(VersusSession::Event::Type type)
{
    VersusSession::Event e;
    e.type = type;
    return e;
}

int winOf(Notice::Outcome o) { return o == Notice::Outcome::Won ? 1 : o == Notice::Outcome::Lost ? -1 : 0; }

} // namespace

VersusSession::Command VersusSession::command(Command::Type type, int code, std::vector<std::uint8_t> bytes,
                                              std::string text)
{
    Command c;
    c.type = type;
    c.code = code;
    c.bytes = std::move(bytes);
    c.text = std::move(text);
    return c;
}

VersusSession::VersusSession(NetSettings settings)
    : _settings(std::move(settings)), _signIn(_settings), _key(_signIn.seed()), _me(_key.id()), _drops(kDropSummary),
      _search(std::random_device{}())
{
    if (eng::kBackgroundThreads) _thread = std::thread([this] { run(); });
    else connect();
}

VersusSession::~VersusSession()
{
    if (!_thread.joinable()) {
        leaveMatch();
        _link.reset();
        return;
    }
    post(command(Command::Type::Stop));
    _thread.join();
}

void VersusSession::poll()
{
    if (!_thread.joinable() && _running) _running = step(std::chrono::milliseconds(0));
}

void VersusSession::search(std::vector<std::uint8_t> info) { post(command(Command::Type::Search, 0, std::move(info))); }

void VersusSession::rematch(std::vector<std::uint8_t> info)
{
    post(command(Command::Type::Rematch, 0, std::move(info)));
}

void VersusSession::relay(int code, std::vector<std::uint8_t> bytes)
{
    post(command(Command::Type::Relay, code, std::move(bytes)));
}

void VersusSession::leave() { post(command(Command::Type::Leave)); }

std::vector<VersusSession::Event> VersusSession::takeEvents()
{
    std::lock_guard lock(_mutex);
    return std::exchange(_events, {});
}

// emit() calls a copy outside the lock, so the previous function may still be running, or run once
// more, just after this returns.
void VersusSession::setWakeup(std::function<void()> wakeup)
{
    std::lock_guard lock(_mutex);
    _wakeup = std::move(wakeup);
}

VersusSession::Stats VersusSession::stats() const
{
    std::lock_guard lock(_mutex);
    return _stats;
}

void VersusSession::post(Command c)
{
    {
        std::lock_guard lock(_mutex);
        _inbox.push_back(std::move(c));
    }
    _wake.notify_one();
}

// A steady clock, so changes to the system time do not move the timers. Only differences between
// two values mean anything.
double VersusSession::now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void VersusSession::connect()
{
    NetLink::Options options;
    options.servers = _settings.servers;
    // A server the service could not be heard through goes to the end of the list.
    if (!_leftServer.empty() && options.servers.size() > 1) {
        std::stable_partition(options.servers.begin(), options.servers.end(),
                              [this](const std::string& s) { return s != _leftServer; });
    }
    options.connectTimeout = _settings.connectTimeout;
    options.reconnectWait = _settings.reconnectWait;
    options.flushTimeout = _settings.requestTimeout;
    options.onRefusal = [this](NetLink::Refusal refusal, const std::string& why) {
        Command c = command(Command::Type::Refusal, 0, {}, why);
        c.connected = refusal == NetLink::Refusal::SignIn;
        post(std::move(c));
    };
    _link.reset();
    _downSince = now();
    std::string why;
    _signedIn = _signIn.prepare(options, std::exchange(_signInRefused, false), why);
    if (!_signedIn) signInFailed(why);
    _link = openNetLink(
        options,
        [this](const std::string&, std::vector<std::uint8_t> data, const std::string&) {
            post(command(Command::Type::Message, 0, std::move(data)));
        },
        [this](bool connected, const std::string& url) {
            Command c = command(Command::Type::Connection, 0, {}, url);
            c.connected = connected;
            post(std::move(c));
        });
    _link->subscribe(playerInbox(_settings.subjectPrefix, _me));
}

void VersusSession::run()
{
    connect();
    while (step(kTick)) {}
    leaveMatch();
    _link.reset();
}

// One round of the session's work: what came (waiting up to `wait` for something), then what is
// due. False once stopped.
bool VersusSession::step(std::chrono::milliseconds wait)
{
    std::vector<Command> batch;
    {
        std::unique_lock lock(_mutex);
        if (wait.count() > 0) _wake.wait_for(lock, wait, [this] { return !_inbox.empty(); });
        batch.swap(_inbox);
    }
    bool running = true;
    for (Command& c : batch) running = running && handle(c);
    if (running) tick();
    countRelay();
    return running;
}

bool VersusSession::handle(Command& c)
{
    switch (c.type) {
    case Command::Type::Search: startSearch(std::move(c.bytes)); break;
    case Command::Type::Rematch: askRematch(std::move(c.bytes)); break;
    case Command::Type::Relay: relayRecord(c.code, std::move(c.bytes)); break;
    case Command::Type::Leave: leaveMatch(); break;
    case Command::Type::Message: onMessage(c.bytes); break;
    case Command::Type::Connection: onConnection(c.connected, c.text); break;
    case Command::Type::TicketReply:
        onTicketReply(static_cast<std::uint32_t>(c.code),
                      c.connected ? std::optional<std::vector<std::uint8_t>>(std::move(c.bytes)) : std::nullopt);
        break;
    case Command::Type::Refusal: onRefusal(c.connected, c.text); break;
    case Command::Type::Stop: return false;
    }
    return true;
}

void VersusSession::tick()
{
    const double t = now();
    mendConnection(t);
    if (const std::optional<std::string> dropped = _drops.due(t)) note("net " + *dropped);
    switch (_phase) {
    case Phase::Idle:
    case Phase::Alone: return;
    case Phase::Searching:
        if (t >= _nextTicket && _signedIn) sendTicket();
        return;
    case Phase::Playing:
        if (t >= _nextBeat) {
            _nextBeat = t + _settings.heartbeatInterval;
            publish(_relay->beat());
        }
        for (const WireRecord& r : _relay->takeResends(t)) publish(r);
        checkLink(t);
        return;
    }
}

void VersusSession::startSearch(std::vector<std::uint8_t> info)
{
    leaveMatch();
    if (!_signedIn) connect();
    _info = fitPlayerInfo(info);
    ++_search;
    _phase = Phase::Searching;
    _nextTicket = 0;
    _backoff = kFirstBackoff;
    note("net search");
}

// A ticket, or the same one again while waiting: the service keeps a waiting ticket only while
// it is renewed. A refusal or no answer waits longer each time before the next try.
void VersusSession::sendTicket()
{
    Ticket ticket;
    ticket.search = _search;
    ticket.key = _key.publicKey();
    ticket.info = _info;
    ticket.name = _settings.playerName;
    // Not again before this one is answered or given up.
    _nextTicket = now() + _settings.requestTimeout;
    _link->request(ticketSubject(_settings.subjectPrefix, _me), ticket.encode(), _settings.requestTimeout,
                   [this, search = _search](std::optional<std::vector<std::uint8_t>> reply) {
                       Command c = command(Command::Type::TicketReply, static_cast<int>(search),
                                           reply ? std::move(*reply) : std::vector<std::uint8_t>{});
                       c.connected = reply.has_value();
                       post(std::move(c));
                   });
}

void VersusSession::onTicketReply(std::uint32_t search, const std::optional<std::vector<std::uint8_t>>& reply)
{
    if (_phase != Phase::Searching || search != _search) return;
    if (reply && reply->size() == 1 && (*reply)[0] == 1) {
        _nextTicket = now() + _settings.ticketRenew;
        _backoff = kFirstBackoff;
        _unanswered = 0;
        return;
    }
    // Connected but never answered: the server may be cut off from the service.
    if (!reply && _link->isConnected() && ++_unanswered >= kUnansweredLimit) return leaveServer();
    note(std::string("net ticket ") + (reply ? "refused" : "not answered") + "; again in " +
         std::to_string(_backoff).substr(0, 4) + " s");
    _nextTicket = now() + _backoff;
    _backoff = std::min(kMaxBackoff, _backoff * 2);
}

void VersusSession::askRematch(std::vector<std::uint8_t> info)
{
    if (_phase != Phase::Playing) {
        note("net no opponent to play again");
        return;
    }
    _info = fitPlayerInfo(info);
    sendRecord(Kind::Rematch, _info);
}

void VersusSession::relayRecord(int code, std::vector<std::uint8_t> bytes)
{
    const std::optional<Kind> kind = WireRecord::fromBridgeCode(code);
    // A rematch goes through rematch(), which also brings the player info.
    if (!kind || *kind == Kind::Rematch) return;
    if (*kind == Kind::Leave) return leaveMatch();
    if (_phase != Phase::Playing) {
        note("net not in a match, not sent: " + describe(code, bytes));
        return;
    }
    if (*kind == Kind::Info) bytes = fitPlayerInfo(bytes);
    std::string why;
    // Runs the record through the same decode() the opponent uses, so one it would refuse never
    // takes a sequence number. The 1 stands in for a real number, because decode() refuses 0 for a
    // sequenced kind.
    WireRecord probe;
    probe.kind = *kind;
    probe.seq = 1;
    probe.payload = bytes;
    const std::vector<std::uint8_t> wire = probe.encode();
    if (!WireRecord::decode(wire.data(), wire.size(), why)) {
        note("net not sent (" + why + "): " + describe(code, bytes));
        return;
    }
    sendRecord(*kind, std::move(bytes));
}

void VersusSession::leaveMatch()
{
    if (_phase == Phase::Playing) {
        sendRecord(Kind::Leave, {});
        _link->flush();
        note("net left match " + _match);
    } else if (_phase == Phase::Searching) {
        // A ticket the service already paired is left through its match when that arrives.
        _link->request(cancelSubject(_settings.subjectPrefix, _me), encodeCancel(_search), _settings.requestTimeout,
                       nullptr);
        note("net stopped searching");
    }
    closeMatch(Phase::Idle);
}

void VersusSession::closeMatch(Phase next)
{
    countRelay();
    if (_relay) {
        _closed.duplicates += _relay->counts().duplicates;
        _closed.gaps += _relay->counts().gaps;
        _closed.resent += _relay->counts().resent;
    }
    _phase = next;
    _relay.reset();
    if (next == Phase::Idle) {
        _match.clear();
        _opponent.clear();
        _opponentKey.clear();
    }
    if (_linkLost) {
        _linkLost = false;
        Event e = event(Event::Type::Link);
        e.lost = false;
        emit(std::move(e));
    }
}

void VersusSession::onMessage(const std::vector<std::uint8_t>& data)
{
    const std::optional<Notice> n = Notice::decode(data);
    if (!n) return drop("a notice that is not the service's");
    switch (n->type) {
    case Notice::Type::Matched: return onMatched(*n);
    case Notice::Type::Record: return onRecord(*n);
    case Notice::Type::Clock: return onClock(*n);
    case Notice::Type::Result: return onResult(*n);
    }
}

// A match for this search, or the rematch of the match being played: every service copy says it.
void VersusSession::onMatched(const Notice& n)
{
    const bool rematch = _phase == Phase::Playing && n.match != _match;
    if (n.search != _search || !(_phase == Phase::Searching || rematch)) return;
    if (std::find(_ended.begin(), _ended.end(), n.match) != _ended.end()) return;
    if (_phase == Phase::Playing) closeMatch(Phase::Playing);
    _phase = Phase::Playing;
    _match = n.match;
    _opponentKey = n.opponentKey;
    _opponent = PeerKey::idOf(n.opponentKey);
    _first = n.first;
    _relay.emplace(now(), _settings.resendAfter, _settings.blipTime);
    _heardService = now();
    _nextBeat = 0;
    _opponentSilent = false;
    note(std::string(rematch ? "net rematch in " : "net matched in ") + _match + " first " + (_first ? "1" : "0"));
    Event e = event(Event::Type::Matched);
    e.first = _first;
    e.ownInfo = _info;
    e.enemyInfo = fitPlayerInfo(n.opponentInfo);
    e.text = n.opponentName;
    emit(std::move(e));
}

void VersusSession::onRecord(const Notice& n)
{
    if (n.match != _match || !_relay) {
        // Late records of a match that ended are no stranger's.
        if (std::find(_ended.begin(), _ended.end(), n.match) == _ended.end()) drop("a record outside the match");
        return;
    }
    _heardService = now();
    const std::optional<RecordSeal> sealed = RecordSeal::split(n.record);
    std::string why;
    const std::optional<WireRecord> r =
        sealed ? WireRecord::decode(sealed->body.data(), sealed->body.size(), why) : std::nullopt;
    if (!r) return drop("a malformed record (" + (sealed ? why : std::string("too short")) + ")");
    if (!sealed->isFrom(_opponentKey, _match, _opponent)) return drop("a record the opponent did not sign");
    deliver(*r);
}

void VersusSession::deliver(const WireRecord& r)
{
    if (_relay->receive(r, now()) != MatchRelay::Arrival::Deliver) return;
    note("net received " + describe(r));
    switch (r.kind) {
    case Kind::Ready:
    case Kind::Data: {
        Event e = event(Event::Type::Record);
        e.code = r.kind;
        e.bytes = r.payload;
        emit(std::move(e));
        break;
    }
    case Kind::Leave:
        emit(event(Event::Type::EnemyLeft));
        closeMatch(Phase::Alone);
        break;
    // The referee's result is the only one: the opponent's own claims are not handed on.
    case Kind::Win:
    case Kind::Lose:
    case Kind::Rematch:
    case Kind::Info:
    case Kind::Beat: break;
    }
}

void VersusSession::onClock(const Notice& n)
{
    if (n.match != _match || _phase != Phase::Playing) return;
    _heardService = now();
    _opponentSilent = n.opponentSilent;
    Event e = event(Event::Type::Clock);
    e.tenths = static_cast<int>(n.tenthsLeft);
    emit(std::move(e));
    checkLink(now());
}

void VersusSession::onResult(const Notice& n)
{
    if (n.match != _match || std::find(_ended.begin(), _ended.end(), n.match) != _ended.end()) return;
    _ended.push_back(n.match);
    if (_ended.size() > kEndedKept) _ended.erase(_ended.begin());
    note("net result " + std::to_string(winOf(n.outcome)) + " reason " + std::to_string(static_cast<int>(n.reason)));
    Event e = event(Event::Type::Result);
    e.win = winOf(n.outcome);
    emit(std::move(e));
    // An opponent who left or fell silent is gone: the game offers a new match.
    const bool gone = n.reason == Notice::Reason::Leave || n.reason == Notice::Reason::Silence;
    if (gone && n.outcome == Notice::Outcome::Won && _phase == Phase::Playing) {
        emit(event(Event::Type::EnemyLeft));
        closeMatch(Phase::Alone);
    }
}

// Another server of the cluster, this one last: the one connected to may be cut off from the rest.
void VersusSession::leaveServer()
{
    note("net the service is not heard through " + _server + "; trying another server");
    _leftServer = _server;
    _unanswered = 0;
    _heardService = now();
    connect();
}

// The link is lost while this side has not heard the service for the blip time, or the service
// says the opponent has been silent that long. Connected, but twice that long without a word from
// the service, the session tries another server.
void VersusSession::checkLink(double t)
{
    if (_phase == Phase::Playing && _link->isConnected() && t - _heardService > 2 * _settings.blipTime) leaveServer();
    const bool lost = _phase == Phase::Playing && (_opponentSilent || t - _heardService > _settings.blipTime);
    if (lost == _linkLost) return;
    _linkLost = lost;
    note(lost ? "net link lost, waiting" : "net link back");
    Event e = event(Event::Type::Link);
    e.lost = lost;
    emit(std::move(e));
}

void VersusSession::mendConnection(double t)
{
    // A refused sign-in is not a lost connection: the next search signs in again.
    if (!_signedIn || _downSince == 0 || t - _downSince < kRebuildAfter * _settings.connectTimeout) return;
    note("net no connection for " + std::to_string(static_cast<int>(t - _downSince)) + " s; connecting again");
    connect();
}

void VersusSession::onConnection(bool connected, const std::string& url)
{
    if (!connected) {
        if (_downSince == 0) _downSince = now();
        note("net disconnected");
        return;
    }
    _downSince = 0;
    _server = url;
    note("net connected to " + url);
    if (_relay)
        for (const WireRecord& r : _relay->takeResends(now(), true)) publish(r);
    if (_phase == Phase::Searching) _nextTicket = 0;
}

// A refused subject is this client's own fault and only noted. The library keeps trying a
// refused sign-in: the player is told once, and the next search signs in anew.
void VersusSession::onRefusal(bool signIn, const std::string& why)
{
    if (!signIn) return note("net refused by the servers: " + why);
    _signInRefused = true;
    if (std::exchange(_signedIn, false)) signInFailed(why);
}

void VersusSession::signInFailed(const std::string& why)
{
    note("net could not sign in: " + why);
    Event e = event(Event::Type::SignInFailed);
    e.text = why;
    emit(std::move(e));
}

// Needs a relay and an open match, so callers send before closeMatch(). Heartbeats and resends
// skip this and go straight to publish(), as the relay has already made them.
void VersusSession::sendRecord(Kind kind, std::vector<std::uint8_t> payload)
{
    const WireRecord r = _relay->send(kind, std::move(payload), now());
    note("net sent " + describe(r));
    publish(r);
}

void VersusSession::publish(const WireRecord& r)
{
    _link->publish(recordSubject(_settings.subjectPrefix, _me, _match), RecordSeal::seal(_key, _match, r.encode()));
}

// Copies the relay's counters to where stats() can read them from other threads. With no relay the
// last totals stay, since closeMatch() has already counted them.
void VersusSession::countRelay()
{
    if (!_relay) return;
    const MatchRelay::Counts& c = _relay->counts();
    std::lock_guard lock(_mutex);
    _stats.duplicates = _closed.duplicates + c.duplicates;
    _stats.gaps = _closed.gaps + c.gaps;
    _stats.resent = _closed.resent + c.resent;
}

void VersusSession::drop(const std::string& why)
{
    {
        std::lock_guard lock(_mutex);
        ++_stats.dropped;
    }
    if (const std::optional<std::string> line = _drops.note(why, now())) note("net " + *line);
}

void VersusSession::note(const std::string& line)
{
    Event e;
    e.text = line;
    emit(std::move(e));
}

void VersusSession::emit(Event e)
{
    // Copied under the lock and called outside it, so the function may call takeEvents() or post
    // more work without a deadlock.
    std::function<void()> wakeup;
    {
        std::lock_guard lock(_mutex);
        _events.push_back(std::move(e));
        wakeup = _wakeup;
    }
    if (wakeup) wakeup();
}
