#pragma once
#include <string>

class GdprHostInterface;

// GdprBridge: holds the installed consent host; the gdpr_* functions below forward to it. With
// no host a call does nothing and the country is empty. The installer keeps ownership and
// uninstalls before destroying the host.
class GdprBridge {
public:
    // nullptr uninstalls.
    static void setHost(GdprHostInterface* host);
    static GdprHostInterface* getHost();
};

std::string gdpr_getCountry();
void gdpr_openUrl(const std::string& url);
