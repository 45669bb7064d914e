#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include "engine/net/HttpResponse.h"

namespace eng {

// HttpCompletions: finished requests waiting for their callback, in the order they finished.
// Each HttpClient implementation owns one; the client's poll() hands them out on its thread.
class HttpCompletions {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    void add(std::uint64_t id, Callback callback, HttpResponse response);
    // Only what finished before this call is delivered now, so a callback that keeps resending
    // cannot keep one poll going forever.
    void dispatch();
    // True when the request was waiting here; its callback will not run.
    bool drop(std::uint64_t id);
    void clear() { _ready.clear(); }
    std::size_t size() const { return _ready.size(); }

private:
    struct Completion {
        std::uint64_t id = 0;
        Callback callback;
        HttpResponse response;
    };
    std::deque<Completion> _ready;
};

} // namespace eng
