/*
 * Runs HTTP transfers on one curl multi handle without blocking. A request becomes a Transfer in
 * the active map; poll lets curl move data, while the callbacks fill the body, enforce the size
 * cap and note progress. A transfer that ends, stalls or cannot start goes through complete, which
 * puts its response in the ready queue, and poll dispatches that queue last. So a request waits in
 * one of these two places until it is delivered or cancelled.
 */
#include "engine/net/HttpClient.h"
#include "engine/net/HttpCompletions.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMaxRedirects = 5;
// Redirects may not leave the web: no file://, ftp:// and the like, at any hop.
constexpr const char* kAllowedSchemes = "http,https";

long toMilliseconds(double seconds) { return seconds > 0.0 ? static_cast<long>(seconds * 1000.0) : 0; }

// One request in flight. Owns its easy handle and header list; removes itself from the multi.
struct Transfer {
    HttpClient::RequestId id = 0;
    HttpRequest request;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;
    std::size_t headerBytes = 0;
    bool overCap = false;
    bool connected = false;
    Clock::time_point lastProgress = Clock::now();
    curl_off_t seenDown = 0;
    curl_off_t seenUp = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        // Curl wants an easy handle off its multi before cleanup, and the header list must outlive
        // the handle that refers to it.
        if (easy != nullptr) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
    }

    void markProgress() { lastProgress = Clock::now(); }

    bool isStalled(Clock::time_point now) const
    {
        const auto limit = std::chrono::duration<double>(request.readTimeoutSeconds);
        return connected && request.readTimeoutSeconds > 0.0 && now - lastProgress >= limit;
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The subtraction cannot wrap, since the body is kept within the cap: with a cap of 100 and 90
    // held, 10 more bytes fit and 11 do not. Returning 0 makes curl abort, and overCap keeps the
    // reason for errorOf.
    if (bytes > transfer->request.maxResponseBytes - transfer->body.size()) {
        transfer->overCap = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    transfer->markProgress();
    return bytes;
}

// Headers count against the same cap: a server must not stream them forever either.
size_t onHeader(char*, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Counted apart from the body and summed over redirects, so headers and body may each reach
    // the cap.
    transfer->headerBytes += bytes;
    if (transfer->headerBytes > transfer->request.maxResponseBytes) {
        transfer->overCap = true;
        return 0;
    }
    transfer->markProgress();
    return bytes;
}

// Curl calls this even when nothing moves, so only a changed count marks progress. Bytes sent
// count too, which keeps a long upload from looking stalled; a non-zero return would abort the
// transfer.
int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (down != transfer->seenDown || up != transfer->seenUp) {
        transfer->seenDown = down;
        transfer->seenUp = up;
        transfer->markProgress();
    }
    return 0;
}

// The read time-out starts once connected; before that the connect time-out governs.
int onConnected(void* user, char*, char*, int, int)
{
    auto* transfer = static_cast<Transfer*>(user);
    transfer->connected = true;
    // Restarts the clock, so time spent connecting is not taken for silence.
    transfer->markProgress();
    return CURL_PREREQFUNC_OK;
}

void configureMethod(Transfer& t)
{
    if (t.request.method == HttpRequest::Method::Get) {
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
    // Curl does not copy the body but reads it from the request while sending, so it must stay
    // unchanged; the explicit size lets it contain NUL bytes.
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.request.body.data());
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    // No "Expect: 100-continue" round trip.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
}

// Curl keeps pointers to the Transfer and its error buffer, so a configured Transfer must not move
// in memory; the active map holds it by unique_ptr, which keeps the address.
void configure(Transfer& t)
{
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(t.request.connectTimeoutSeconds));
    if (t.request.totalTimeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMilliseconds(t.request.totalTimeoutSeconds));
    // Refuses a reply whose announced size is over the cap; onBody catches those that announce
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &t);
    configureMethod(t);
    for (const auto& line : t.request.headers) {
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
}

std::string errorOf(const Transfer& t, CURLcode code)
{
    // An abort from onBody or onHeader arrives as a plain write error, so overCap is tested first
    // to name the real cause.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        return "response larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
    }
    return t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
}

HttpResponse responseOf(Transfer& t, CURLcode code)
{
    HttpResponse response;
    response.url = t.request.url;
    response.tag = t.request.tag;
    if (t.easy != nullptr) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    }
    response.succeeded = code == CURLE_OK;
    if (response.succeeded) {
        response.body = std::move(t.body);
    } else {
        response.error = errorOf(t, code);
    }
    return response;
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> active;
    HttpCompletions ready;

    ~Impl()
    {
        // Each Transfer takes its handle off the multi as it dies, so the map is emptied while the
        // multi still exists.
        active.clear();
        if (multi != nullptr) curl_multi_cleanup(multi);
    }

    // Made with the first request, not when the frame loop first polls: most sessions send none,
    // and curl is loaded with it.
    CURLM* multiHandle()
    {
        if (multi == nullptr) {
            // Curl's global set-up is shared by all clients in the process. A failed
            // curl_multi_init leaves null, so the next send tries again.
            static std::once_flag globalInit;
            std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
            multi = curl_multi_init();
        }
        return multi;
    }

    void complete(std::unique_ptr<Transfer> transfer, CURLcode code)
    {
        // Built while the easy handle still exists, because the status is read from it; the
        // transfer dies on return.
        HttpResponse response = responseOf(*transfer, code);
        ready.add(transfer->id, std::move(transfer->request.onComplete), std::move(response));
    }

    void finish(RequestId id, CURLcode code)
    {
        const auto it = active.find(id);
        if (it == active.end()) {
            return;
        }
        auto transfer = std::move(it->second);
        active.erase(it);
        complete(std::move(transfer), code);
    }

    void collectFinished()
    {
        int queued = 0;
        // finish destroys the easy handle, after which the message is no longer valid, so nothing
        // may be read from it afterwards.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (message->msg == CURLMSG_DONE && transfer != nullptr) {
                finish(transfer->id, message->data.result);
            }
        }
    }

    void expireStalled()
    {
        const auto now = Clock::now();
        // Ids are gathered first because finish erases from the map being walked.
        std::vector<RequestId> stalled;
        for (const auto& [id, transfer] : active) {
            if (transfer->isStalled(now)) {
                stalled.push_back(id);
            }
        }
        for (const RequestId id : stalled) {
            Transfer& transfer = *active[id];
            // Written before finish, because errorOf prefers this text to curl's general one.
            std::snprintf(transfer.errorText, sizeof transfer.errorText, "read time-out: nothing received for %.1f s",
                          transfer.request.readTimeoutSeconds);
            finish(id, CURLE_OPERATION_TIMEDOUT);
        }
    }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::send(HttpRequest request)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _impl->nextId++;
    transfer->request = std::move(request);
    transfer->multi = _impl->multiHandle();
    const RequestId id = transfer->id;
    // A failed start is queued like any other result, so the caller gets an id now and the error
    // from a later poll.
    transfer->easy = transfer->multi != nullptr ? curl_easy_init() : nullptr;
    if (transfer->easy == nullptr) {
        _impl->complete(std::move(transfer), CURLE_FAILED_INIT);
        return id;
    }
    configure(*transfer);
    if (curl_multi_add_handle(_impl->multi, transfer->easy) != CURLM_OK) {
        _impl->complete(std::move(transfer), CURLE_FAILED_INIT);
        return id;
    }
    _impl->active.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::poll()
{
    // With nothing active the multi may still be null, yet the ready queue can hold sends that
    // failed to start.
    if (!_impl->active.empty()) {
        int running = 0;
        curl_multi_perform(_impl->multi, &running);
        _impl->collectFinished();
        _impl->expireStalled();
    }
    _impl->ready.dispatch();
}

// Erasing an active transfer also ends it in curl; the ready queue is searched only when the id is
// not active.
bool HttpClient::cancel(RequestId id) { return _impl->active.erase(id) > 0 || _impl->ready.drop(id); }

void HttpClient::cancelAll()
{
    _impl->active.clear();
    _impl->ready.clear();
}

std::size_t HttpClient::pendingCount() const { return _impl->active.size() + _impl->ready.size(); }

} // namespace eng
