#pragma once

// The kinds of AlertPopup; the values are what openers pass.
enum AlertPopupType : int {
    ALERT_NOT_ENOUGH_GOLD = 0,
    ALERT_MULTI_DISCONNECT = 1,
    ALERT_REQUIRED_GAMECENTER = 2,
};
