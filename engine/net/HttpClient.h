#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/net/HttpRequest.h"

namespace eng {

// HttpClient: non-blocking HTTP(S) over one curl multi handle. send() only queues; poll(), called
// once per frame, moves the transfers and runs completion callbacks on the calling thread.
// The client owns every request until its callback has run or it was cancelled; a screen that
// dies first cancels its ids, and a cancelled request never calls back.
class HttpClient {
public:
    using RequestId = std::uint64_t;

    static HttpClient* getInstance();
    // Cancels everything and drops the singleton. Not to be called from inside a callback.
    static void reset();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Never blocks and never calls back from inside; ids are never 0.
    RequestId send(HttpRequest request);
    // Callbacks may send and cancel; a request sent from a callback completes in a later poll.
    void poll();
    // True when the request was still pending; its callback will not run.
    bool cancel(RequestId id);
    void cancelAll();
    // Requests in flight or finished and waiting for their callback.
    std::size_t pendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
