#pragma once
#include <cstdint>
#include <string>

// NativeEntryPoints: the calls a host makes into the game, one per Java native method. Both the
// JNI exports and the desktop host go through here, on the engine's thread.
class NativeEntryPoints {
public:
    static void receive(int code);
    static void receiveInt(int code, int value);
    static void receiveChar(int code, const std::string& text);
    static void receiveByte(int code, const std::uint8_t* data, int length);
    static std::string getStr(const std::string& key);
    static int getWinCount();
    static int getLoseCount();
    static int getMapLevel();
    static int getMode();
    static void callbackAchievement(const std::string& id);
    static void gameStart(bool first, const std::uint8_t* a, int lengthA, const std::uint8_t* b, int lengthB);
};
