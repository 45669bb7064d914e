#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace identity {

// Credentials: a user's token and its key's seed in the credentials file the NATS clients read
// (each between dashed BEGIN/END lines). The seed is a secret: whoever writes the text keeps it
// from logs and from other users of the machine.
struct Credentials {
    std::string jwt;
    std::string seed;

    std::string format() const;
    // Nothing unless the text holds both parts.
    static std::optional<Credentials> parse(std::string_view text);
};

} // namespace identity
