#pragma once
#include <array>
#include <cstddef>
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "gameplay/Block.h"
#include "gameplay/BoardView.h"
#include "gameplay/rules/DealRecord.h"
#include "gameplay/rules/WayOutReview.h"

// WayOutReplay: the board view's answer to "was there a way out?" after a lost stage or classic
// game. Runs the way-out review a slice per frame, then plays its moves on its own copy of the
// board from the recorded deal (a ghost piece flies from its tray slot to its square, the clears
// play as in the game) and ends with the verdict from the text tables in the player's words, a
// red frame around each piece that fits nowhere. Covers the whole screen
// with its own background, board and tray; owns its nodes through the tree.
class WayOutReplay : public eng::Node {
public:
    enum class Phase { Searching, Replaying, Done };
    // Placements the search makes per frame: a few milliseconds on the slowest boards.
    static constexpr int64_t kPlacementsPerFrame = 10000;
    static constexpr float kFlight = 0.45f;
    // After a landing: the clear's ripple runs out before the next piece flies.
    static constexpr float kAfterLanding = 0.75f;

    static eng::RefPtr<WayOutReplay> create(const tess::rules::DealRecord& record);

    void update(float dt) override;

    Phase phase() const { return _phase; }
    tess::rules::WayOutFinding finding() const { return _review.finding(); }
    const tess::rules::Board& board() const { return _board; }
    std::size_t movesShown() const { return _next; }
    eng::Label* getVerdict() const { return _verdict; }
    eng::Label* getDetail() const { return _detail; }
    Block* getPiece(int slot) const { return _pieces[static_cast<std::size_t>(slot)]; }
    // The red frame around a tray piece that fits nowhere on the shown board, or null.
    eng::Node* getMark(int slot) const { return _marks[static_cast<std::size_t>(slot)]; }
    static constexpr const char* kMarkName = "unplaceable";
    const BoardView& view() const { return _view; }

    const char* getDescription() const override { return "WayOutReplay"; }

private:
    bool initWith(const tess::rules::DealRecord& record);
    void buildScreen();
    void playNextMove();
    void land(const tess::rules::WayOutMove& move);
    void showVerdict();
    void showLines(const char* verdict, const char* detail);
    int markUnplaceable();
    static eng::Rect pieceArea(const Block& piece);

    tess::rules::WayOutReview _review;
    tess::rules::Board _board;
    tess::rules::Tray _tray;
    tess::rules::DropResult _drop;
    BoardView _view;
    std::array<Block*, 3> _pieces{};
    std::array<eng::Node*, 3> _marks{};
    eng::Label* _verdict = nullptr;
    eng::Label* _detail = nullptr;
    Phase _phase = Phase::Searching;
    std::size_t _next = 0;
};
