#pragma once

// MESSAGE: the numbers that cross the host boundary, both ways. The numbers are the contract;
// the names are ours. Codes used in both directions (2, 3, 6, 7, 14, 15, 27, 36) have one name.
enum MESSAGE {
    MSG_MULTI_READY = 2,
    MSG_MULTI_DATA = 3,
    MSG_MULTI_VICTORY = 4,
    MSG_MULTI_REMATCH = 5,
    MSG_MULTI_WIN = 6,
    MSG_MULTI_LOSE = 7,
    MSG_MULTI_QUICK = 8,
    MSG_MULTI_INFO_REQUEST = 10,
    MSG_MULTI_ENEMY_BACK = 11,
    MSG_MULTI_ENEMY_LEFT = 12,
    MSG_SIGN_IN = 14,
    MSG_SIGN_OUT = 15,
    MSG_CLOUD_SAVE = 16,
    MSG_CLOUD_LOAD = 17,
    MSG_SHOW_ACHIEVEMENTS = 19,
    MSG_SHOW_LEADERBOARDS = 20,
    MSG_MULTI_FRIENDS = 21,
    MSG_MULTI_INVITATIONS = 22,
    MSG_MORE_GAMES = 23,
    MSG_OPEN_STORE = 25,
    MSG_OPEN_FACEBOOK = 26,
    MSG_OPEN_REWARD = 27,
    MSG_SHARE = 28,
    MSG_OPEN_YOUTUBE = 29,
    MSG_MULTI_INFO = 31,
    MSG_UNLOCK_ACHIEVEMENT = 32,
    MSG_STEP_ACHIEVEMENT = 33,
    MSG_SUBMIT_SCORE = 34,
    MSG_PRICES = 35,
    MSG_PURCHASE = 36,
    MSG_MULTI_LEAVE = 37,
    MSG_SCREEN = 38,
    MSG_ENEMY_NAME = 39,
    // Ours, host to game, online versus with a referee (receiveInt): its clock in tenths of a
    // second left; its result (1 won, -1 lost, 0 draw); 1 while a side's link is lost, 0 after.
    MSG_MULTI_CLOCK = 40,
    MSG_MULTI_RESULT = 41,
    MSG_MULTI_LINK = 42,
    MSG_OPEN_HELP = 47,
    MSG_AD_QUIT = 48,
    MSG_AD_BANNER_SHOW = 49,
    MSG_AD_BANNER_HIDE = 50,
    MSG_AD_POPUP_SHOW = 51,
    MSG_AD_POPUP_HIDE = 52,
    MSG_AD_INTERSTITIAL = 53,
    MSG_AD_REWARDED = 54,
    MSG_AD_REWARD_DONE = 55,
    MSG_AD_REWARD_READY = 56,
    MSG_AD_NONE = 59,
};

// "MSG_..." for a known code, "MSG_UNKNOWN" otherwise (host logs, script errors).
const char* getMessageName(int code);
