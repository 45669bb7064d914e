#include "StagePlay.h"
#include <filesystem>

namespace {

const char* const kProbeEnd = "wait 2.5\ndump stage_play.json\n";
const char* const kSuspendFile = "tempstage.dat";

} // namespace

std::string openStageFromMap(int stage)
{
    return "wait 4\ntap " + std::to_string(83 + 140 * (stage - 1)) + " 255\nwait 2\n";
}

StagePlay::StagePlay(const AppRunner& app, std::string opening, std::string target)
    : _app(app), _opening(std::move(opening)), _target(std::move(target))
{
}

std::string StagePlay::script(const std::string& ending) const
{
    std::string text = _opening;
    for (const std::string& d : _drags) text += d + "\nwait 0.8\n";
    return text + ending;
}

AppRun StagePlay::replay(const std::string& ending) const
{
    // A run that ends mid-stage leaves its game to resume; a replay starts a new one.
    std::filesystem::remove(_app.dataFile(kSuspendFile));
    return _app.run(script(ending));
}

std::optional<DumpTree> StagePlay::playToEnd(int maxRuns)
{
    for (int run = 0; run < maxRuns; ++run) {
        if (replay(kProbeEnd).exitCode != 0) return std::nullopt;
        auto game = DumpTree::load(_app.path("stage_play.json"));
        if (!game || !game->has("GameScene")) return std::nullopt;
        if (game->has("GameoverPopup")) return game;
        if (!planTray(*game)) return std::nullopt;
    }
    return std::nullopt;
}

bool StagePlay::planTray(const DumpTree& game)
{
    const BoardImage squares = game.board();
    BoardPlanner::Filled board = BoardPlanner::filled(squares);
    BoardPlanner::Filled targets{};
    for (size_t i = 0; i < squares.size(); ++i) targets[i] = !_target.empty() && squares[i] == _target;
    bool planned = false;
    for (const auto& piece : game.tray()) {
        if (!piece) continue;
        const auto at = BoardPlanner::chooseClearing(board, *piece, targets);
        if (!at) continue;
        _drags.push_back(BoardPlanner::dragLine(*piece, *at));
        board = BoardPlanner::place(board, *piece, at->col, at->row);
        for (size_t i = 0; i < targets.size(); ++i) targets[i] = targets[i] && board[i];
        planned = true;
    }
    return planned;
}
