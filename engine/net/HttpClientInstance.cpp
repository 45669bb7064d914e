// The process-wide HttpClient, whichever implementation (curl, or the browser's fetch) it is.
#include "engine/net/HttpClient.h"

namespace eng {

namespace {

std::unique_ptr<HttpClient>& clientSlot()
{
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

} // namespace

HttpClient* HttpClient::getInstance()
{
    auto& instance = clientSlot();
    if (!instance) instance = std::make_unique<HttpClient>();
    return instance.get();
}

void HttpClient::reset() { clientSlot().reset(); }

} // namespace eng
