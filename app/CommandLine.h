#pragma once
#include <optional>
#include <string>
#include <vector>

// The first screen: the start-up's own choice, or a developer shortcut past the menus.
enum class FirstScreen {
    StartUp,
    Dev,     // --dev: the developer screen (level editor)
    Stage,   // --stage N: a new game of stage N, whatever the progress
    Classic, // --classic: a classic game, the suspended one when there is one
    Versus,  // --versus: a match against the configured opponent
};

// Options of the desktop program, read from its command line.
struct Options {
    std::string dataDir;            // writable directory (profile, suspend files, store)
    std::string resDir;             // root of res/, sound/, fonts/
    std::string lang;               // device language the host reports ("" = from the environment)
    std::string country;            // device country the host reports ("" = from the environment)
    std::optional<long> seed;       // fixed clock value for the game's random seeds
    float windowScale = 0;          // 0: fit the screen
    int windowX = -1, windowY = -1; // --window-at X,Y; -1: centred
    bool headless = false;
    std::string scriptFile;
    std::string screenshotFile;
    bool wholeWindowShots = false; // screenshots include the ad band below the game area
    std::string hostLogFile;
    std::string frameLogFile; // one CSV line per frame: its time and whether it loaded
    std::string gdprServer;   // consent server to ask instead of the settings' one
    std::string crossFeedUrl; // cross-promotion feed instead of the settings' one
    std::string moreFeedUrl;  // more-games document instead of the settings' one
    FirstScreen firstScreen = FirstScreen::StartUp;
    int stage = 0;                          // with FirstScreen::Stage
    std::vector<std::string> versusServers; // online versus on this NATS cluster (else the bot)
    std::string versusName;                 // the name other players see
    std::string versusCreds;                // credentials file to sign in with (the player's or a guest's)
    std::string versusCa;                   // CA file of the servers' certificates
    bool realtime = false;                  // headless frames paced by the wall clock
    bool showHelp = false;
};

struct CommandLineResult {
    Options options;
    std::string error; // empty when the line was understood
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
const char* commandLineUsage();
