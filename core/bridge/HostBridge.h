#pragma once
#include <cstdint>
#include <string>
#include "core/bridge/HostRequest.h"
#include "core/bridge/Message.h"
#include "engine/base/Ref.h"

class HostInterface;

// HostBridge: the game's side of the host bridge, which the phone's and the desktop's hosts sit
// behind. Each send overload is one host method form, passed to the installed host (with none a
// request does nothing and a getter returns an empty text); answers arriving through the native
// entry points are applied here to PlayerInfo and GameManager. Process-wide singleton, created
// on first use; the installed host is owned by whoever installed it and outlives removeInstance.
// Codes are taken as int so that both MESSAGE values and numbers read from the host fit.
class HostBridge : public eng::Ref {
public:
    static HostBridge* getInstance();
    static void removeInstance();

    // nullptr uninstalls. The caller keeps ownership and uninstalls before destroying the host.
    void setHost(HostInterface* host);
    HostInterface* getHost() const;

    void send(int code);
    void send(int code, int value);
    void send(int code, const std::string& text);
    void send(int code, const std::string& text, int value);
    void send(int code, const std::string& text, int a, int b);
    void send(int code, const std::string& a, const std::string& b, const std::string& c);
    void send(int code, const std::uint8_t* bytes, int length);
    void send(int code, int value, const std::uint8_t* bytes, int length);

    // Takes back the versus search just sent: the host hears the player leave, and a match
    // formed for that search is not opened (until the next search is sent).
    void cancelVersusSearch();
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
    HostBridge() = default;
    static void forward(const HostRequest& request);
    static std::string getText(HostText which);
};
