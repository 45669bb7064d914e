#pragma once
#include <string>
#include <vector>
#include "core/bridge/GdprHostInterface.h"

// DesktopGdprHost: the desktop program's consent host. The device country is the one given on
// the command line, else the environment's locale, else none (empty). Opened pages are only
// recorded. Owned by the program; install() puts it behind GdprBridge, the destructor takes it out.
class DesktopGdprHost : public GdprHostInterface {
public:
    // An empty country means "not given".
    explicit DesktopGdprHost(const std::string& country);
    ~DesktopGdprHost() override;
    DesktopGdprHost(const DesktopGdprHost&) = delete;
    DesktopGdprHost& operator=(const DesktopGdprHost&) = delete;

    void install();
    void uninstall();

    std::string getCountry() override { return _country; }
    void openUrl(const std::string& url) override { _openedUrls.push_back(url); }
    const std::vector<std::string>& getOpenedUrls() const { return _openedUrls; }

private:
    std::string _country;
    std::vector<std::string> _openedUrls;
};
