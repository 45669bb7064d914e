#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include "host/desktop/net/NetLink.h"
#include "host/desktop/net/NetSettings.h"
#include "host/desktop/net/VersusCredentials.h"

// VersusSignIn: what a player signs in to the versus service with, and the key that holds. Given
// credentials whose token names the id of their own key are the player's own; any others are a
// deployment's shared guest credentials, good only to ask the service for the player's own,
// which are then kept in the data folder and used until shortly before they run out. No given
// credentials: open servers, with a new key. The key is known before any network call, so the
// session signs its records with the key the servers know. The browser build has its own
// (web/net/WebVersusSignIn.cpp): a new key, and the page's connection as it is.
class VersusSignIn {
public:
    explicit VersusSignIn(const NetSettings& settings);

    using Seed = std::array<std::uint8_t, 32>;
    // The player's Ed25519 seed: a secret.
    const Seed& seed() const { return _seed; }
    // Fills in the options that sign in (credentials, CA, the inbox the identity may listen to),
    // signing up first as a guest when the kept credentials do not hold (or the servers refused
    // them: `renew`). False with the reason when there are none of the player's own to sign in with.
    bool prepare(NetLink::Options& options, bool renew, std::string& why) const;

    // Kept credentials are renewed when they hold less than this long.
    static constexpr std::int64_t kRenewMargin = 24 * 3600;

private:
    enum class Given { None, Own, Guest };
    bool signUp(const NetLink::Options& base, std::string& why) const;

    const NetSettings& _settings;
    VersusCredentials _kept;
    Given _given = Given::None;
    std::string _guestName; // the guest token's name: its inbox is under it
    Seed _seed{};
};
