#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>

namespace identity {

// RequestLimiter: a token bucket per identity: `burst` requests at once, then `perSecond`.
// It tracks at most `capacity` identities; when full it forgets those whose bucket has refilled
// (they are as good as new) and refuses identities it cannot make room for, so a flood of new
// names cannot grow it. Times are seconds of any steady clock.
class RequestLimiter {
public:
    RequestLimiter(double perSecond, double burst, std::size_t capacity);

    bool allow(const std::string& identity, double now);
    std::size_t tracked() const { return _buckets.size(); }

private:
    struct Bucket {
        double tokens;
        double last;
    };
    double refilled(const Bucket& b, double now) const;
    void forgetRefilled(double now);

    double _perSecond, _burst;
    std::size_t _capacity;
    std::unordered_map<std::string, Bucket> _buckets;
};

} // namespace identity
