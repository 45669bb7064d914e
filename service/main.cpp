// tessaroo_service: one copy of the game service (matchmaking and a referee for every match) on
// a NATS cluster with JetStream. Run several on the same cluster: they share the work and any
// of them may die.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "host/desktop/net/ServerList.h"
#include "service/ServiceNode.h"
#include "service/SignupService.h"

namespace {

std::atomic<bool> stopRequested{false};

// A signal handler may do very little, so it just sets the atomic flag; node.run is given the flag
// and does the stopping outside the handler.
void onSignal(int) { stopRequested = true; }

// Returns the exit status for a bad command line, so main can print and leave in one statement.
// Status 1 is kept for a service that fails to start or run.
int usage(const char* why)
{
    std::fprintf(stderr,
                 "%s\nusage: tessaroo_service --servers nats://HOST:PORT[,...] [--name NAME] [--prefix SUBJECTS]\n"
                 "       [--stream NAME] [--replicas N] [--grace SECONDS] [--blip SECONDS]\n"
                 "       [--creds FILE] [--ca FILE] [--signup-key FILE]\n"
                 "  --creds: the service's own credentials; --ca: the servers' CA;\n"
                 "  --signup-key: the player role's signing key, to give guests their credentials\n",
                 why);
    return 2;
}

// The number has to fill the whole text and be above zero: "2.5" passes, "12a" stops at the "a"
// and fails. Empty text gets past the end test but reads as 0, which the last condition refuses.
bool number(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out > 0;
}

} // namespace

// Guests are given credentials by every copy that holds the player role's key.
std::unique_ptr<SignupService> startSignups(const ServiceNode::Settings& node, const std::string& roleKeyFile)
{
    // Sign-ups connect with the same servers, credentials, prefix and queue as the node, so main
    // must have read the whole command line before this is called.
    SignupService::Settings settings;
    settings.link.servers = node.servers;
    settings.link.name = node.name;
    settings.link.credentialsFile = node.credentialsFile;
    settings.link.caFile = node.caFile;
    settings.prefix = node.prefix;
    settings.queue = node.queue;
    settings.roleKeyFile = roleKeyFile;
    std::string why;
    std::unique_ptr<SignupService> service = SignupService::start(settings, why);
    if (!service) std::fprintf(stderr, "%s: no sign-ups: %s\n", node.name.c_str(), why.c_str());
    return service;
}

int main(int argc, char** argv)
{
    ServiceNode::Settings settings;
    std::string signupKey;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options come in pairs of name and value, and the loop steps over both. A last word on
        // its own is refused here before its name is looked at, so "--help" alone also ends in the
        // usage text.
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
        } else if (arg == "--creds") {
            settings.credentialsFile = value;
        } else if (arg == "--ca") {
            settings.caFile = value;
        } else if (arg == "--signup-key") {
            signupKey = value;
        } else if (arg == "--prefix") {
            settings.prefix = value;
        } else if (arg == "--stream") {
            // For the numeric options the check is part of the condition: with "--replicas x"
            // number fails, no later branch matches, and the last else reports "bad option
            // --replicas x".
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
    // The handlers are in place before anything connects, so a stop asked for during start-up is
    // remembered in the flag until run gets it.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    const std::unique_ptr<SignupService> signups = signupKey.empty() ? nullptr : startSignups(settings, signupKey);
    // Asking for sign-ups makes them required: if they can't start, the process ends instead of
    // running without them. startSignups has already printed the reason.
    if (!signupKey.empty() && !signups) return 1;
    ServiceNode node(settings);
    return node.run(stopRequested) ? 0 : 1;
}
