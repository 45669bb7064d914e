#pragma once
#include <string>

// GdprHostInterface: the host calls of the consent manager (device country, web pages), beside
// HostInterface. The JNI and desktop hosts implement it; the game reaches it through GdprBridge.
// Calls come on the engine's thread and must not wait.
class GdprHostInterface {
public:
    virtual ~GdprHostInterface() = default;
    // The device country code; "null" or empty when the device does not know it.
    virtual std::string getCountry() = 0;
    virtual void openUrl(const std::string& url) = 0;
};
