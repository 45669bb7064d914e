#pragma once
#include <map>
#include "host/desktop/net/NetLink.h"

// WebNatsLink: the browser's network link: NATS over websocket through the page's client
// (web/js/library.js, nats.ws), which calls back between frames, on the one thread there is.
// Requests wait there; their replies come back by id. Owns its page-side connection.
class WebNatsLink : public NetLink {
public:
    WebNatsLink(const Options& options, MessageFn onMessage, ConnectionFn onConnection);
    ~WebNatsLink() override;
    WebNatsLink(const WebNatsLink&) = delete;
    WebNatsLink& operator=(const WebNatsLink&) = delete;

    bool isConnected() const override { return _connected; }
    bool publish(const std::string& subject, const std::vector<std::uint8_t>& data,
                 const std::string& reply = {}) override;
    void request(const std::string& subject, const std::vector<std::uint8_t>& data, double timeout,
                 ReplyFn onReply) override;
    bool subscribe(const std::string& subject, const std::string& queue = {}) override;
    void flush() override;

    // The page's calls, by link id; a link closed meanwhile is not called.
    static void connectionChanged(int id, bool connected, std::string url);
    static void messageArrived(int id, std::string subject, std::vector<std::uint8_t> data, std::string reply);
    static void replyArrived(int id, double requestId, std::optional<std::vector<std::uint8_t>> reply);

private:
    static WebNatsLink* find(int id);

    const int _id;
    MessageFn _onMessage;
    ConnectionFn _onConnection;
    bool _connected = false;
    double _nextRequest = 1;
    std::map<double, ReplyFn> _pending;
};
