#pragma once
#include "popups/ResultsByMode.h"
#include "popups/ResultsVersusRetry.h"

class Button;

// VersusResults: a versus match's results: both players' flags and names, won, lost or drawn,
// the winner's gold, and the retry that asks for a rematch or a new match. Drawn once per match,
// it counts the match's win or loss. Leaving for the menu leaves the match.
class VersusResults : public ResultsByMode {
public:
    static constexpr int kWinGold = 20;

    void draw(GameoverPopup& popup) override;
    bool retry(GameoverPopup&) override;
    void onLeave() override;
    void update() override { _retry.watch(); }

    Button* getRetryButton() const { return _retry.getButton(); }
    bool isEnemyLeftShown() const { return _retry.isEnemyLeftShown(); }

private:
    static void drawPlayers(GameoverPopup& popup);

    ResultsVersusRetry _retry;
};
