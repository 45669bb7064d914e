/*
 * Gathers players' messages and log entries in one inbox and works through it on the thread that
 * calls run. Requests become log entries; new matches and results take effect when those entries
 * come back through onEntry and the book. Match records go straight to the opponent and to the
 * watch, whose findings are written to the log too. After each batch a tick judges silences,
 * repeats writes the log has not shown and sends clocks. Library callbacks share the inbox with
 * that thread under _mutex.
 */
#include "service/ServiceNode.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/RecordSeal.h"
#include "host/desktop/net/ServiceSubjects.h"
#include "host/desktop/net/ServiceWire.h"

namespace {

constexpr auto kTick = std::chrono::milliseconds(100);
constexpr auto kOpenRetry = std::chrono::milliseconds(500);
// The least time, in seconds, between two repeats of a result to the same player.
constexpr double kResultRepeat = 1.0;
// A copy further behind its own inbox than this cannot tell a silent player from its own delay.
constexpr double kMostBehind = 5.0;

// The most players whose requests are counted at once; more are refused until buckets refill.
constexpr std::size_t kPlayersCounted = 100000;

} // namespace

ServiceNode::ServiceNode(Settings settings)
    : _settings(std::move(settings)), _watch(_settings.times, wallClock()),
      _requests(_settings.requestsPerSecond, _settings.requestBurst, kPlayersCounted)
{
    _settings.log.prefix = _settings.prefix;
    NatsLink::Options options;
    options.servers = _settings.servers;
    options.name = _settings.name;
    options.credentialsFile = _settings.credentialsFile;
    options.caFile = _settings.caFile;
    options.onRefusal = [name = _settings.name](NatsLink::Refusal, const std::string& why) {
        std::fprintf(stderr, "%s: refused by the servers: %s\n", name.c_str(), why.c_str());
    };
    // The service leaves a stalled server sooner than a player does: every match hears it.
    options.pingInterval = 1.0;
    options.maxPingsOut = 2;
    _link = std::make_unique<NatsLink>(
        options,
        [this](const std::string& subject, std::vector<std::uint8_t> data, const std::string& reply) {
            Inbound in;
            in.subject = subject;
            in.reply = reply;
            in.data = std::move(data);
            post(std::move(in));
        },
        [this](bool connected, const std::string& url) {
            std::fprintf(stderr, "%s: %s %s\n", _settings.name.c_str(), connected ? "connected to" : "disconnected",
                         url.c_str());
        });
}

ServiceNode::~ServiceNode()
{
    // The log goes before the link: its destructor still waits for acks on the connection the link
    // holds. Both go while the inbox and its mutex exist, since their callbacks post there.
    _log.reset();
    _link.reset();
}

double ServiceNode::wallClock()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void ServiceNode::post(Inbound in)
{
    // Stamped on arrival, not when handled, so time spent in the inbox does not make a player look
    // late.
    in.at = wallClock();
    {
        std::lock_guard lock(_mutex);
        _inbox.push_back(std::move(in));
    }
    _wake.notify_one();
}

bool ServiceNode::openLog(const std::atomic<bool>& stop)
{
    while (!stop) {
        _log = std::make_unique<ServiceLog>(_link->connection(), _settings.log);
        if (_log->open()) {
            // What the log held before this copy was told by the copies that were running; the
            // tickets are folded from the newest pairing on, where nobody was waiting.
            _replayedTo = _log->lastSeq();
            _book = std::make_unique<VersusBook>(_log->lastPairing());
            if (_log->read([this](LogEntry e) {
                    Inbound in;
                    in.kind = Inbound::Kind::Entry;
                    in.entry = std::move(e);
                    post(std::move(in));
                }))
                return true;
        }
        // A failed attempt drops its context and subscription as well; the next one starts afresh.
        _log.reset();
        std::this_thread::sleep_for(kOpenRetry);
    }
    return false;
}

bool ServiceNode::run(const std::atomic<bool>& stop)
{
    if (!openLog(stop)) return false;
    // Subscribing waits until the log is open because the handlers use _log and _book. Requests
    // name the queue group, so one copy gets each; records name none, so every copy hears them.
    _link->subscribe(requestWildcard(_settings.prefix), _settings.queue);
    _link->subscribe(recordWildcard(_settings.prefix));
    std::fprintf(stderr, "%s: serving\n", _settings.name.c_str());
    while (!stop) {
        std::vector<Inbound> batch;
        {
            std::unique_lock lock(_mutex);
            // The wait ends after kTick even with an empty inbox, so ticks go on when nobody sends
            // anything.
            _wake.wait_for(lock, kTick, [this] { return !_inbox.empty(); });
            // Swapping the whole inbox out keeps the lock short: callbacks can queue more while
            // this batch is handled.
            batch.swap(_inbox);
        }
        const double oldest = batch.empty() ? wallClock() : batch.front().at;
        for (Inbound& in : batch) handle(in);
        // Silences are judged as of the oldest message just handled: what this copy has not
        // read yet is no silence of the players.
        const double now = wallClock();
        // If the batch's first message came at 100 and it is now 107, silences are judged as of
        // 100, and 7 s is more than kMostBehind, so the watch is told this copy is behind.
        tick(now, std::min(now, oldest), now - oldest > kMostBehind);
    }
    return true;
}

void ServiceNode::handle(Inbound& in)
{
    if (in.kind == Inbound::Kind::Entry) return onEntry(in.entry);
    const std::optional<ServiceSubject> s = parseServiceSubject(_settings.prefix, in.subject);
    if (!s) return;
    // A player sending more tickets and cancels than any game does is refused for a while.
    if (s->verb != ServiceSubject::Verb::Record && !_requests.allow(s->player, in.at)) return answer(in.reply, false);
    switch (s->verb) {
    case ServiceSubject::Verb::Ticket: return onTicket(s->player, in.data, in.reply);
    case ServiceSubject::Verb::Cancel: return onCancel(s->player, in.data, in.reply);
    case ServiceSubject::Verb::Record: return onRecord(s->player, s->match, in.data, in.at);
    }
}

void ServiceNode::onEntry(const LogEntry& e)
{
    // Having been read back, the entry needs no further write, whichever copy wrote it.
    _pending.read(e);
    const VersusBook::Applied applied = _book->apply(e);
    const bool live = e.seq > _replayedTo;
    for (const VersusBook::Notice& n : applied.notices) {
        if (n.notice.type == ServiceNotice::Type::Matched)
            if (const Referee* r = _book->find(n.notice.match); r && !_watch.isWatched(r->match()))
                _watch.open(*r, wallClock());
        if (live) tell(n.to, n.notice);
    }
    // Old pairings are not written again during the replay. Several copies may write the same live
    // pairing; its duplicate id lets the log keep one.
    if (applied.pairing && live) write({*applied.pairing});
}

// The player named in the subject must hold the ticket's key: nobody searches in another's name.
void ServiceNode::onTicket(const std::string& player, const std::vector<std::uint8_t>& data, const std::string& reply)
{
    const std::optional<Ticket> t = Ticket::decode(data);
    if (!t || PeerKey::idOf(t->key) != player) return answer(reply, false);
    // A player still in an undecided match gets that match again instead of a new search, which
    // helps one who missed the first notice. Nothing is logged.
    if (const Referee* r = _book->matchOf(player); r && !r->result()) {
        answer(reply, true);
        return tell(player, VersusBook::matchedNotice(*r, player));
    }
    LogEntry e;
    e.kind = LogEntry::Kind::Ticket;
    e.player = player;
    e.ticket = *t;
    // The reply goes along with the append, so the player hears 1 only once the ticket is stored.
    // Tickets are not kept in _pending; a refused one is for the player to send again.
    _log->append(e, reply);
}

void ServiceNode::onCancel(const std::string& player, const std::vector<std::uint8_t>& data, const std::string& reply)
{
    const std::optional<std::uint32_t> search = decodeCancel(data);
    if (!search) return answer(reply, false);
    LogEntry e;
    e.kind = LogEntry::Kind::Cancel;
    e.player = player;
    e.search = *search;
    _log->append(e, reply);
}

void ServiceNode::onRecord(const std::string& player, const std::string& match, const std::vector<std::uint8_t>& data,
                           double at)
{
    const Referee* r = _book->find(match);
    // Records for matches the book does not hold, or from someone outside the match, are dropped
    // without an answer.
    if (!r || !r->has(player)) return;
    const std::optional<RecordSeal> sealed = RecordSeal::split(data);
    std::string why;
    const std::optional<WireRecord> rec =
        sealed ? WireRecord::decode(sealed->body.data(), sealed->body.size(), why) : std::nullopt;
    if (!rec) return;
    // Every record carries the player's signature, heartbeats too: their number is signed with them.
    const int i = r->side(0).player == player ? 0 : 1;
    if (!sealed->isFrom(r->side(i).ticket.key, match, player)) return;
    ServiceNotice relayed;
    relayed.type = ServiceNotice::Type::Record;
    relayed.match = match;
    // The sealed bytes are passed on unchanged, so the sender's signature still fits them.
    relayed.record = data;
    tell(r->opponentOf(player), relayed);
    // What the watch finds is only written here. The book changes when the entry is read back, so
    // the result checked below is one the log has already decided.
    write(_watch.record(*r, player, *rec, at));
    // A player not seen before has 0 in _resultSent, so the first repeat goes out at once. After
    // one at 50.0, a record at 50.4 brings nothing and one at 51.0 brings the next.
    if (r->result() && at - _resultSent[player] >= kResultRepeat) {
        _resultSent[player] = at;
        tell(player, r->resultFor(player));
    }
}

void ServiceNode::tick(double now, double readTo, bool behind)
{
    write(_watch.tick(*_book, now, readTo, !behind));
    const std::vector<LogEntry> again = _pending.due(now);
    if (!again.empty())
        std::fprintf(stderr, "%s: %zu entries not in the log yet, written again\n", _settings.name.c_str(),
                     again.size());
    // Appended directly instead of through write, because due has already set the next retry time.
    for (const LogEntry& e : again) _log->append(e);
    if (now < _nextClock) return;
    // Counted from now, not from the planned time, so a late tick moves the beat instead of
    // causing a burst of clocks.
    _nextClock = now + _settings.clockInterval;
    sendClocks(now);
}

void ServiceNode::sendClocks(double now)
{
    for (const std::string& id : _watch.liveMatches()) {
        const Referee* r = _book->find(id);
        if (!r || r->result()) continue;
        for (int i = 0; i < 2; ++i) {
            ServiceNotice n;
            n.type = ServiceNotice::Type::Clock;
            n.match = id;
            n.clock = r->clockState(now);
            // Cut, not rounded: 12.37 s left is sent as 123 tenths.
            n.tenthsLeft = static_cast<std::uint32_t>(r->secondsLeft(now) * 10);
            // Each side is told about the other one: side 0 gets the silence of side 1, and the
            // reverse.
            n.opponentSilent = _watch.isSilent(*r, r->side(1 - i).player, now);
            tell(r->side(i).player, n);
        }
    }
}

void ServiceNode::tell(const std::string& player, const ServiceNotice& n)
{
    _link->publish(playerInbox(_settings.prefix, player), n.encode());
}

void ServiceNode::answer(const std::string& reply, bool ok)
{
    // One byte, 1 or 0, the same answer ServiceLog gives for an append. A request without a reply
    // subject gets none.
    if (!reply.empty()) _link->publish(reply, {static_cast<std::uint8_t>(ok ? 1 : 0)});
}

void ServiceNode::write(const std::vector<LogEntry>& entries)
{
    const double now = wallClock();
    for (const LogEntry& e : entries) {
        _log->append(e);
        // append reports no failure to its caller, so each entry is noted as pending either way
        // and leaves when the log shows it or its time is up.
        _pending.wrote(e, now);
    }
}
