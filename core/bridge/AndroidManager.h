#pragma once
#include <cstdint>
#include <string>
#include "core/bridge/HostRequest.h"

class HostInterface;

// AndroidManager: the host-call side of the bridge. Each send overload is one host method form;
// with no host installed a request does nothing and a getter returns an empty text.
// Plain singleton; the installed host is owned by whoever installed it.
class AndroidManager {
public:
    static AndroidManager* getInstance();

    // nullptr uninstalls. The caller keeps ownership and uninstalls before destroying the host.
    void setHost(HostInterface* host) { _host = host; }
    HostInterface* getHost() const { return _host; }

    void send(int code);
    void send(int code, int value);
    void send(int code, const std::string& text);
    void send(int code, const std::string& text, int value);
    void send(int code, const std::string& text, int a, int b);
    void send(int code, const std::string& a, const std::string& b, const std::string& c);
    void send(int code, const std::uint8_t* bytes, int length);
    void send(int code, int value, const std::uint8_t* bytes, int length);

    std::string getAppName() { return getText(HostText::AppName); }
    std::string getVersionName() { return getText(HostText::VersionName); }
    std::string getLanguage() { return getText(HostText::Language); }
    std::string getNational() { return getText(HostText::National); }

private:
    AndroidManager() = default;
    void forward(const HostRequest& request);
    std::string getText(HostText which);

    HostInterface* _host = nullptr;
};
