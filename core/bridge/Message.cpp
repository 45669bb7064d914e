/*
 * Maps a message code to the spelling of its enumerator through one switch, with a fixed fallback
 * for every other number. It reads and changes no state, and the returned pointers are to string
 * literals, so callers may keep them and must not free them.
 */
#include "core/bridge/Message.h"

const char* getMessageName(int code)
{
    // A switch and not a table indexed by code, because the numbers have gaps. The parameter is an
    // int, so raw numbers from the host can be passed without a cast.
    switch (code) {
    // The label follows the enum if a number changes, but the string is separate text and must be
    // edited by hand on a rename. Two enumerators with the same number would not compile here, as
    // duplicate cases.
    case MSG_MULTI_READY: return "MSG_MULTI_READY";
    case MSG_MULTI_DATA: return "MSG_MULTI_DATA";
    case MSG_MULTI_VICTORY: return "MSG_MULTI_VICTORY";
    case MSG_MULTI_REMATCH: return "MSG_MULTI_REMATCH";
    case MSG_MULTI_WIN: return "MSG_MULTI_WIN";
    case MSG_MULTI_LOSE: return "MSG_MULTI_LOSE";
    case MSG_MULTI_QUICK: return "MSG_MULTI_QUICK";
    case MSG_MULTI_INFO_REQUEST: return "MSG_MULTI_INFO_REQUEST";
    case MSG_MULTI_ENEMY_BACK: return "MSG_MULTI_ENEMY_BACK";
    case MSG_MULTI_ENEMY_LEFT: return "MSG_MULTI_ENEMY_LEFT";
    // Some codes travel both ways under one name, so a log line needs its own mark to tell a
    // sign-in request from the host's answer.
    case MSG_SIGN_IN: return "MSG_SIGN_IN";
    case MSG_SIGN_OUT: return "MSG_SIGN_OUT";
    case MSG_CLOUD_SAVE: return "MSG_CLOUD_SAVE";
    case MSG_CLOUD_LOAD: return "MSG_CLOUD_LOAD";
    case MSG_SHOW_ACHIEVEMENTS: return "MSG_SHOW_ACHIEVEMENTS";
    case MSG_SHOW_LEADERBOARDS: return "MSG_SHOW_LEADERBOARDS";
    case MSG_MULTI_FRIENDS: return "MSG_MULTI_FRIENDS";
    case MSG_MULTI_INVITATIONS: return "MSG_MULTI_INVITATIONS";
    case MSG_MORE_GAMES: return "MSG_MORE_GAMES";
    case MSG_OPEN_STORE: return "MSG_OPEN_STORE";
    case MSG_OPEN_FACEBOOK: return "MSG_OPEN_FACEBOOK";
    case MSG_OPEN_REWARD: return "MSG_OPEN_REWARD";
    case MSG_SHARE: return "MSG_SHARE";
    case MSG_OPEN_YOUTUBE: return "MSG_OPEN_YOUTUBE";
    case MSG_MULTI_INFO: return "MSG_MULTI_INFO";
    case MSG_UNLOCK_ACHIEVEMENT: return "MSG_UNLOCK_ACHIEVEMENT";
    case MSG_STEP_ACHIEVEMENT: return "MSG_STEP_ACHIEVEMENT";
    case MSG_SUBMIT_SCORE: return "MSG_SUBMIT_SCORE";
    case MSG_PRICES: return "MSG_PRICES";
    case MSG_PURCHASE: return "MSG_PURCHASE";
    case MSG_MULTI_LEAVE: return "MSG_MULTI_LEAVE";
    case MSG_SCREEN: return "MSG_SCREEN";
    case MSG_ENEMY_NAME: return "MSG_ENEMY_NAME";
    case MSG_MULTI_CLOCK: return "MSG_MULTI_CLOCK";
    case MSG_MULTI_RESULT: return "MSG_MULTI_RESULT";
    case MSG_MULTI_LINK: return "MSG_MULTI_LINK";
    case MSG_OPEN_HELP: return "MSG_OPEN_HELP";
    case MSG_AD_QUIT: return "MSG_AD_QUIT";
    case MSG_AD_BANNER_SHOW: return "MSG_AD_BANNER_SHOW";
    case MSG_AD_BANNER_HIDE: return "MSG_AD_BANNER_HIDE";
    case MSG_AD_POPUP_SHOW: return "MSG_AD_POPUP_SHOW";
    case MSG_AD_POPUP_HIDE: return "MSG_AD_POPUP_HIDE";
    case MSG_AD_INTERSTITIAL: return "MSG_AD_INTERSTITIAL";
    case MSG_AD_REWARDED: return "MSG_AD_REWARDED";
    case MSG_AD_REWARD_DONE: return "MSG_AD_REWARD_DONE";
    case MSG_AD_REWARD_READY: return "MSG_AD_REWARD_READY";
    case MSG_AD_NONE: return "MSG_AD_NONE";
    // Reached by the gaps, such as 9, 13 or 43, and by negative numbers. A new enumerator also
    // lands here until it gets its own case.
    default: return "MSG_UNKNOWN";
    }
}
