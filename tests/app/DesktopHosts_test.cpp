#include "app/DesktopHosts.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "host/desktop/VersusOpponent.h"
#include "support/EngineFixture.h"

namespace {

// An opponent that writes its last line to the host log as it goes, as a network session may.
class LeavingOpponent : public VersusOpponent {
public:
    explicit LeavingOpponent(NetworkOpponentLog log) : _log(std::move(log)) {}
    ~LeavingOpponent() override { _log.line("net opponent gone"); }
    bool search(const HostRequest&) override { return false; }
    void relay(const HostRequest&) override {}

private:
    NetworkOpponentLog _log;
};

class DesktopHostsTest : public EngineFixture {
protected:
    void TearDown() override
    {
        EngineFixture::TearDown();
        eng::FileUtils::reset();
    }
    TempDir data;
};

// The opponent's log writes through the host: the host (and its log) outlives it.
TEST_F(DesktopHostsTest, TheOpponentGoesBeforeTheHostItsLogWritesThrough)
{
    Options options;
    options.dataDir = data.path();
    options.hostLogFile = data.path() + "host.log";
    options.lang = "en";
    options.country = "US";
    options.versusServers = {"nats://127.0.0.1:1"};
    {
        DesktopHosts hosts(options, [](const NetSettings&, const NetworkOpponentLog& log) {
            return std::make_unique<LeavingOpponent>(log);
        });
    }
    std::ifstream in(options.hostLogFile);
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("net opponent gone"), std::string::npos) << log.str();
}

} // namespace
