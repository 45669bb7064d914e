#pragma once
#include <optional>
#include <string>
#include <vector>
#include "AppRunner.h"
#include "tools/automation/BoardPlanner.h"
#include "tools/automation/DumpTree.h"

// StagePlay: plays a stage opened from the map until its results show, one probe run per deal.
// The clock is fixed, so every run deals the same pieces: each run replays the drops planned so
// far from a new game, dumps the game, and the planner adds drops for the tray it shows. Only
// references the runner; keeps the planned drags.
class StagePlay {
public:
    // `opening`: the script lines from launch to the first free drop; `target`: the image of
    // squares to get rid of ("" for none).
    StagePlay(const AppRunner& app, std::string opening, std::string target = "");

    // The dump that shows the results popup; nullopt when a run failed, a tray had no fitting
    // piece, or `maxRuns` probes did not end the game.
    std::optional<DumpTree> playToEnd(int maxRuns);
    // The opening, the drags planned so far, then `ending`.
    std::string script(const std::string& ending) const;
    // A run of that script on a new game of the stage.
    AppRun replay(const std::string& ending) const;
    int drops() const { return static_cast<int>(_drags.size()); }

private:
    bool planTray(const DumpTree& game);

    const AppRunner& _app;
    std::string _opening;
    std::string _target;
    std::vector<std::string> _drags;
};

// The map's tap that opens stage n of the first map row (at clear levels below 5).
std::string openStageFromMap(int stage);
