/*
 * Connects the NetLink interface to the page's NATS client, with integer ids standing for links
 * and requests. Outgoing calls pass the link's id and borrowed pointers to the page's functions.
 * The page answers through the exported functions at the end, which copy and free its buffers and
 * pass the contents to static methods that look the link up by id. The constructor enters the link
 * in a shared map and the destructor removes it, so a late answer for a closed link is dropped.
 */
#include "web/net/WebNatsLink.h"
#include <cstdlib>
#include <emscripten.h>

extern "C" {
// Defined in web/js/library.js.
void tess_link_open(int id, const char* servers, const char* name, double connectMs, double reconnectMs, double pingMs,
                    int maxPingsOut);
void tess_link_close(int id);
void tess_link_subscribe(int id, const char* subject, const char* queue);
int tess_link_publish(int id, const char* subject, const std::uint8_t* data, int length, const char* reply);
void tess_link_request(int id, double requestId, const char* subject, const std::uint8_t* data, int length,
                       double timeoutMs);
void tess_link_flush(int id);
}

namespace {

// Holds plain pointers without owning them; an entry lives exactly from a link's constructor to
// its destructor.
std::map<int, WebNatsLink*>& links()
{
    static std::map<int, WebNatsLink*> open;
    return open;
}

int nextId()
{
    // Ids start at 1 and only count up, so a late callback for a closed link can't reach a newer
    // one.
    static int id = 0;
    return ++id;
}

double millis(double seconds) { return seconds * 1000.0; }

// Takes what the page allocated with malloc.
std::string takeText(char* text)
{
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

std::vector<std::uint8_t> takeBytes(std::uint8_t* data, int length)
{
    // Null data or a length of zero or less gives an empty vector, and free accepts null.
    std::vector<std::uint8_t> out(data, data + (data && length > 0 ? length : 0));
    std::free(data);
    return out;
}

} // namespace

std::unique_ptr<NetLink> openNetLink(NetLink::Options options, NetLink::MessageFn onMessage,
                                     NetLink::ConnectionFn onConnection)
{
    return std::make_unique<WebNatsLink>(options, std::move(onMessage), std::move(onConnection));
}

WebNatsLink::WebNatsLink(const Options& options, MessageFn onMessage, ConnectionFn onConnection)
    : _id(nextId()), _onMessage(std::move(onMessage)), _onConnection(std::move(onConnection))
{
    // Entered before the open call, so a callback can find the link from the start.
    links()[_id] = this;
    std::string servers;
    // Each address ends in a newline, the last one too: two servers arrive as "a\nb\n".
    for (const std::string& s : options.servers) servers += s + "\n";
    tess_link_open(_id, servers.c_str(), options.name.c_str(), millis(options.connectTimeout),
                   millis(options.reconnectWait), millis(options.pingInterval), options.maxPingsOut);
}

WebNatsLink::~WebNatsLink()
{
    // Erased before the close, so a callback raised by closing finds no link instead of one being
    // destroyed. Handlers still pending are dropped without a call.
    links().erase(_id);
    tess_link_close(_id);
}

bool WebNatsLink::publish(const std::string& subject, const std::vector<std::uint8_t>& data, const std::string& reply)
{
    return tess_link_publish(_id, subject.c_str(), data.data(), static_cast<int>(data.size()), reply.c_str()) != 0;
}

void WebNatsLink::request(const std::string& subject, const std::vector<std::uint8_t>& data, double timeout,
                          ReplyFn onReply)
{
    // A double passes to JavaScript unchanged and counts whole numbers exactly up to 2^53.
    const double id = _nextRequest++;
    // Stored before the request goes out, so the handler is in place whenever the reply comes.
    _pending.emplace(id, std::move(onReply));
    tess_link_request(_id, id, subject.c_str(), data.data(), static_cast<int>(data.size()), millis(timeout));
}

bool WebNatsLink::subscribe(const std::string& subject, const std::string& queue)
{
    // The page's function returns nothing, so true says only that the subscription was handed
    // over.
    tess_link_subscribe(_id, subject.c_str(), queue.c_str());
    return true;
}

void WebNatsLink::flush() { tess_link_flush(_id); }

WebNatsLink* WebNatsLink::find(int id)
{
    const auto it = links().find(id);
    return it == links().end() ? nullptr : it->second;
}

void WebNatsLink::connectionChanged(int id, bool connected, std::string url)
{
    WebNatsLink* link = find(id);
    if (!link) return;
    // Updated before the handler runs, so isConnected() already agrees with what the handler is
    // told.
    link->_connected = connected;
    if (link->_onConnection) link->_onConnection(connected, url);
}

void WebNatsLink::messageArrived(int id, std::string subject, std::vector<std::uint8_t> data, std::string reply)
{
    WebNatsLink* link = find(id);
    if (link && link->_onMessage) link->_onMessage(subject, std::move(data), reply);
}

void WebNatsLink::replyArrived(int id, double requestId, std::optional<std::vector<std::uint8_t>> reply)
{
    WebNatsLink* link = find(id);
    if (!link) return;
    const auto it = link->_pending.find(requestId);
    // A second reply to the same request ends here, its entry being gone.
    if (it == link->_pending.end()) return;
    // Moved out and erased before the call, so the handler runs at most once and may send a new
    // request, which changes _pending.
    ReplyFn onReply = std::move(it->second);
    link->_pending.erase(it);
    if (onReply) onReply(std::move(reply));
}

// The page's callbacks; each takes ownership of what the page allocated.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_link_connection(int id, int connected, char* url)
{
    WebNatsLink::connectionChanged(id, connected != 0, takeText(url));
}

extern "C" EMSCRIPTEN_KEEPALIVE void tess_link_message(int id, char* subject, std::uint8_t* data, int length,
                                                       char* reply)
{
    WebNatsLink::messageArrived(id, takeText(subject), takeBytes(data, length), takeText(reply));
}

// length < 0: no reply came within the time-out.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_link_reply(int id, double requestId, std::uint8_t* data, int length)
{
    // Taken even on a time-out, so that a buffer passed along is still freed. Length 0 is a real
    // but empty reply, while -1 becomes nullopt.
    std::vector<std::uint8_t> bytes = takeBytes(data, length);
    WebNatsLink::replyArrived(id, requestId,
                              length < 0 ? std::nullopt : std::optional<std::vector<std::uint8_t>>(std::move(bytes)));
}
