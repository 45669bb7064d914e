#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/FixedList.h"
#include "gameplay/rules/Random.h"

// VersusBotPlayer: the desktop opponent's own game on the rules core: its board, deal list, tray
// and random draws (seeded, so a seed replays the same game). Picks drops as a fair player does:
// mostly the best immediate gain with a tidy board, now and then a plainly worse legal move.
// A plain value; nothing allocates after construction.
class VersusBotPlayer {
public:
    struct Move {
        int slot;
        int x, y;
        friend bool operator==(const Move&, const Move&) = default;
    };
    using MoveList = tess::rules::FixedList<Move, 3 * tess::rules::Board::kSquareCount>;

    // Per mille of moves taken at random among the legal ones.
    static constexpr unsigned kLapsePerMille = 60;

    explicit VersusBotPlayer(std::uint32_t seed);
    VersusBotPlayer(const VersusBotPlayer&) = delete;
    VersusBotPlayer& operator=(const VersusBotPlayer&) = delete;

    // Every fitting (slot, anchor), slot by slot, anchors in board order.
    MoveList legalMoves() const;
    // Null when no tray piece fits anywhere.
    std::optional<Move> chooseMove();
    // Drops the piece (the caller chose a legal move), deals when the tray is empty; the gain.
    std::int32_t play(const Move& move);
    bool canPlay() const { return _board.isPlayAble(_tray); }

    // A draw of the same stream, for the bot's timing and identity.
    std::uint32_t draw() { return _engine(); }

    const tess::rules::Board& board() const { return _board; }
    const tess::rules::Tray& tray() const { return _tray; }

private:
    double evaluate(const Move& move) const;

    std::mt19937 _engine;
    tess::rules::Board _board;
    tess::rules::Dealer _dealer;
    tess::rules::Random _random;
    tess::rules::Tray _tray;
};
