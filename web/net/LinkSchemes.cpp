// The browser's link speaks NATS over websocket, plain or with TLS (the browser's own).
#include "host/desktop/net/NetLink.h"

const std::vector<std::string>& netLinkSchemes()
{
    static const std::vector<std::string> schemes = {"ws://", "wss://"};
    return schemes;
}
