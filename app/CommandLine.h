#pragma once
#include <optional>
#include <string>
#include <vector>

// Options of the desktop program, read from its command line.
struct Options {
    std::string dataDir;       // writable directory (profile, suspend files, store)
    std::string resDir;        // root of res/, sound/, fonts/
    std::string lang;          // device language the host reports ("" = from the environment)
    std::string country;       // device country the host reports ("" = from the environment)
    std::optional<long> seed;  // fixed clock value for the game's random seeds
    float windowScale = 0;     // 0: fit the screen
    bool headless = false;
    std::string scriptFile;
    std::string screenshotFile;
    std::string hostLogFile;
    std::string frameLogFile;  // one CSV line per frame: its time and whether it loaded
    std::string gdprServer;    // consent server to ask instead of the settings' one
    std::string crossFeedUrl;  // cross-promotion feed instead of the settings' one
    std::string moreFeedUrl;   // more-games document instead of the settings' one
    bool devScreen = false;    // open the developer screen (level editor) first
    bool showHelp = false;
};

struct CommandLineResult {
    Options options;
    std::string error; // empty when the line was understood
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
const char* commandLineUsage();
