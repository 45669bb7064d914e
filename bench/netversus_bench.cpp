// Online versus under load: N simulated players on a local three-server NATS cluster, each a
// VersusSession (the network opponent's own code) playing the desktop bot's game without screens.
// Players connect, then join spread over one match length, then play match after match: search, ready, a drop
// at the bot's pace for kMatchSeconds, the result, search again. Reported per N:
//   matches_per_s    matches formed per second of the run
//   search_p50_ms / search_p99_ms   search to the match forming (what gameStart is given)
//   relay_p50_ms / relay_p99_ms     an attack record from one game's relay call to the other's event
//   lost, duplicated                attack records missing or extra at the receiver (must be 0)
//   client_kib_per_player           resident memory of this process per player, sessions running
// Run: build/bench/bench_netversus_bench (needs nats-server on the PATH).
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "NatsCluster.h"
#include "core/bridge/Message.h"
#include "host/desktop/VersusBotPlayer.h"
#include "host/desktop/net/NatsLink.h"
#include "host/desktop/net/VersusSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using Event = VersusSession::Event;
using Bytes = std::vector<std::uint8_t>;

constexpr double kMatchSeconds = 20;
constexpr double kMinThink = 1.5, kMaxThink = 4.0; // the bot's pace
constexpr double kRunSeconds = 3 * kMatchSeconds;

double seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }
double now() { return seconds(Clock::now()); }

long residentKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

Bytes attack(std::int32_t gain)
{
    const auto g = static_cast<std::uint32_t>(gain);
    return {3, static_cast<std::uint8_t>(g >> 24), static_cast<std::uint8_t>(g >> 16),
            static_cast<std::uint8_t>(g >> 8), static_cast<std::uint8_t>(g)};
}

// What both sides of one match sent, with the send times, for the receiver to check against.
struct Match {
    int players[2] = {-1, -1};
    std::vector<Bytes> sent[2];
    std::vector<double> sentAt[2];
    int side(int player) const { return players[0] == player ? 0 : 1; }
};

struct Player {
    std::unique_ptr<VersusSession> session;
    std::unique_ptr<VersusBotPlayer> bot;
    enum class State { Idle, Searching, Playing, Done } state = State::Idle;
    double searchedAt = 0;
    double endsAt = 0;
    std::string match;
    bool first = false;
    std::size_t received = 0;
    bool resultSent = false, resultHeard = false;
};

class LoadRun {
public:
    LoadRun(const std::vector<std::string>& servers, int count) : _players(static_cast<std::size_t>(count))
    {
        _baseKib = residentKib();
        NetSettings settings;
        settings.servers = servers;
        for (int i = 0; i < count; ++i) {
            Player& p = _players[static_cast<std::size_t>(i)];
            settings.playerName = "load" + std::to_string(i);
            p.session = std::make_unique<VersusSession>(settings);
            p.bot = std::make_unique<VersusBotPlayer>(static_cast<std::uint32_t>(i + 1));
        }
        // A game connects when it starts, long before its player searches, and a running service
        // has its lobby: the clock starts once every player is connected and the lobby is made.
        awaitConnections();
        if (NatsLink(settings, nullptr, nullptr).getSlot().result == NatsLink::Result::Unavailable)
            throw std::runtime_error("the lobby could not be made");
        _start = now();
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> join(0, kMatchSeconds);
        for (int i = 0; i < count; ++i) {
            player(i).session->setWakeup([this, i] { wake(i); });
            later(_start + join(rng), i);
        }
    }

    // The sessions go first: their threads still call wake() until they end. Each one leaves its
    // match and closes its connection, which takes a while, so they end side by side.
    ~LoadRun()
    {
        constexpr std::size_t kEnders = 32;
        std::vector<std::thread> enders;
        for (std::size_t k = 0; k < kEnders; ++k)
            enders.emplace_back([this, k] {
                for (std::size_t i = k; i < _players.size(); i += kEnders) _players[i].session.reset();
            });
        for (std::thread& t : enders) t.join();
        _players.clear();
    }
    LoadRun(const LoadRun&) = delete;
    LoadRun& operator=(const LoadRun&) = delete;

    void run()
    {
        const double end = _start + kRunSeconds;
        bool measured = false;
        while (now() < end) {
            // Every player has joined and most play.
            if (!measured && now() > _start + 1.5 * kMatchSeconds) {
                measured = true;
                _memoryKib = residentKib() - _baseKib;
            }
            std::vector<int> ready;
            {
                std::unique_lock lock(_mutex);
                const double wait = _timers.empty() ? 0.05 : std::max(0.0, _timers.top().first - now());
                _signal.wait_for(lock, std::chrono::duration<double>(std::min(wait, 0.05)),
                                 [this] { return !_ready.empty(); });
                ready.assign(_ready.begin(), _ready.end());
                _ready.clear();
            }
            for (int i : ready) events(i);
            while (!_timers.empty() && _timers.top().first <= now()) {
                const int i = _timers.top().second;
                _timers.pop();
                step(i);
            }
        }
        _seconds = now() - _start;
    }

    void report(benchmark::State& state) const
    {
        state.counters["players"] = static_cast<double>(_players.size());
        state.counters["matches_per_s"] = static_cast<double>(_formed) / _seconds;
        state.counters["search_p50_ms"] = percentile(_searchTimes, 0.5) * 1000;
        state.counters["search_p99_ms"] = percentile(_searchTimes, 0.99) * 1000;
        state.counters["relay_p50_ms"] = percentile(_relayTimes, 0.5) * 1000;
        state.counters["relay_p99_ms"] = percentile(_relayTimes, 0.99) * 1000;
        state.counters["records"] = static_cast<double>(_relayTimes.size());
        state.counters["lost"] = static_cast<double>(_lost);
        state.counters["duplicated"] = static_cast<double>(_duplicated);
        state.counters["matches_checked"] = static_cast<double>(_checked);
        state.counters["client_kib_per_player"] =
            static_cast<double>(_memoryKib) / static_cast<double>(_players.size());
    }

private:
    void wake(int i)
    {
        {
            std::lock_guard lock(_mutex);
            _ready.push_back(i);
        }
        _signal.notify_one();
    }
    void later(double at, int i) { _timers.emplace(at, i); }

    void awaitConnections()
    {
        std::vector<bool> connected(_players.size(), false);
        std::size_t left = _players.size();
        for (const double limit = now() + 120; left > 0 && now() < limit;) {
            for (std::size_t i = 0; i < _players.size(); ++i) {
                if (connected[i]) continue;
                for (const Event& e : _players[i].session->takeEvents())
                    if (e.text.rfind("net connected to ", 0) == 0 && !connected[i]) {
                        connected[i] = true;
                        --left;
                    }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (left > 0) throw std::runtime_error(std::to_string(left) + " players could not connect");
    }

    Player& player(int i) { return _players[static_cast<std::size_t>(i)]; }

    // A timer: search, or the next drop, or the end of the match.
    void step(int i)
    {
        Player& p = player(i);
        if (p.state == Player::State::Idle) {
            p.state = Player::State::Searching;
            p.searchedAt = now();
            p.session->search(Bytes(16, 0));
            return;
        }
        if (p.state != Player::State::Playing) return;
        Match& m = _matches[p.match];
        const int side = m.side(i);
        if (now() >= p.endsAt) {
            if (!p.resultSent) {
                p.resultSent = true;
                p.session->relay(p.first ? MSG_MULTI_WIN : MSG_MULTI_LOSE, {});
            }
            finishIfDone(i);
            return;
        }
        std::optional<VersusBotPlayer::Move> move = p.bot->chooseMove();
        if (!move) {
            p.bot = std::make_unique<VersusBotPlayer>(p.bot->draw());
            move = p.bot->chooseMove();
        }
        const Bytes bytes = attack(move ? p.bot->play(*move) : 1);
        m.sent[side].push_back(bytes);
        m.sentAt[side].push_back(now());
        p.session->relay(MSG_MULTI_DATA, bytes);
        later(now() + think(), i);
    }

    double think() { return std::uniform_real_distribution<double>(kMinThink, kMaxThink)(_rng); }

    void events(int i)
    {
        Player& p = player(i);
        for (Event& e : p.session->takeEvents()) {
            const double t = now();
            if (e.type == Event::Type::Note) {
                const std::string mark = "net matched in ";
                if (e.text.rfind(mark, 0) == 0 && p.state == Player::State::Searching) {
                    p.match = e.text.substr(mark.size(), 32);
                    Match& m = _matches[p.match];
                    m.players[m.players[0] < 0 ? 0 : 1] = i;
                }
                continue;
            }
            if (e.type == Event::Type::Matched && p.state == Player::State::Searching) {
                _searchTimes.push_back(t - p.searchedAt);
                if (e.first) ++_formed;
                p.state = Player::State::Playing;
                p.first = e.first;
                p.endsAt = t + kMatchSeconds;
                p.received = 0;
                p.resultSent = p.resultHeard = false;
                p.session->relay(MSG_MULTI_READY, {});
                later(t + think(), i);
            } else if (e.type == Event::Type::Record && p.state == Player::State::Playing) {
                received(i, e, t);
            }
        }
    }

    void received(int i, const Event& e, double t)
    {
        Player& p = player(i);
        Match& m = _matches[p.match];
        const int other = 1 - m.side(i);
        if (e.code == MSG_MULTI_WIN || e.code == MSG_MULTI_LOSE) {
            // Everything the opponent sent came before its result.
            _lost += m.sent[other].size() - std::min(m.sent[other].size(), p.received);
            p.resultHeard = true;
            ++_checked;
            finishIfDone(i);
            return;
        }
        if (e.code != MSG_MULTI_DATA) return;
        if (p.received >= m.sent[other].size() || m.sent[other][p.received] != e.bytes) {
            ++_duplicated;
            return;
        }
        _relayTimes.push_back(t - m.sentAt[other][p.received]);
        ++p.received;
    }

    // Both results crossed: the player looks for the next match.
    void finishIfDone(int i)
    {
        Player& p = player(i);
        if (!p.resultSent || !p.resultHeard) return;
        p.state = Player::State::Idle;
        later(now(), i);
    }

    std::vector<Player> _players;
    std::map<std::string, Match> _matches;
    std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>, std::greater<>> _timers;
    std::mutex _mutex;
    std::condition_variable _signal;
    std::deque<int> _ready;
    std::mt19937 _rng{11};
    double _start = 0, _seconds = 1;
    long _baseKib = 0, _memoryKib = 0;
    unsigned long _formed = 0, _lost = 0, _duplicated = 0, _checked = 0;
    std::vector<double> _searchTimes, _relayTimes;
};

NatsCluster& cluster()
{
    static NatsCluster c(3);
    static const bool up = c.waitHealthy();
    if (!up) throw std::runtime_error("the cluster did not come up");
    return c;
}

void BM_OnlineVersusLoad(benchmark::State& state)
{
    for (auto _ : state) {
        LoadRun run(cluster().urlList(), static_cast<int>(state.range(0)));
        run.run();
        run.report(state);
    }
}

} // namespace

BENCHMARK(BM_OnlineVersusLoad)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
