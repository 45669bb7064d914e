/*
 * Keeps a bucket per identity and refills it lazily, from the time passed since its last use, so
 * no timer is needed.
 */
#include "RequestLimiter.h"
#include <algorithm>

namespace identity {

RequestLimiter::RequestLimiter(double perSecond, double burst, std::size_t capacity)
    : _perSecond(perSecond), _burst(burst), _capacity(capacity)
{}

double RequestLimiter::refilled(const Bucket& b, double now) const
{
    // With a burst of 3 and 0.5 per second, a bucket of 1 token holds 2 after two seconds. A clock
    // reading before b.last adds nothing.
    return std::min(_burst, b.tokens + std::max(0.0, now - b.last) * _perSecond);
}

void RequestLimiter::forgetRefilled(double now)
{
    std::erase_if(_buckets, [&](const auto& entry) { return refilled(entry.second, now) >= _burst; });
}

bool RequestLimiter::allow(const std::string& identity, double now)
{
    auto it = _buckets.find(identity);
    if (it == _buckets.end()) {
        if (_buckets.size() >= _capacity) forgetRefilled(now);
        if (_buckets.size() >= _capacity || _burst < 1.0) return false;
        // The first request is paid for at once, from a full bucket.
        _buckets.emplace(identity, Bucket{_burst - 1.0, now});
        return true;
    }
    Bucket& b = it->second;
    b.tokens = refilled(b, now);
    // The time does not move back, or the same stretch would be credited twice.
    b.last = std::max(b.last, now);
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

} // namespace identity
