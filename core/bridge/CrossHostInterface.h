#pragma once
#include <string>

// CrossHostInterface: the host calls of cross promotion (store pages, notices, device locale,
// analytics, push topics), beside HostInterface. The JNI and desktop hosts implement it; the game
// reaches it through CrossBridge. Calls come on the engine's thread and must not wait.
class CrossHostInterface {
public:
    virtual ~CrossHostInterface() = default;
    virtual void goMarketApp(int kind, const std::string& package) = 0;
    virtual void makeToast(const std::string& text) = 0;
    // Empty when the host has no answer.
    virtual std::string getCountry() = 0;
    virtual std::string getLanguage() = 0;
    virtual void sendAnalytics(const std::string& event, const std::string& json) = 0;
    virtual void setSubscribeTopic(const std::string& topic) = 0;
    virtual void setUnsubscribeTopic(const std::string& topic) = 0;
};
