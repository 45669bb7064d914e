#pragma once
#include <memory>
#include <optional>
#include <string>
#include "AppRunner.h"
#include "tools/automation/BoardPlanner.h"
#include "tools/automation/DumpTree.h"

// StagePlay: plays a stage in one launch until its results show. After the opening it looks at
// each tray the game deals and drops its pieces where the planner clears the most. Only
// references the runner; owns the session.
class StagePlay {
public:
    // `opening`: the script lines from launch to the first free drop, on a new game of the stage;
    // `target`: the image of squares to get rid of ("" for none).
    StagePlay(const AppRunner& app, const std::string& opening, std::string target = "");

    // The screen as it is now; nullopt when the run failed.
    std::optional<DumpTree> screen() { return _session->dump(); }
    // The dump that shows the results popup; nullopt when a line failed, a tray had no fitting
    // piece, or `maxTrays` trays did not end the game.
    std::optional<DumpTree> playToEnd(int maxTrays);
    // Plays `ending` and ends the run.
    AppRun finish(const std::string& ending);
    int drops() const { return _drops; }
    const std::string& lastError() const { return _session->lastError(); }

private:
    bool playTray(const DumpTree& game);

    const AppRunner& _app;
    std::unique_ptr<SoakSession> _session;
    std::string _target;
    int _drops = 0;
};

// The map's tap that opens stage n of the first map row (at clear levels below 5).
std::string openStageFromMap(int stage);
