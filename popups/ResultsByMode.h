#pragma once

class GameoverPopup;

// ResultsByMode: what one mode's results add to the results popup: their content, drawn once,
// and their own buttons. The popup owns it and calls it only while the popup lives.
class ResultsByMode {
public:
    virtual ~ResultsByMode() = default;

    virtual void draw(GameoverPopup& popup) = 0;
    // A tag the shared buttons leave to the mode (the stage's next and continue).
    virtual void onButton(GameoverPopup& /*popup*/, int /*tag*/) {}
    // The retry button; false leaves it to the popup, which starts a new game of the mode.
    virtual bool retry(GameoverPopup& /*popup*/) { return false; }
    // Leaving for the menu (the versus match is left too).
    virtual void onLeave() {}
    // Every frame once the mode scheduled the popup's update.
    virtual void update() {}
};
