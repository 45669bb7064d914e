/*
 * Keeps finished requests in a queue, taking each one off before its callback runs, so the
 * callback may change the queue.
 */
#include "engine/net/HttpCompletions.h"

namespace eng {

void HttpCompletions::add(std::uint64_t id, Callback callback, HttpResponse response)
{
    _ready.push_back(Completion{id, std::move(callback), std::move(response)});
}

void HttpCompletions::dispatch()
{
    // With three waiting the budget is 3; the empty test covers callbacks that drop the rest.
    for (size_t budget = _ready.size(); budget > 0 && !_ready.empty(); --budget) {
        Completion done = std::move(_ready.front());
        _ready.pop_front();
        if (done.callback) done.callback(done.response);
    }
}

bool HttpCompletions::drop(std::uint64_t id)
{
    for (auto it = _ready.begin(); it != _ready.end(); ++it) {
        if (it->id == id) {
            _ready.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace eng
