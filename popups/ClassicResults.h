#pragma once
#include "popups/ResultsByMode.h"

// ClassicResults: a classic game's results: the score against the best score (raised when the
// results are made) and the coins the game earned, paid when drawn.
class ClassicResults : public ResultsByMode {
public:
    ClassicResults(int score, int coins);

    void draw(GameoverPopup& popup) override;

private:
    void drawScores(GameoverPopup& popup) const;

    int _score;
    int _coins;
};
