#include "StagePlay.h"
#include <filesystem>

namespace {

// Long enough after a tray's last drop for a clear's results to show.
const char* const kTrayEnd = "wait 2.5";
const char* const kAfterDrop = "\nwait 0.8";
const char* const kSuspendFile = "tempstage.dat";

} // namespace

std::string openStageFromMap(int stage)
{
    return "wait 4\ntap " + std::to_string(83 + 140 * (stage - 1)) + " 255\nwait 2\n";
}

StagePlay::StagePlay(const AppRunner& app, const std::string& opening, std::string target)
    : _app(app), _target(std::move(target))
{
    // A game left mid-stage would be offered for resuming instead.
    std::filesystem::remove(_app.dataFile(kSuspendFile));
    _session = _app.start();
    AppRunner::play(*_session, opening);
}

std::optional<DumpTree> StagePlay::playToEnd(int maxTrays)
{
    for (int tray = 0; tray < maxTrays; ++tray) {
        if (!_session->send(kTrayEnd)) return std::nullopt;
        auto game = _session->dump();
        if (!game || !game->has("GameScene")) return std::nullopt;
        if (game->has("GameoverPopup")) return game;
        if (!playTray(*game)) return std::nullopt;
    }
    return std::nullopt;
}

AppRun StagePlay::finish(const std::string& ending)
{
    AppRunner::play(*_session, ending);
    return _app.finish(*_session);
}

// Plans every piece of the tray on the board it shows, then drops them in that order.
bool StagePlay::playTray(const DumpTree& game)
{
    const BoardImage squares = game.board();
    BoardPlanner::Filled board = BoardPlanner::filled(squares);
    BoardPlanner::Filled targets{};
    for (size_t i = 0; i < squares.size(); ++i) targets[i] = !_target.empty() && squares[i] == _target;
    std::string drags;
    for (const auto& piece : game.tray()) {
        if (!piece) continue;
        const auto at = BoardPlanner::chooseClearing(board, *piece, targets);
        if (!at) continue;
        drags += BoardPlanner::dragLine(*piece, *at) + kAfterDrop + "\n";
        board = BoardPlanner::place(board, *piece, at->col, at->row);
        for (size_t i = 0; i < targets.size(); ++i) targets[i] = targets[i] && board[i];
        ++_drops;
    }
    return !drags.empty() && AppRunner::play(*_session, drags);
}
