// tessaroo_service: one copy of the game service (matchmaking and a referee for every match) on
// a NATS cluster with JetStream. Run several on the same cluster: they share the work and any
// of them may die.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "host/desktop/net/ServerList.h"
#include "service/ServiceNode.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

int usage(const char* why)
{
    std::fprintf(stderr,
                 "%s\nusage: tessaroo_service --servers nats://HOST:PORT[,...] [--name NAME] [--prefix SUBJECTS]\n"
                 "       [--stream NAME] [--replicas N] [--grace SECONDS] [--blip SECONDS]\n",
                 why);
    return 2;
}

bool number(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out > 0;
}

} // namespace

int main(int argc, char** argv)
{
    ServiceNode::Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("no value after " + arg).c_str());
        const char* value = argv[++i];
        double n = 0;
        std::string error;
        if (arg == "--servers") {
            const auto servers = parseServerList(value, error);
            if (!servers) return usage(error.c_str());
            settings.servers = *servers;
        } else if (arg == "--name") {
            settings.name = value;
        } else if (arg == "--prefix") {
            settings.prefix = value;
        } else if (arg == "--stream") {
            settings.log.stream = value;
        } else if (arg == "--replicas" && number(value, n)) {
            settings.log.replicas = static_cast<int>(n);
        } else if (arg == "--grace" && number(value, n)) {
            settings.times.grace = n;
        } else if (arg == "--blip" && number(value, n)) {
            settings.times.blip = n;
        } else {
            return usage(("bad option " + arg + " " + value).c_str());
        }
    }
    if (settings.servers.empty()) return usage("--servers is needed");
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    ServiceNode node(settings);
    return node.run(stopRequested) ? 0 : 1;
}
