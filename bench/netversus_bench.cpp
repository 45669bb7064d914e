// Online versus under load and failover: N simulated players on a local three-server NATS
// cluster with two copies of the game service, the players spread over processes of at most
// kPerProcess each (this program started again with --players). Each player is a VersusSession
// (the network opponent's own code) and plays match after match: search, ready, an attack at a
// player's pace (1.5 to 4 s) for kMatchSeconds, then the one who moved first concedes, the
// referee's result, a moment for the last records, search again. Players join over one match
// length; during the run a service copy and a server are killed (SIGKILL) and later started
// again. In the same run a raw NATS request/reply between two clients on two of the servers is
// timed every 20 ms. Reported per N:
//   matches_per_s                   matches formed per second of the run
//   search_p50_ms / search_p99_ms   search to the match (what gameStart is given)
//   relay_p50_ms / relay_p99_ms     an attack from one game's relay call to the other's event
//   raw_rtt_p50_ms / raw_rtt_p99_ms the plain NATS round trip of the same moment
//   lost, duplicated                attacks missing or extra (or out of order) at the receiver
//   disagreeing                     matches whose two results do not add up
//   unfinished                      matches one side of which never heard a result
// The second argument 1 runs the cluster as a deployment's: TLS for clients and routes, every
// player signed in with its own credentials and held to its role, the service with its own
// (the raw round trip is then not timed: no role may use its subject).
// Run: build/bench/bench_netversus_bench --benchmark_filter=/1000/ (or /10000/); needs
// nats-server on the PATH and the service built.
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>
#include "ClusterIdentity.h"
#include "NatsCluster.h"
#include "ServiceCopies.h"
#include "core/bridge/Message.h"
#include "host/desktop/net/NatsLink.h"
#include "host/desktop/net/VersusSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using Event = VersusSession::Event;
using Bytes = std::vector<std::uint8_t>;

constexpr double kMatchSeconds = 20;
constexpr double kMinThink = 1.5, kMaxThink = 4.0;
constexpr double kRunSeconds = 3 * kMatchSeconds;
constexpr double kDrainSeconds = 1.0;
constexpr int kPerProcess = 500;
// Failover during the run, seconds after the start.
constexpr double kKillService = 25, kKillServer = 30, kRestartService = 40, kRestartServer = 45;

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The k-th attack of a match side: its gain tells it apart from its neighbours, and stays small
// so the matches end by the concession, not a life at 0.
Bytes attack(std::size_t k) { return {3, 0, 0, 0, static_cast<std::uint8_t>(1 + k % 9)}; }

// One process's players. Writes one line per fact to its output; the parent puts the processes
// together: S match side index time (an attack sent), R match senderSide index time ok (one
// received; ok 0 when it is not the next one expected), Q seconds (a search), E match side result.
class PlayerProcess {
public:
    PlayerProcess(const std::vector<std::string>& servers, int count, unsigned seed, std::ostream& out,
                  const ClusterIdentity* ids)
        : _players(static_cast<std::size_t>(count)), _out(out), _rng(seed)
    {
        // Times to the microsecond: the default six digits of seconds since boot are tenths.
        _out << std::fixed << std::setprecision(6);
        NetSettings settings;
        settings.servers = servers;
        if (ids) settings.caFile = ids->caFile();
        for (int i = 0; i < count; ++i) {
            settings.playerName = "load" + std::to_string(seed) + "." + std::to_string(i);
            if (ids) settings.credentialsFile = ids->newPlayer(0);
            player(i).session = std::make_unique<VersusSession>(settings);
        }
    }
    ~PlayerProcess()
    {
        constexpr std::size_t kEnders = 16;
        std::vector<std::thread> enders;
        for (std::size_t k = 0; k < kEnders; ++k)
            enders.emplace_back([this, k] {
                for (std::size_t i = k; i < _players.size(); i += kEnders) _players[i].session.reset();
            });
        for (std::thread& t : enders) t.join();
    }

    bool awaitConnections()
    {
        std::size_t left = _players.size();
        for (const double limit = now() + 300; left > 0 && now() < limit;) {
            for (Player& p : _players)
                for (const Event& e : p.session->takeEvents())
                    if (e.text.rfind("net connected to ", 0) == 0 && !p.connected) {
                        p.connected = true;
                        --left;
                    }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return left == 0;
    }

    void run(double start)
    {
        std::uniform_real_distribution<double> join(0, kMatchSeconds);
        for (int i = 0; i < static_cast<int>(_players.size()); ++i) {
            player(i).session->setWakeup([this, i] { wake(i); });
            later(start + join(_rng), i);
        }
        for (const double end = start + kRunSeconds; now() < end;) {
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
        _out.flush();
    }

private:
    struct Player {
        std::unique_ptr<VersusSession> session;
        bool connected = false;
        enum class State { Idle, Searching, Playing } state = State::Idle;
        double searchedAt = 0, endsAt = 0;
        std::string match;
        int side = 0;
        std::size_t sent = 0, received = 0;
        bool conceded = false, told = false;
    };

    Player& player(int i) { return _players[static_cast<std::size_t>(i)]; }
    void later(double at, int i) { _timers.emplace(at, i); }
    void wake(int i)
    {
        {
            std::lock_guard lock(_mutex);
            _ready.push_back(i);
        }
        _signal.notify_one();
    }

    void step(int i)
    {
        Player& p = player(i);
        const double t = now();
        if (p.state == Player::State::Idle) {
            p.state = Player::State::Searching;
            p.searchedAt = t;
            p.session->search(Bytes(16, 0));
            return;
        }
        if (p.state != Player::State::Playing) return;
        if (p.told) {
            if (t < p.endsAt + kDrainSeconds) return;
            p.state = Player::State::Idle;
            return later(t, i);
        }
        if (t >= p.endsAt) {
            if (p.side == 0 && !p.conceded) p.session->relay(MSG_MULTI_LOSE, {});
            p.conceded = true;
            return;
        }
        _out << "S " << p.match << ' ' << p.side << ' ' << p.sent << ' ' << t << '\n';
        p.session->relay(MSG_MULTI_DATA, attack(p.sent++));
        later(t + std::uniform_real_distribution<double>(kMinThink, kMaxThink)(_rng), i);
    }

    void events(int i)
    {
        Player& p = player(i);
        for (Event& e : p.session->takeEvents()) {
            const double t = now();
            if (e.type == Event::Type::Note && e.text.rfind("net matched in ", 0) == 0) {
                p.match = e.text.substr(15, 32);
            } else if (e.type == Event::Type::Matched && p.state == Player::State::Searching) {
                _out << "Q " << t - p.searchedAt << '\n';
                p.state = Player::State::Playing;
                p.side = e.first ? 0 : 1;
                p.endsAt = t + kMatchSeconds;
                p.sent = p.received = 0;
                p.conceded = p.told = false;
                p.session->relay(MSG_MULTI_READY, {});
                later(t + std::uniform_real_distribution<double>(kMinThink, kMaxThink)(_rng), i);
            } else if (e.type == Event::Type::Record && p.state == Player::State::Playing && e.code == MSG_MULTI_DATA) {
                const bool ok = e.bytes == attack(p.received);
                _out << "R " << p.match << ' ' << 1 - p.side << ' ' << p.received << ' ' << t << ' ' << ok << '\n';
                ++p.received;
            } else if (e.type == Event::Type::Result && p.state == Player::State::Playing && !p.told) {
                _out << "E " << p.match << ' ' << p.side << ' ' << e.win << '\n';
                p.told = true;
                p.endsAt = t;
                later(t + kDrainSeconds, i);
            }
        }
    }

    std::vector<Player> _players;
    std::ostream& _out;
    std::mt19937 _rng;
    std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>, std::greater<>> _timers;
    std::mutex _mutex;
    std::condition_variable _signal;
    std::deque<int> _ready;
};

// The child's side: players on the given servers (signed in with credentials made in the
// identity folder, if one is given); says "ready" once all are connected, starts at the time the
// parent writes back, and leaves its facts in the output file.
int runPlayers(const std::string& servers, int count, unsigned seed, const std::string& outPath,
               const std::string& identityDir)
{
    std::vector<std::string> list;
    std::stringstream in(servers);
    for (std::string s; std::getline(in, s, ',');) list.push_back(s);
    std::ofstream out(outPath);
    const std::optional<ClusterIdentity> ids =
        identityDir.empty() ? std::nullopt : std::optional<ClusterIdentity>(std::in_place, identityDir);
    PlayerProcess players(list, count, seed, out, ids ? &*ids : nullptr);
    if (!players.awaitConnections()) return 1;
    std::cout << "ready" << std::endl;
    double start = 0;
    if (!(std::cin >> start)) return 1;
    players.run(start);
    return 0;
}

// A plain request and reply between two clients on two servers, every 20 ms.
class RawRoundTrip {
public:
    RawRoundTrip(const std::string& requesterServer, const std::string& responderServer)
    {
        NatsLink::Options o;
        o.servers = {responderServer};
        _responder = std::make_unique<NatsLink>(
            o,
            [this](const std::string&, std::vector<std::uint8_t> data, const std::string& reply) {
                _responder->publish(reply, data);
            },
            nullptr);
        _responder->subscribe(kSubject);
        _responder->flush();
        o.servers = {requesterServer};
        _requester = std::make_unique<NatsLink>(o, nullptr, nullptr);
        _thread = std::thread([this] {
            while (!_stop) {
                const double t = now();
                if (_requester->request(kSubject, Bytes(16, 1), 2.0)) _times.push_back(now() - t);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~RawRoundTrip() { stop(); }
    std::vector<double> stop()
    {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        return _times;
    }

private:
    static constexpr const char* kSubject = "bench.raw.echo";
    std::unique_ptr<NatsLink> _responder, _requester;
    std::atomic<bool> _stop{false};
    std::vector<double> _times;
    std::thread _thread;
};

struct Child {
    pid_t pid = -1;
    FILE* toChild = nullptr;
    FILE* fromChild = nullptr;
    std::string out;
};

Child startChild(const std::string& servers, int count, unsigned seed, const std::string& out,
                 const std::string& identityDir)
{
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) throw std::runtime_error("no pipe");
    Child c;
    c.out = out;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(down[0], STDIN_FILENO);
        dup2(up[1], STDOUT_FILENO);
        close(down[1]);
        close(up[0]);
        const std::string n = std::to_string(count), s = std::to_string(seed);
        execl("/proc/self/exe", "bench_netversus_bench", "--players", servers.c_str(), n.c_str(), s.c_str(),
              out.c_str(), identityDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(down[0]);
    close(up[1]);
    c.toChild = fdopen(down[1], "w");
    c.fromChild = fdopen(up[0], "r");
    return c;
}

// Every process's facts put together.
struct Tally {
    std::map<std::tuple<std::string, int, long>, double> sent;
    std::map<std::tuple<std::string, int, long>, int> received;
    std::vector<double> search, relay;
    std::map<std::string, std::map<int, int>> results;
    unsigned long duplicated = 0;

    void read(const std::string& path)
    {
        std::ifstream in(path);
        std::vector<std::tuple<std::string, int, long, double, int>> got;
        for (std::string kind; in >> kind;) {
            std::string match;
            int side = 0, ok = 0;
            long index = 0;
            double t = 0;
            if (kind == "S" && in >> match >> side >> index >> t) sent[{match, side, index}] = t;
            else if (kind == "R" && in >> match >> side >> index >> t >> ok)
                got.emplace_back(match, side, index, t, ok);
            else if (kind == "Q" && in >> t) search.push_back(t);
            else if (kind == "E" && in >> match >> side >> ok) results[match][side] = ok;
        }
        for (const auto& [match, side, index, t, ok] : got) {
            if (!ok || ++received[{match, side, index}] > 1) ++duplicated;
            else pending.emplace_back(match, side, index, t);
        }
    }
    // After every file: relay times, once every send is known.
    void settle()
    {
        for (const auto& [match, side, index, t] : pending)
            if (const auto s = sent.find({match, side, index}); s != sent.end()) relay.push_back(t - s->second);
    }
    // Attacks sent in a match both sides finished that the other never received.
    unsigned long lost() const
    {
        unsigned long n = 0;
        for (const auto& [key, t] : sent) {
            const auto r = results.find(std::get<0>(key));
            if (r != results.end() && r->second.size() == 2 && !received.count(key)) ++n;
        }
        return n;
    }
    std::vector<std::tuple<std::string, int, long, double>> pending;
};

NatsCluster& openCluster()
{
    static NatsCluster c(3);
    static const bool up = c.waitHealthy();
    if (!up) throw std::runtime_error("the cluster did not come up");
    return c;
}

const ClusterIdentity& identity()
{
    static const ClusterIdentity ids;
    return ids;
}

NatsCluster& secureCluster()
{
    static NatsCluster c(3, &identity());
    static const bool up = c.waitHealthy();
    if (!up) throw std::runtime_error("the cluster did not come up");
    return c;
}

void BM_OnlineVersusLoadAndFailover(benchmark::State& state)
{
    const bool secure = state.range(1) != 0;
    NatsCluster& nats = secure ? secureCluster() : openCluster();
    const std::string identityDir = secure ? identity().dir() : "";
    for (auto _ : state) {
        ServiceCopies service(nats.urls(), 2, secure ? identity().serviceArgs() : std::vector<std::string>{});
        if (!service.waitServing()) throw std::runtime_error("the service did not come up");
        const int players = static_cast<int>(state.range(0));
        const int processes = std::max(1, (players + kPerProcess - 1) / kPerProcess);
        std::vector<Child> children;
        const std::string dir = std::string(TESS_BUILD_DIR) + "/netversus-bench-";
        for (int k = 0; k < processes; ++k)
            children.push_back(startChild(nats.urls(), players / processes, static_cast<unsigned>(k + 1),
                                          dir + std::to_string(k) + ".txt", identityDir));
        char line[64];
        for (Child& c : children)
            if (!std::fgets(line, sizeof line, c.fromChild)) throw std::runtime_error("a player process failed");
        const std::vector<std::string> urls = nats.urlList();
        std::optional<RawRoundTrip> raw;
        if (!secure) raw.emplace(urls[0], urls[2]);
        const double start = now() + 0.5;
        for (Child& c : children) {
            std::fprintf(c.toChild, "%.6f\n", start);
            std::fflush(c.toChild);
        }
        const auto at = [start](double s) {
            std::this_thread::sleep_until(Clock::time_point(
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(start + s))));
        };
        at(kKillService);
        service.kill(0);
        at(kKillServer);
        nats.kill(1);
        at(kRestartService);
        service.start(0);
        at(kRestartServer);
        nats.start(1);
        for (Child& c : children) waitpid(c.pid, nullptr, 0);
        const std::vector<double> rtt = raw ? raw->stop() : std::vector<double>{};
        Tally tally;
        for (Child& c : children) {
            tally.read(c.out);
            std::fclose(c.toChild);
            std::fclose(c.fromChild);
            std::remove(c.out.c_str());
        }
        tally.settle();
        unsigned long disagreeing = 0, unfinished = 0;
        for (const auto& [match, sides] : tally.results) {
            if (sides.size() < 2) ++unfinished;
            else if (sides.at(0) != -sides.at(1)) ++disagreeing;
        }
        state.counters["players"] = players;
        state.counters["secure"] = secure;
        state.counters["processes"] = processes;
        state.counters["matches_per_s"] = static_cast<double>(tally.search.size()) / 2 / kRunSeconds;
        state.counters["search_p50_ms"] = percentile(tally.search, 0.5) * 1000;
        state.counters["search_p99_ms"] = percentile(tally.search, 0.99) * 1000;
        state.counters["relay_p50_ms"] = percentile(tally.relay, 0.5) * 1000;
        state.counters["relay_p99_ms"] = percentile(tally.relay, 0.99) * 1000;
        state.counters["raw_rtt_p50_ms"] = percentile(rtt, 0.5) * 1000;
        state.counters["raw_rtt_p99_ms"] = percentile(rtt, 0.99) * 1000;
        state.counters["records"] = static_cast<double>(tally.relay.size());
        state.counters["lost"] = static_cast<double>(tally.lost());
        state.counters["duplicated"] = static_cast<double>(tally.duplicated);
        state.counters["matches_told"] = static_cast<double>(tally.results.size());
        state.counters["disagreeing"] = static_cast<double>(disagreeing);
        state.counters["unfinished"] = static_cast<double>(unfinished);
    }
}

} // namespace

BENCHMARK(BM_OnlineVersusLoadAndFailover)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    if (argc == 7 && std::string(argv[1]) == "--players")
        return runPlayers(argv[2], std::atoi(argv[3]), static_cast<unsigned>(std::atoi(argv[4])), argv[5], argv[6]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
