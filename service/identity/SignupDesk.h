#pragma once
#include <functional>
#include <string>
#include <string_view>
#include "NKey.h"
#include "RequestLimiter.h"
#include "UserIssuer.h"

namespace identity {

// SignupDesk: the service's answer to a guest asking for a player's credentials. The request is
// the player's public user key; the answer, {"jwt": token} or {"error": why}, a token of the
// player role named after what `nameOf` makes of the key (the id its subjects carry). Only the
// key's holder can use the token, so the desk checks the key's form and the rate: per key, and
// over all guests (new keys cost nothing to make).
class SignupDesk {
public:
    using NameOf = std::function<std::string(const std::array<std::uint8_t, NKey::kPublicSize>&)>;
    struct Limits {
        double perKeyPerSecond = 1.0 / 60.0, perKeyBurst = 3.0;
        double allPerSecond = 50.0, allBurst = 100.0;
        std::size_t keysTracked = 100000;
        std::int64_t lifetimeSeconds = 30 * 24 * 3600;
    };

    SignupDesk(UserIssuer issuer, NameOf nameOf, const Limits& limits);

    // `now` is the wall clock in seconds (the token's times); `steady` any steady clock.
    std::string answer(std::string_view request, std::int64_t now, double steady);
    std::size_t refused() const { return _refused; }

private:
    std::string refuse(const char* why);

    UserIssuer _issuer;
    NameOf _nameOf;
    std::int64_t _lifetime;
    RequestLimiter _perKey, _all;
    std::size_t _refused = 0;
};

} // namespace identity
