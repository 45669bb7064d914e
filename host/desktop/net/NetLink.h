#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// NetLink: a player's connection to the versus cluster as the session sees it: the whole server
// list (reconnecting on its own, buffering while away), subscriptions, publishing and requests.
// The desktop's is NatsLink (the NATS C client over TCP); the browser's speaks NATS over
// websocket (web/net/). Callbacks may come on another thread (the desktop's) or between frames
// (the browser's).
class NetLink {
public:
    // What the servers refused: the sign-in (bad, expired or revoked credentials, a server of
    // another CA) or a subject the identity may not use.
    enum class Refusal { SignIn, Permission };
    struct Options {
        std::vector<std::string> servers;
        std::string name = "tessaroo";
        double connectTimeout = 5.0; // one attempt; a slow link needs several round trips
        double reconnectWait = 0.25;
        double flushTimeout = 2.0;
        // A server that stops answering pings is left for another: a stalled one keeps its
        // connections open and would hold the client for the library's default 2 minutes.
        double pingInterval = 2.0;
        int maxPingsOut = 3;
        // Signing in: a credentials file (token and key) the servers check, and the CA that
        // signed the servers' certificates for tls:// URLs; "" for none of either (the browser
        // leaves TLS to the page).
        std::string credentialsFile;
        std::string caFile;
        // Replies to requests come under it: a player may listen only under its own name.
        std::string inboxPrefix;
        // What the servers refused, on a library thread (in the constructor for the first attempt).
        std::function<void(Refusal refusal, const std::string& why)> onRefusal;
    };
    using MessageFn =
        std::function<void(const std::string& subject, std::vector<std::uint8_t> data, const std::string& reply)>;
    // connected, with the server's URL (as in the server list) when known.
    using ConnectionFn = std::function<void(bool connected, const std::string& url)>;
    // The reply's bytes, or null when none came within the timeout (or nobody listens).
    using ReplyFn = std::function<void(std::optional<std::vector<std::uint8_t>> reply)>;

    virtual ~NetLink() = default;

    virtual bool isConnected() const = 0;
    virtual bool publish(const std::string& subject, const std::vector<std::uint8_t>& data,
                         const std::string& reply = {}) = 0;
    // onReply is called once: at once by a link that may wait (the desktop's), later by one that
    // may not (the browser's).
    virtual void request(const std::string& subject, const std::vector<std::uint8_t>& data, double timeout,
                         ReplyFn onReply) = 0;
    // A queue group shares the subject's messages among its members, one each.
    virtual bool subscribe(const std::string& subject, const std::string& queue = {}) = 0;
    virtual void flush() = 0;
};

// The build's link: NatsLink on the desktop, the websocket one in the browser.
std::unique_ptr<NetLink> openNetLink(NetLink::Options options, NetLink::MessageFn onMessage,
                                     NetLink::ConnectionFn onConnection);

// The URL schemes the build's link speaks (nats:// and tls://, or ws:// and wss://).
const std::vector<std::string>& netLinkSchemes();
