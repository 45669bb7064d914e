#include "core/bridge/NativeEntryPoints.h"
#include "core/bridge/Adapter.h"

void NativeEntryPoints::receive(int code) { Adapter::getInstance()->receive(code); }

void NativeEntryPoints::receiveInt(int code, int value) { Adapter::getInstance()->receive(code, value); }

void NativeEntryPoints::receiveChar(int code, const std::string& text)
{
    Adapter::getInstance()->receive(code, text);
}

void NativeEntryPoints::receiveByte(int code, const std::uint8_t* data, int length)
{
    Adapter::getInstance()->receive(code, data, length);
}

std::string NativeEntryPoints::getStr(const std::string& key) { return Adapter::getInstance()->getStr(key); }

int NativeEntryPoints::getWinCount() { return Adapter::getInstance()->getWinCount(); }

int NativeEntryPoints::getLoseCount() { return Adapter::getInstance()->getLoseCount(); }

int NativeEntryPoints::getMapLevel() { return Adapter::getInstance()->getMapLevel(); }

int NativeEntryPoints::getMode() { return Adapter::getInstance()->getMode(); }

void NativeEntryPoints::callbackAchievement(const std::string& id)
{
    Adapter::getInstance()->callbackAchievement(id);
}

void NativeEntryPoints::gameStart(bool first, const std::uint8_t* a, int lengthA, const std::uint8_t* b,
                                  int lengthB)
{
    Adapter::getInstance()->gameStart(first, a, lengthA, b, lengthB);
}
