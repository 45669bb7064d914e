#pragma once
#include <string>
#include "core/bridge/HostRequest.h"

// HostInterface: what the game needs of the platform host; the JNI host and the desktop host
// implement it and HostBridge calls it. Calls come on the engine's thread and must not wait
// for the host; answers come back later through NativeEntryPoints.
class HostInterface {
public:
    virtual ~HostInterface() = default;
    virtual void send(const HostRequest& request) = 0;
    // Empty when the host has no answer.
    virtual std::string getText(HostText which) = 0;
};
