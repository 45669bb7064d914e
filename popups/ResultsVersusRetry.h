#pragma once

namespace eng {
class Node;
}
class Button;
class VelPopup;

// ResultsVersusRetry: the retry button of the versus results, which asks the same opponent for a
// rematch while that opponent is present and searches for a new match once the opponent has
// left (GameManager's flag, watched every frame). Points at the button; the tree owns it.
class ResultsVersusRetry {
public:
    static constexpr int kTag = 48;

    // The button, bound to owner.callback_btn with kTag, in the form the opponent's presence asks.
    void draw(VelPopup& owner, eng::Node* parent);
    // The tag's action: a match search, or one rematch request after which the button is inert.
    void press();
    // The per-frame step: the first time the opponent is gone, the button becomes the match search.
    void watch();

    Button* getButton() const { return _button; }
    bool isEnemyLeftShown() const { return _enemyLeftShown; }

private:
    void bind();
    void freeze();

    VelPopup* _owner = nullptr;
    Button* _button = nullptr;
    bool _enemyLeftShown = false;
};
