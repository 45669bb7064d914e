// The desktop consent host: where its country comes from, and the pages it records.
#include "host/desktop/DesktopGdprHost.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>
#include "core/bridge/GdprBridge.h"

namespace {

// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DesktopGdprHostTest, CountryFromCommandLineElseEnvironmentElseNone)
{
    const struct {
        const char* given;
        const char* lcAll;
        const char* lang;
        const char* country;
    } cases[] = {
        {"de", "ko_KR.UTF-8", nullptr, "DE"},
        {"", "fr_FR.UTF-8", "en_US.UTF-8", "FR"},
        {"", nullptr, "sv_SE", "SE"},
        {"", nullptr, "C.UTF-8", ""},
        {"", nullptr, nullptr, ""},
        // "null" is what a phone says for no country; here it simply gives none.
        {"null", "fr_FR.UTF-8", nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv lcAll("LC_ALL", c.lcAll), lang("LANG", c.lang);
        EXPECT_EQ(DesktopGdprHost(c.given).getCountry(), c.country) << c.given << " " << (c.lcAll ? c.lcAll : "-");
    }
}

TEST(DesktopGdprHostTest, InstalledHostAnswersTheBridgeAndRecordsPages)
{
    {
        DesktopGdprHost host("IT");
        host.install();
        EXPECT_EQ(gdpr_getCountry(), "IT");
        gdpr_openUrl("https://consent.example/GdprServer/aosdesc.html");
        EXPECT_EQ(host.getOpenedUrls(), std::vector<std::string>{"https://consent.example/GdprServer/aosdesc.html"});
    }
    EXPECT_EQ(GdprBridge::getHost(), nullptr);
    EXPECT_EQ(gdpr_getCountry(), "");
    gdpr_openUrl("https://ignored.example");
}

} // namespace
