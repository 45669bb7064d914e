// The desktop link (the NATS C client) speaks NATS over TCP, plain or with TLS.
#include "host/desktop/net/NetLink.h"

const std::vector<std::string>& netLinkSchemes()
{
    static const std::vector<std::string> schemes = {"nats://", "tls://"};
    return schemes;
}
