#pragma once
// GreedyBot: the validator's player. For every tray piece and every square where it fits it
// plays the drop on a copy of the board through the rules core and keeps the drop whose result
// scores best: mission progress first, then lines, then how open the board stays. Stateless
// and const: one bot serves every thread.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/Mission.h"

namespace tess::levelgen {

struct BotMove {
    int slot = -1; // -1: no piece fits
    int x = 0;
    int y = 0;
};

class GreedyBot {
public:
    BotMove choose(const rules::Board& board, const rules::Tray& tray, const rules::Mission& mission,
                   const rules::Dealer& dealer) const;

    // The value of the position after a drop (higher is better); `drop` is what the drop did.
    double evaluate(const rules::Board& after, const rules::Mission& before, const rules::Mission& afterMission,
                    const rules::DropResult& drop, const rules::Tray& rest, const rules::Dealer& dealer) const;
};

// How far the mission is, in units the bot weighs alike (points are scaled down).
double missionProgress(const rules::Mission& mission) noexcept;

} // namespace tess::levelgen
