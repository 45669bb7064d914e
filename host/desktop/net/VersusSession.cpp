/*
 * Runs one online match session as a state machine on its own thread. Public calls and the link's
 * callbacks post commands to an inbox; run() takes them in batches, handle() dispatches them, and
 * tick() then drives whatever timer the current phase has. A search goes from Seeking to Waiting
 * (our entry is in the slot) or Taking (we took someone else's), and a greeting exchange leads to
 * Playing. Only the inbox, events, wakeup and stats are shared, under _mutex; the link, phase and
 * match fields belong to the session thread and are used without a lock. Results go back through
 * emit().
 */
#include "host/desktop/net/VersusSession.h"
#include <algorithm>
#include <chrono>
#include <utility>
#include "core/bridge/HostRequest.h"
#include "host/desktop/HostLog.h"
#include "host/desktop/QuotedText.h"
#include "host/desktop/net/LobbyEntry.h"
#include "host/desktop/net/MatchSubjects.h"
#include "host/desktop/net/NatsLink.h"
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/RecordSeal.h"

namespace {

using Kind = WireRecord::Kind;
// The longest sleep of the loop in run(), so a timer checked in tick() can fire about this much
// late.
constexpr auto kTick = std::chrono::milliseconds(100);
// In seconds, like the times from now().
constexpr double kFirstBackoff = 0.1, kMaxBackoff = 1.0;

// A record in the host log's form ("MSG_MULTI_DATA 3 bytes 3 0 0 0 9").
std::string describe(int code, const std::vector<std::uint8_t>& bytes)
{
    HostRequest r;
    r.code = code;
    r.form = bytes.empty() ? HostRequest::Form::None : HostRequest::Form::Bytes;
    r.bytes = bytes;
    return HostLog::formatLine(r);
}

// For a greeting only the name and info bytes are printed, not the key. The greeting accessors
// index the payload unchecked, so the record must come from decode() or be built with greeting().
std::string describe(const WireRecord& r)
{
    if (r.kind == Kind::Beat) return "heartbeat";
    if (r.kind != Kind::Hello && r.kind != Kind::Welcome) return describe(r.kind, r.payload);
    std::string line =
        std::string(r.kind == Kind::Hello ? "hello " : "welcome ") + quoteText(r.greetingName()) + " bytes";
    for (std::uint8_t b : r.greetingInfo()) line += ' ' + std::to_string(b);
    return line;
}

VersusSession::Event event(VersusSession::Event::Type type)
{
    VersusSession::Event e;
    e.type = type;
    return e;
}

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

// Serves both a new match and an agreed rematch, so _first, _info and the enemy's fields must be
// up to date before the call.
void VersusSession::emitMatched()
{
    Event e = event(Event::Type::Matched);
    e.first = _first;
    e.ownInfo = _info;
    e.enemyInfo = _enemyInfo;
    e.text = _enemyName;
    emit(std::move(e));
}

// _key is declared before _me, so it exists when its id is read. The thread starts in the body,
// when all the members it uses are built.
VersusSession::VersusSession(NetSettings settings) : _settings(std::move(settings)), _me(_key.id())
{
    _thread = std::thread([this] { run(); });
}

VersusSession::~VersusSession()
{
    // Stop queues behind earlier commands, so those still run. The join then waits for the goodbye
    // in run(), during which the wakeup function can still be called.
    post(command(Command::Type::Stop));
    _thread.join();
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

void VersusSession::run()
{
    // The callbacks only post, so records and connection changes are handled on this thread, in
    // order with the callers' commands, whichever thread the link calls from.
    _link = std::make_unique<NatsLink>(
        _settings,
        [this](const std::string& subject, std::vector<std::uint8_t> data) {
            post(command(Command::Type::Message, 0, std::move(data), subject));
        },
        [this](bool connected, const std::string& url) {
            Command c = command(Command::Type::Connection, 0, {}, url);
            c.connected = connected;
            post(std::move(c));
        });
    for (bool running = true; running;) {
        std::vector<Command> batch;
        {
            std::unique_lock lock(_mutex);
            // A search step that is due (a lost race for the slot) runs without waiting.
            const bool due = _phase == Phase::Seeking && now() >= _nextStep;
            _wake.wait_for(lock, due ? std::chrono::milliseconds(0) : kTick, [this] { return !_inbox.empty(); });
            // Taking the whole inbox lets the commands run without the lock. Handlers emit events,
            // which lock the same non-recursive mutex, so handling them under it would deadlock.
            batch.swap(_inbox);
        }
        // Once Stop makes running false, the && skips whatever is left in the batch.
        for (Command& c : batch) running = running && handle(c);
        if (running) tick();
        countRelay();
    }
    // The goodbye needs the link: it sends Leave or gives up the slot, so it comes before the
    // reset.
    leaveMatch();
    _link.reset();
}

bool VersusSession::handle(Command& c)
{
    switch (c.type) {
    case Command::Type::Search: startSearch(std::move(c.bytes)); break;
    case Command::Type::Rematch: askRematch(std::move(c.bytes)); break;
    case Command::Type::Relay: relayRecord(c.code, std::move(c.bytes)); break;
    case Command::Type::Leave: leaveMatch(); break;
    case Command::Type::Message: onMessage(c.text, c.bytes); break;
    case Command::Type::Connection: onConnection(c.connected, c.text); break;
    case Command::Type::Stop: return false;
    }
    return true;
}

// Only Taking and Playing go on to the resend loop at the end, because those are the phases that
// are sure to have a relay.
void VersusSession::tick()
{
    const double t = now();
    switch (_phase) {
    case Phase::Idle:
    case Phase::Alone: return;
    case Phase::Seeking:
        if (t >= _nextStep) seek();
        return;
    case Phase::Waiting:
        // Each tick does at most one thing here, a due renewal before a due look. While no taker
        // is known, the wait itself has no time limit.
        if (!_expectedTaker.empty() && t - _phaseStart > _settings.handshakeTimeout) {
            note("net the player who took the slot never greeted; searching again");
            startSearch(_info);
        } else if (t >= _nextStep) {
            renew();
        } else if (t >= _nextLook) {
            lookAtSlot();
        }
        return;
    case Phase::Taking:
        if (t - _phaseStart > _settings.handshakeTimeout) {
            note("net the waiting player did not answer; searching again");
            startSearch(_info);
            return;
        }
        break;
    case Phase::Playing:
        if (t >= _nextBeat) {
            // Set from the current time, not from the previous due time, so a late tick does not
            // cause a burst of heartbeats.
            _nextBeat = t + _settings.heartbeatInterval;
            publish(_relay->beat());
        }
        switch (_relay->checkPresence(t)) {
        case MatchRelay::Presence::Left:
            note("net the opponent fell silent");
            // Silence does not close the match: the phase stays Playing, so EnemyBack can still
            // follow. A Leave record, in contrast, ends it in onRecord().
            emit(event(Event::Type::EnemyLeft));
            break;
        case MatchRelay::Presence::Back:
            note("net the opponent is back");
            emit(event(Event::Type::EnemyBack));
            break;
        case MatchRelay::Presence::Unchanged: break;
        }
        break;
    }
    for (const WireRecord& r : _relay->takeResends(t)) publish(r);
}

void VersusSession::startSearch(std::vector<std::uint8_t> info)
{
    // Playing tells the opponent and Waiting gives up the slot entry first. From Taking nothing is
    // sent, and the search just starts over.
    if (_phase == Phase::Playing || _phase == Phase::Waiting) leaveMatch();
    closeMatch(Phase::Seeking);
    _info = fitPlayerInfo(info);
    // Zero is always in the past, so the next tick seeks at once.
    _nextStep = 0;
    _backoff = kFirstBackoff;
    note("net search");
}

void VersusSession::backOff()
{
    _nextStep = now() + _backoff;
    _backoff = std::min(kMaxBackoff, _backoff * 2);
}

// One look at the slot: take the player waiting there, or wait there ourselves.
void VersusSession::seek()
{
    const NatsLink::Slot slot = _link->getSlot();
    if (slot.result == NatsLink::Result::Unavailable) return backOff();
    if (slot.result == NatsLink::Result::NotFound) return claimSlot(std::nullopt);
    const std::optional<LobbyEntry> entry = LobbyEntry::decode(slot.value.data(), slot.value.size());
    // The check against _me keeps us from taking our own leftover entry and waiting for ourselves.
    if (entry && entry->state == LobbyEntry::State::Waiting && entry->player != _me)
        return takeWaiter(*entry, slot.revision);
    // Taken, damaged or a stale entry of ours: the slot is free.
    claimSlot(slot.revision);
}

// Without a revision the slot is created; with one, the write replaces the value that seek() read
// at that revision.
void VersusSession::claimSlot(const std::optional<std::uint64_t>& revision)
{
    const std::string match = makePeerId();
    // Listen before anyone can read the slot and greet us.
    enterMatch(match);
    const LobbyEntry waiting{LobbyEntry::State::Waiting, _me, match};
    std::uint64_t rev = 0;
    const NatsLink::Result r =
        revision ? _link->updateSlot(waiting.encode(), *revision, rev) : _link->createSlot(waiting.encode(), rev);
    if (r != NatsLink::Result::Ok) {
        // Undoes the subscription made above. After a lost race _nextStep is still in the past, so
        // the next pass looks at the slot again; only an unavailable store causes a delay.
        closeMatch(Phase::Seeking);
        if (r == NatsLink::Result::Unavailable) backOff();
        return;
    }
    _phase = Phase::Waiting;
    // _revision moves on with each renewal, while _claimRevision stays here as the point from
    // which findTaker() searches.
    _revision = _claimRevision = rev;
    _phaseStart = now();
    _nextStep = _phaseStart + _settings.renewInterval;
    note("net waiting in match " + match);
    // This also sets _nextLook, which may still hold a time from an earlier claim.
    lookAtSlot();
}

void VersusSession::takeWaiter(const LobbyEntry& waiter, std::uint64_t revision)
{
    // Keeps the waiter's match name, by which findTaker() on the other side recognises the take.
    const LobbyEntry taken{LobbyEntry::State::Taken, _me, waiter.match};
    std::uint64_t rev = 0;
    const NatsLink::Result r = _link->updateSlot(taken.encode(), revision, rev);
    if (r == NatsLink::Result::Unavailable) return backOff();
    // _nextStep is left as it was, so the next look follows without a wait.
    if (r != NatsLink::Result::Ok) return; // someone else was quicker: look again
    enterMatch(waiter.match);
    _opponent = waiter.player;
    // The match name and the relay must be in place before sendRecord() below, which uses both.
    // The subscription also comes before the Hello, so the answer cannot arrive unheard.
    _relay.emplace(now(), _settings.resendAfter, _settings.presenceTimeout);
    _phase = Phase::Taking;
    _phaseStart = now();
    note("net took the waiting player of match " + waiter.match);
    sendRecord(Kind::Hello, WireRecord::greeting(_info, _settings.playerName, _key.publicKey()));
}

void VersusSession::renew()
{
    _nextStep = now() + _settings.renewInterval;
    // After a take, writing Waiting again would offer a player who already has an opponent.
    if (!_expectedTaker.empty()) return;
    const LobbyEntry waiting{LobbyEntry::State::Waiting, _me, _match};
    std::uint64_t rev = 0;
    const NatsLink::Result r = _link->updateSlot(waiting.encode(), _revision, rev);
    if (r == NatsLink::Result::Ok) {
        _revision = rev;
        return;
    }
    // An unreachable store says nothing about our entry, so we keep waiting and try again at the
    // next renewal.
    if (r == NatsLink::Result::Unavailable) return;
    slotChanged(_link->getSlot());
}

// The store may accept two writes made on the same revision, so a claim can be overwritten at
// once: the waiter looks at the slot between renewals, not only when a renewal fails.
void VersusSession::lookAtSlot()
{
    _nextLook = now() + _settings.lookInterval;
    const NatsLink::Slot slot = _link->getSlot();
    if (slot.result == NatsLink::Result::Unavailable) return;
    // The revision of our own last write means nobody has written since. A missing entry goes on
    // to slotChanged() and leads to a new search.
    if (slot.result == NatsLink::Result::Ok && slot.revision == _revision) return;
    slotChanged(slot);
}

// Either we were taken (the greeting is on its way) or our entry is gone, and then nobody will
// take it: search again without touching the slot.
void VersusSession::slotChanged(const NatsLink::Slot& latest)
{
    if (findTaker(latest)) return;
    note("net the waiting slot was lost; searching again");
    // Going to Idle first makes startSearch() skip leaveMatch(), which in Waiting would write to a
    // slot that is no longer ours.
    closeMatch(Phase::Idle);
    startSearch(_info);
}

// Who took our entry: the first take of our match among the slot's kept values since our claim
// (read one by one: a history request would make a consumer on the cluster for each look). A
// greeting from anyone else is a stranger's.
bool VersusSession::findTaker(const NatsLink::Slot& latest)
{
    if (latest.result != NatsLink::Result::Ok) return false;
    // The oldest revision that can still be kept. If kHistory were 5 and the latest revision 12,
    // this gives 8; a latest revision of 3 gives 1, where the unsigned subtraction would wrap
    // around.
    const std::uint64_t oldest = latest.revision >= NatsLink::kHistory ? latest.revision - NatsLink::kHistory + 1 : 1;
    // Goes upwards so that the earliest take wins when two searchers took the same entry. Our own
    // renewals in between are Waiting entries and are passed over.
    for (std::uint64_t rev = std::max(_claimRevision + 1, oldest); rev <= latest.revision; ++rev) {
        const NatsLink::Slot slot = rev == latest.revision ? latest : _link->slotAt(rev);
        const std::optional<LobbyEntry> e = LobbyEntry::decode(slot.value.data(), slot.value.size());
        // The player check skips a Taken entry of our own, the form leaveMatch() writes to free
        // the slot.
        if (slot.result == NatsLink::Result::Ok && e && e->state == LobbyEntry::State::Taken && e->match == _match &&
            e->player != _me) {
            _expectedTaker = e->player;
            _phaseStart = now();
            break;
        }
    }
    if (_expectedTaker.empty()) return false;
    if (_pendingHello && _pendingHelloFrom != _expectedTaker) dropPendingHello();
    if (_pendingHello) {
        // Copied before the reset, since onGreeting() works on a reference. It does not come back
        // here, because _expectedTaker is now set.
        const WireRecord hello = *_pendingHello;
        _pendingHello.reset();
        onGreeting(_expectedTaker, hello);
    }
    return true;
}

void VersusSession::dropPendingHello()
{
    drop("a greeting from " + _pendingHelloFrom + ", who did not take the slot");
    _pendingHello.reset();
}

void VersusSession::enterMatch(const std::string& match)
{
    _match = match;
    _link->subscribe(matchWildcard(_settings.subjectPrefix, match));
}

// Ends a match or a claim locally without sending anything, so a goodbye has to go out before it.
// Also resets the match fields for the next attempt.
void VersusSession::closeMatch(Phase next)
{
    // Must come before the counts are added to _closed. With 4 old duplicates and 2 in this relay
    // it reports 6, and _closed then becomes 6; done afterwards, it would count the 2 twice and
    // report 8.
    countRelay();
    if (_relay) {
        _closed.duplicates += _relay->counts().duplicates;
        _closed.gaps += _relay->counts().gaps;
        _closed.resent += _relay->counts().resent;
    }
    // Records of this match already on their way are late, not a stranger's.
    if (!_opponent.empty()) {
        _endedMatch = _match;
        _endedOpponent = _opponent;
    }
    _link->unsubscribe();
    _phase = next;
    _match.clear();
    _opponent.clear();
    _opponentKey.clear();
    _expectedTaker.clear();
    _pendingHello.reset();
    _relay.reset();
    _wantRematch = _peerRematch = false;
}

// The waiter passes true and the taker false, so exactly one side of a new match goes first.
void VersusSession::playerFound(bool first, const WireRecord& greeting)
{
    _phase = Phase::Playing;
    _first = first;
    _enemyInfo = greeting.greetingInfo();
    _enemyName = greeting.greetingName();
    // Makes the first heartbeat due at the next tick.
    _nextBeat = 0;
    note(std::string("net matched in ") + _match + " first " + (first ? "1" : "0"));
    emitMatched();
}

void VersusSession::askRematch(std::vector<std::uint8_t> info)
{
    // After the opponent's Leave the phase is Alone, so a rematch is refused there too.
    if (_phase != Phase::Playing) {
        note("net no opponent to play again");
        return;
    }
    _info = fitPlayerInfo(info);
    _wantRematch = true;
    sendRecord(Kind::Rematch, _info);
    startAgreedRematch();
}

// Called after our own request and after the opponent's; whichever comes second starts the game.
// Both sides flip _first, so true and false become false and true. The match name and the relay
// carry on.
void VersusSession::startAgreedRematch()
{
    if (!_wantRematch || !_peerRematch) return;
    _wantRematch = _peerRematch = false;
    _first = !_first;
    note(std::string("net rematch in ") + _match + " first " + (_first ? "1" : "0"));
    emitMatched();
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
        // closeMatch() below discards the relay, so this Leave is not sent again; the flush comes
        // before the subscription or the link goes away.
        _link->flush();
        note("net left match " + _match);
    } else if (_phase == Phase::Waiting && _expectedTaker.empty()) {
        // Mark the slot free, so nobody takes a player who is gone.
        std::uint64_t rev = 0;
        // Written on _revision, our last write. The result is not looked at, since we stop waiting
        // either way.
        _link->updateSlot(LobbyEntry{LobbyEntry::State::Taken, _me, _match}.encode(), _revision, rev);
        note("net stopped waiting");
    }
    closeMatch(Phase::Idle);
}

// Judges a record by the match and phase at the time it is handled, not when it arrived. The
// sender is checked before the signature, and onRecord() or onGreeting() sees only what passed
// both.
void VersusSession::onMessage(const std::string& subject, const std::vector<std::uint8_t>& data)
{
    const std::optional<MatchSubject> s = parseMatchSubject(_settings.subjectPrefix, subject);
    if (s && s->match == _endedMatch && s->sender == _endedOpponent) return;
    if (!s || s->match != _match) return drop("a record outside the match");
    const std::optional<RecordSeal> sealed = RecordSeal::split(data);
    // Used as the reason if the seal cannot be split; otherwise decode() replaces it with its own.
    std::string why = "record of " + std::to_string(data.size()) + " bytes";
    const std::optional<WireRecord> r =
        sealed ? WireRecord::decode(sealed->body.data(), sealed->body.size(), why) : std::nullopt;
    const bool fromOpponent = !_opponent.empty() && s->sender == _opponent;
    // A waiter does not know its opponent yet, so a Hello from anyone gets this far and
    // onGreeting() compares the sender with the slot.
    const bool greetingToWaiter = _phase == Phase::Waiting && r && r->kind == Kind::Hello;
    if (!fromOpponent && !greetingToWaiter) return drop("a record from " + s->sender + ", not the opponent");
    if (!r) return drop(why);
    // A greeting brings its sender's key; anything else needs the key its greeting brought.
    const bool greeting = r->kind == Kind::Hello || r->kind == Kind::Welcome;
    const std::vector<std::uint8_t> key = greeting ? r->greetingKey() : _opponentKey;
    if (key.empty()) return; // before the greeting it follows: it is sent again
    if (!sealed->isFrom(key, _match, s->sender)) return drop("a record under " + s->sender + "'s name it did not sign");
    if (greetingToWaiter) return onGreeting(s->sender, *r);
    // Kept only after the signature check, so a refused greeting cannot replace the key in use.
    if (greeting) _opponentKey = key;
    onRecord(*r);
}

void VersusSession::onGreeting(const std::string& sender, const WireRecord& r)
{
    if (_expectedTaker.empty()) {
        // The slot may not show the take yet: the greeting waits for it (see findTaker).
        if (_pendingHello && _pendingHelloFrom != sender) dropPendingHello();
        _pendingHello = r;
        _pendingHelloFrom = sender;
        // If the slot already shows the take, findTaker() calls back into this method with the
        // stored greeting, and the match starts from there.
        findTaker(_link->getSlot());
        return;
    }
    if (sender != _expectedTaker) return drop("a greeting from " + sender + ", who did not take the slot");
    _opponent = sender;
    _opponentKey = r.greetingKey();
    _relay.emplace(now(), _settings.resendAfter, _settings.presenceTimeout);
    if (_relay->receive(r, now()) != MatchRelay::Arrival::Deliver) return;
    note("net received " + describe(r));
    // Names the accepted player, so that another searcher who also took this entry can tell that
    // it was not chosen.
    sendRecord(Kind::Welcome, WireRecord::greeting(_info, _settings.playerName, _key.publicKey(), sender));
    playerFound(true, r);
}

void VersusSession::onRecord(const WireRecord& r)
{
    // Duplicates and whatever else the relay does not deliver stop below, before they can change
    // the phase or reach the game.
    if (!_relay) return;
    if (_relay->receive(r, now()) != MatchRelay::Arrival::Deliver) return;
    note("net received " + describe(r));
    switch (r.kind) {
    case Kind::Welcome:
        if (_phase != Phase::Taking) break;
        // The key-value store let another searcher take the same waiter, who chose that one.
        if (r.acceptedPeer() != _me) {
            note("net the waiting player chose another; searching again");
            startSearch(_info);
            break;
        }
        playerFound(false, r);
        break;
    case Kind::Ready:
    case Kind::Data:
    case Kind::Win:
    case Kind::Lose:
        if (_phase == Phase::Playing) {
            Event e = event(Event::Type::Record);
            e.code = r.kind;
            e.bytes = r.payload;
            emit(std::move(e));
        }
        break;
    case Kind::Rematch:
        // Stored before startAgreedRematch(), whose Matched event carries it.
        _enemyInfo = r.payload;
        _peerRematch = true;
        startAgreedRematch();
        break;
    case Kind::Leave:
        emit(event(Event::Type::EnemyLeft));
        // Alone has no timers; the session rests until the next command, such as a new search.
        closeMatch(Phase::Alone);
        break;
    case Kind::Info:
    case Kind::Hello:
    case Kind::Beat: break;
    }
}

void VersusSession::onConnection(bool connected, const std::string& url)
{
    // The phase is left alone: a search backs off and tries again, and a match goes on under its
    // own timeouts.
    if (!connected) {
        note("net disconnected");
        return;
    }
    note("net connected to " + url);
    // Sends what the relay returns right after connecting instead of waiting for the next tick.
    if (_relay)
        for (const WireRecord& r : _relay->takeResends(now(), true)) publish(r);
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
    _link->publish(matchSubject(_settings.subjectPrefix, _match, _me), RecordSeal::seal(_key, _match, r.encode()));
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
    note("net dropped " + why);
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
