#pragma once

// The game's sound effects; the numbers are what callers pass around, the file names live in
// SoundManager.
enum SoundType {
    SOUND_NONE = 0,
    SOUND_BUTTON = 1,
    SOUND_BACK = 2,
    SOUND_PICK = 3,
    SOUND_DROP = 4,
    SOUND_RETURN = 5,
    SOUND_LINE = 6,
    SOUND_ICE = 7,
    SOUND_STONE = 8,
    SOUND_ITEM_CLEAR = 9,
    SOUND_ITEM_DELETE = 10,
    SOUND_ITEM_SHUFFLE = 11,
    SOUND_TILE = 12,
    SOUND_WIN = 13,
    SOUND_LOSE = 14,
    SOUND_GO = 15,
    SOUND_GOLD = 16,
    SOUND_TIME_WARN = 17,
    SOUND_SCORE = 18,
};
