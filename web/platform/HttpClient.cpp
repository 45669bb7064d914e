// The browser's HttpClient: each request is one fetch() with an AbortController (web/js/library.js);
// the page calls back into tess_http_done when it ends, and poll() hands the results out on the
// frame loop, as the desktop client does.
#include "engine/net/HttpClient.h"
#include <cstdlib>
#include <emscripten.h>
#include <map>
#include <string_view>
#include "engine/net/HttpCompletions.h"

extern "C" {
// Defined in web/js/library.js.
void tess_http_start(double id, const char* method, const char* url, const char* headers, const char* body,
                     int bodyLength, double connectMs, double readMs, double totalMs, double maxBytes);
void tess_http_abort(double id);
}

namespace eng {

namespace {

double toMilliseconds(double seconds) { return seconds > 0.0 ? seconds * 1000.0 : 0.0; }

bool isWebUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

std::string joinedHeaders(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

// The client the page's answers go to (the newest one; ids are never reused within it).
std::function<void(HttpClient::RequestId, HttpResponse)>& answerSink()
{
    static std::function<void(HttpClient::RequestId, HttpResponse)> sink;
    return sink;
}

} // namespace

struct HttpClient::Impl {
    RequestId nextId = 1;
    std::map<RequestId, HttpRequest> active;
    HttpCompletions ready;

    Impl()
    {
        answerSink() = [this](RequestId id, HttpResponse response) { finish(id, std::move(response)); };
    }

    ~Impl()
    {
        for (const auto& [id, request] : active) tess_http_abort(static_cast<double>(id));
        answerSink() = nullptr;
    }

    void complete(RequestId id, HttpRequest request, HttpResponse response)
    {
        response.url = request.url;
        response.tag = request.tag;
        ready.add(id, std::move(request.onComplete), std::move(response));
    }

    void finish(RequestId id, HttpResponse response)
    {
        const auto it = active.find(id);
        if (it == active.end()) return;
        HttpRequest request = std::move(it->second);
        active.erase(it);
        complete(id, std::move(request), std::move(response));
    }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::send(HttpRequest request)
{
    const RequestId id = _impl->nextId++;
    if (!isWebUrl(request.url)) {
        HttpResponse refused;
        refused.error = "only http and https URLs are fetched";
        _impl->complete(id, std::move(request), std::move(refused));
        return id;
    }
    const auto [it, added] = _impl->active.emplace(id, std::move(request));
    const HttpRequest& r = it->second;
    tess_http_start(static_cast<double>(id), r.method == HttpRequest::Method::Post ? "POST" : "GET", r.url.c_str(),
                    joinedHeaders(r.headers).c_str(), r.body.data(), static_cast<int>(r.body.size()),
                    toMilliseconds(r.connectTimeoutSeconds), toMilliseconds(r.readTimeoutSeconds),
                    toMilliseconds(r.totalTimeoutSeconds), static_cast<double>(r.maxResponseBytes));
    return id;
}

void HttpClient::poll() { _impl->ready.dispatch(); }

bool HttpClient::cancel(RequestId id)
{
    if (_impl->active.erase(id) > 0) {
        tess_http_abort(static_cast<double>(id));
        return true;
    }
    return _impl->ready.drop(id);
}

void HttpClient::cancelAll()
{
    for (const auto& [id, request] : _impl->active) tess_http_abort(static_cast<double>(id));
    _impl->active.clear();
    _impl->ready.clear();
}

std::size_t HttpClient::pendingCount() const { return _impl->active.size() + _impl->ready.size(); }

} // namespace eng

// The page's answer: a reply (any status) with its body, or an error with the status seen so
// far. Takes ownership of body and error (the page allocates them with malloc).
extern "C" EMSCRIPTEN_KEEPALIVE void tess_http_done(double id, int status, char* body, int length, char* error)
{
    eng::HttpResponse response;
    response.statusCode = status;
    response.succeeded = error == nullptr;
    if (response.succeeded && body != nullptr) response.body.assign(body, static_cast<size_t>(length));
    if (!response.succeeded) response.error = error;
    std::free(body);
    std::free(error);
    if (auto& sink = eng::answerSink()) sink(static_cast<eng::HttpClient::RequestId>(id), std::move(response));
}
