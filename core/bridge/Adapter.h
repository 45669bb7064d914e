#pragma once
#include <cstdint>
#include <string>
#include "core/bridge/Message.h"
#include "engine/base/Ref.h"

// Adapter: the game's side of the host bridge. Requests are forwarded to AndroidManager; answers
// arriving through the native entry points are applied here to PlayerInfo and GameManager.
// Process-wide singleton, created on first use; holds no state of its own.
// Codes are taken as int so that both MESSAGE values and numbers read from the host fit.
class Adapter : public eng::Ref {
public:
    static Adapter* getInstance();
    static void removeInstance();

    void send(int code);
    void send(int code, int value);
    void send(int code, const std::string& text);
    void send(int code, const std::string& text, int value);
    void send(int code, const std::string& text, int a, int b);
    void send(int code, const std::string& a, const std::string& b, const std::string& c);
    void send(int code, const std::uint8_t* bytes, int length);
    void send(int code, int value, const std::uint8_t* bytes, int length);

    void receive(int code);
    void receive(int code, int value);
    void receive(int code, const std::string& text);
    void receive(int code, const std::uint8_t* bytes, int length);

    std::string getAppName();
    std::string getVersionName();
    std::string getLanguage();
    std::string getNational();

    std::string getStr(const std::string& key);
    int getWinCount();
    int getLoseCount();
    int getMapLevel();
    int getMode();
    void callbackAchievement(const std::string& id);
    void setInappPurchase(int index);

    // The host has formed a versus match: versus mode, then the game screen on the next frame.
    void gameStart(bool first, const std::uint8_t* a, int lengthA, const std::uint8_t* b, int lengthB);
    void start(float dt);

private:
    Adapter() = default;
};
