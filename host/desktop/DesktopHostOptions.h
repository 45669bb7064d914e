#pragma once
#include <string>

// DesktopHostOptions: how the desktop host is set up. Empty texts mean "not given": the locale
// then comes from the environment and the data directory is the engine's writable directory.
struct DesktopHostOptions {
    std::string language;
    std::string country;
    std::string dataDir;
    std::string hostLogPath;
    std::string appName = "tessaroo";
    std::string versionName = "1.0.0";
    std::string prices = "$0.99|$1.99|$4.99|$9.99|$19.99|$39.99";

    // Seconds, on the engine's clock.
    float rewardReadyDelay = 3.0f;
    float rewardViewTime = 2.5f;
    float interstitialTime = 2.5f;
    float panelTime = 4.0f;
    float noticeTime = 2.0f;
};
