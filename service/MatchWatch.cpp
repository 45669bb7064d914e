/*
 * Follows each live match from its players' records and the passing of time, and returns the log
 * entries these call for. open starts a watch, record feeds it one player's records through judge,
 * and tick checks silence and the clock. The flags in Live stop this copy from reporting the same
 * start, end or rematch twice. Once the book holds a result, tick moves the watch from _live to
 * _ended, where rematch requests still reach it.
 */
#include "service/MatchWatch.h"
#include <algorithm>
#include "gameplay/rules/VersusLife.h"
#include "host/desktop/net/ByteCodec.h"

namespace {

using Kind = LogEntry::Kind;
using Reason = LogEntry::Reason;
constexpr std::int32_t kStartLife = 300;
// Matches ended this long ago stop being watched for a rematch.
constexpr double kRematchWindow = 120.0;

// Any id other than side 0's counts as side 1, so callers must pass one of the match's two
// players.
int sideOf(const Referee& r, const std::string& player) { return r.side(0).player == player ? 0 : 1; }

} // namespace

void MatchWatch::open(const Referee& r, double now)
{
    Live w;
    for (Seen& s : w.side) {
        // Silence is counted from the opening; left at 0, both players would look long silent on
        // the first tick.
        s.heard = now;
        s.otherLife = kStartLife;
    }
    _live.emplace(r.match(), w);
}

LogEntry MatchWatch::entry(Kind kind, const Referee& r, const std::string& player)
{
    LogEntry e;
    e.kind = kind;
    e.match = r.match();
    e.player = player;
    return e;
}

LogEntry MatchWatch::end(const Referee& r, Reason reason, const std::string& player)
{
    LogEntry e = entry(Kind::End, r, player);
    e.reason = reason;
    return e;
}

std::vector<LogEntry> MatchWatch::record(const Referee& r, const std::string& player, const WireRecord& rec, double now)
{
    std::vector<LogEntry> out;
    auto it = _live.find(r.match());
    if (it == _live.end()) {
        it = _ended.find(r.match());
        if (it == _ended.end()) return out;
    }
    Live& w = it->second;
    const int i = sideOf(r, player);
    Seen& s = w.side[static_cast<std::size_t>(i)];
    if (rec.kind == WireRecord::Beat) {
        if (rec.beatNumber() <= s.lastBeat) return out;
        s.lastBeat = rec.beatNumber();
    }
    // Set before the order check, so a player whose records arrive with a gap still counts as
    // present.
    s.heard = now;
    // In order only: after a gap the sender sends everything again from the oldest unacknowledged.
    if (WireRecord::isSequenced(rec.kind)) {
        // With nextSeq at 4, a repeated 3 and an early 6 are both dropped; 4 is judged and moves
        // it to 5.
        if (rec.seq != s.nextSeq) return out;
        ++s.nextSeq;
        judge(w, i, r, rec, out);
    }
    return out;
}

void MatchWatch::judge(Live& w, int i, const Referee& r, const WireRecord& rec, std::vector<LogEntry>& out)
{
    Seen& s = w.side[static_cast<std::size_t>(i)];
    const std::string& player = r.side(i).player;
    // The book learns of an end only through the log, so w.ended covers the time between reporting
    // it and reading it back.
    const bool live = !r.result() && !w.ended;
    switch (rec.kind) {
    case WireRecord::Ready:
        s.ready = true;
        if (!w.started && w.side[0].ready && w.side[1].ready) {
            w.started = true;
            out.push_back(entry(Kind::Start, r));
        }
        break;
    case WireRecord::Data: {
        // The attack value starts after the payload's first byte; the payload must not be empty,
        // or size() - 1 would wrap around.
        ByteReader in(rec.payload.data() + 1, rec.payload.size() - 1);
        s.otherLife = tess::rules::takeAttack(s.otherLife, static_cast<std::int32_t>(in.u32()));
        if (live && s.otherLife == 0) {
            w.ended = true;
            // The sender's attacks emptied the other's life, so the player named here is the
            // winner.
            out.push_back(end(r, Reason::Life, player));
        }
        break;
    }
    case WireRecord::Lose:
        if (live) {
            w.ended = true;
            out.push_back(end(r, Reason::Conceded, player));
        }
        break;
    case WireRecord::Leave:
        if (live) {
            w.ended = true;
            out.push_back(end(r, Reason::Leave, player));
        }
        break;
    case WireRecord::Rematch:
        s.rematch = true;
        if (r.result() && !w.rematched && w.side[0].rematch && w.side[1].rematch) {
            w.rematched = true;
            out.push_back(entry(Kind::Rematch, r));
        }
        break;
    case WireRecord::Win:
    case WireRecord::Info:
    case WireRecord::Beat: break;
    }
}

std::vector<LogEntry> MatchWatch::tick(const VersusBook& book, double now, double readTo, bool judgeSilence)
{
    std::vector<LogEntry> out;
    for (auto it = _live.begin(); it != _live.end();) {
        const Referee* r = book.find(it->first);
        if (!r || r->result()) {
            // Without a referee in the book there is nothing to play again, so the watch is
            // dropped.
            if (r) _ended[it->first] = it->second;
            it = _live.erase(it);
            continue;
        }
        Live& w = it->second;
        // Runs before the clock check: if both fall due in one tick, the silence is reported and
        // the time out is not.
        if (judgeSilence) watchSilence(w, *r, readTo, out);
        if (!w.ended && r->isStarted() && r->secondsLeft(now) <= 0) {
            w.ended = true;
            out.push_back(end(*r, Reason::Time, {}));
        }
        ++it;
    }
    for (auto it = _ended.begin(); it != _ended.end();) {
        const Referee* r = book.find(it->first);
        it = r && now - r->created() < Referee::kLongest + kRematchWindow ? std::next(it) : _ended.erase(it);
    }
    return out;
}

void MatchWatch::watchSilence(Live& w, const Referee& r, double now, std::vector<LogEntry>& out)
{
    bool anySilent = false;
    double silentSince = now;
    for (int i = 0; i < 2; ++i) {
        const Seen& s = w.side[static_cast<std::size_t>(i)];
        if (now - s.heard > _times.blip) {
            anySilent = true;
            // The hold dates from the side that fell silent first: last heard at 100 and 101 with
            // a blip of 3 gives 103.
            silentSince = std::min(silentSince, s.heard + _times.blip);
        }
        // If both sides are past the grace period, side 0 is named, as w.ended then shuts out side
        // 1.
        if (!w.ended && hasListened(now) && now - s.heard > _times.grace) {
            w.ended = true;
            out.push_back(end(r, Reason::Silence, r.side(i).player));
        }
    }
    // Only a change is written, and nothing before the match has started.
    if (anySilent == w.held || !r.isStarted()) return;
    w.held = anySilent;
    // Counted up on a hold only, so a Resume carries the number of the hold it closes.
    if (anySilent) ++w.holds;
    LogEntry e = entry(anySilent ? Kind::Hold : Kind::Resume, r);
    e.search = w.holds;
    e.seen = anySilent ? silentSince : now;
    out.push_back(e);
}

bool MatchWatch::isSilent(const Referee& r, const std::string& player, double now) const
{
    const auto it = _live.find(r.match());
    return it != _live.end() && now - it->second.side[static_cast<std::size_t>(sideOf(r, player))].heard > _times.blip;
}

std::vector<std::string> MatchWatch::liveMatches() const
{
    std::vector<std::string> ids;
    ids.reserve(_live.size());
    for (const auto& [id, w] : _live) ids.push_back(id);
    return ids;
}
