#pragma once
#include "popups/ResultsByMode.h"
#include "popups/ResultsVersusRetry.h"

class Button;

// VersusResults: a versus match's results: both players' flags, names and final lives, won,
// lost or drawn, the winner's gold, and the retry that asks for a rematch or a new match. Drawn
// once per match, it counts the match's win or loss. Leaving for the menu leaves the match.
class VersusResults : public ResultsByMode {
public:
    static constexpr int kWinGold = 20;
    static constexpr const char* kMyLifeName = "myFinalLife";
    static constexpr const char* kEnemyLifeName = "enemyFinalLife";

    VersusResults(int myLife, int enemyLife) : _myLife(myLife), _enemyLife(enemyLife) {}

    void draw(GameoverPopup& popup) override;
    bool retry(GameoverPopup&) override;
    void onLeave() override;
    void update() override { _retry.watch(); }

    Button* getRetryButton() const { return _retry.getButton(); }
    bool isEnemyLeftShown() const { return _retry.isEnemyLeftShown(); }

private:
    void drawPlayers(GameoverPopup& popup) const;

    int _myLife;
    int _enemyLife;
    ResultsVersusRetry _retry;
};
