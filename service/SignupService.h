#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include "host/desktop/net/NatsLink.h"
#include "service/identity/SignupDesk.h"

// SignupService: the service's answer to guests: the player role's signing key issues each guest
// the credentials of its own key (SignupDesk, with its limits). Copies share the requests as a
// queue group; answered on the library's thread, one at a time. Owns its connection.
class SignupService {
public:
    struct Settings {
        NatsLink::Options link;
        std::string prefix;
        std::string queue;
        std::string roleKeyFile; // the player role's signing key (a seed)
        identity::SignupDesk::Limits limits;
    };

    // Null, with the reason, when the role key or the service's own account cannot be read.
    static std::unique_ptr<SignupService> start(const Settings& settings, std::string& why);

    SignupService(identity::SignupDesk desk, const Settings& settings);
    SignupService(const SignupService&) = delete;
    SignupService& operator=(const SignupService&) = delete;

private:
    void answer(const std::vector<std::uint8_t>& request, const std::string& reply);

    std::mutex _mutex;
    identity::SignupDesk _desk;
    std::unique_ptr<NatsLink> _link;
};
