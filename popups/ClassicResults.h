#pragma once
#include "popups/ResultsByMode.h"

// ClassicResults: a classic game's results: the score against the best score (raised when the
// results are made), "New best!" when the score beat the earlier best (a first game's too), and
// the coins the game earned, paid when drawn.
class ClassicResults : public ResultsByMode {
public:
    static constexpr const char* kNewBestName = "newBest";

    ClassicResults(int score, int coins);
    bool isNewBest() const { return _newBest; }

    void draw(GameoverPopup& popup) override;

private:
    void drawScores(GameoverPopup& popup) const;
    void drawNewBest(GameoverPopup& popup) const;

    int _score;
    int _coins;
    bool _newBest;
};
