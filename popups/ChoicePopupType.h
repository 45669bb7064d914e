#pragma once

// The kinds of ChoicePopup; the values are what openers pass.
enum ChoicePopupType : int {
    CHOICE_QUIT_GAME = 0,
    CHOICE_PAUSE_MENU = 1,
    CHOICE_REVIEW = 2,
    CHOICE_RESTART = 3,
    CHOICE_RESUME_STAGE = 4,
    CHOICE_RESUME_CLASSIC = 5,
};
