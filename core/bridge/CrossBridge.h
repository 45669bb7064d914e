#pragma once
#include <string>

class CrossHostInterface;

// CrossBridge: holds the installed cross-promotion host; the cross_* functions below forward to
// it. With no host a call does nothing and a getter returns an empty text. The installer keeps
// ownership and uninstalls before destroying the host.
class CrossBridge {
public:
    // nullptr uninstalls.
    static void setHost(CrossHostInterface* host);
    static CrossHostInterface* getHost();
};

void cross_goMarketApp(int kind, const std::string& package);
void cross_toast(const std::string& text);
std::string cross_getDeviceCountry();
std::string cross_getDeviceLanguage();
void cross_sendAnalytics(const std::string& event, const std::string& json);
void cross_setSubscribeTopic(const std::string& topic);
void cross_setUnsubscribeTopic(const std::string& topic);
