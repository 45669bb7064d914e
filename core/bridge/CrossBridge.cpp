/*
 * Keeps one global host pointer and guards every cross_* call with a null test, so game code can
 * call these functions before a host is installed or after it is gone. Since the pointer is read
 * afresh on each call, setHost takes effect at once. Requests made without a host are dropped, not
 * kept.
 */
#include "core/bridge/CrossBridge.h"
#include "core/bridge/CrossHostInterface.h"

namespace {

CrossHostInterface* g_crossHost = nullptr;

} // namespace

void CrossBridge::setHost(CrossHostInterface* host) { g_crossHost = host; }

CrossHostInterface* CrossBridge::getHost() { return g_crossHost; }

void cross_goMarketApp(int kind, const std::string& package)
{
    if (g_crossHost) g_crossHost->goMarketApp(kind, package);
}

void cross_toast(const std::string& text)
{
    if (g_crossHost) g_crossHost->makeToast(text);
}

std::string cross_getDeviceCountry() { return g_crossHost ? g_crossHost->getCountry() : std::string(); }

std::string cross_getDeviceLanguage() { return g_crossHost ? g_crossHost->getLanguage() : std::string(); }

void cross_sendAnalytics(const std::string& event, const std::string& json)
{
    if (g_crossHost) g_crossHost->sendAnalytics(event, json);
}

void cross_setSubscribeTopic(const std::string& topic)
{
    if (g_crossHost) g_crossHost->setSubscribeTopic(topic);
}

void cross_setUnsubscribeTopic(const std::string& topic)
{
    if (g_crossHost) g_crossHost->setUnsubscribeTopic(topic);
}
