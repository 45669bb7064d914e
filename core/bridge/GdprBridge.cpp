/*
 * Routes consent calls through one global host pointer, tested on each call, so installing or
 * removing a host takes effect at once.
 */
#include "core/bridge/GdprBridge.h"
#include "core/bridge/GdprHostInterface.h"

namespace {

GdprHostInterface* g_gdprHost = nullptr;

} // namespace

void GdprBridge::setHost(GdprHostInterface* host) { g_gdprHost = host; }

GdprHostInterface* GdprBridge::getHost() { return g_gdprHost; }

std::string gdpr_getCountry() { return g_gdprHost ? g_gdprHost->getCountry() : std::string(); }

void gdpr_openUrl(const std::string& url)
{
    if (g_gdprHost) g_gdprHost->openUrl(url);
}
