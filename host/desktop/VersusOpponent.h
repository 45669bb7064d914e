#pragma once
#include "core/bridge/HostRequest.h"

// VersusOpponent: the other player of a desktop versus match. The desktop host hands it the
// game's match requests; it answers through NativeEntryPoints on the engine's thread (gameStart
// when a match forms, then receive / receiveByte for what the opponent sends). Not owned by the host.
class VersusOpponent {
public:
    virtual ~VersusOpponent() = default;
    // A search: MSG_MULTI_QUICK, MSG_MULTI_FRIENDS, MSG_MULTI_INVITATIONS or MSG_MULTI_REMATCH,
    // with the player's 16-byte info. False when no match can be formed.
    virtual bool search(const HostRequest& request) = 0;
    // What the host relays to the opponent: MSG_MULTI_READY, MSG_MULTI_DATA, MSG_MULTI_WIN,
    // MSG_MULTI_LOSE, MSG_MULTI_INFO and MSG_MULTI_LEAVE.
    virtual void relay(const HostRequest& request) = 0;
};
