/*
 * Forwards each call from the host to the single HostBridge instance and hands its result back
 * unchanged. It keeps no state and checks no argument, so pointers, lengths and codes reach the
 * bridge just as the host gave them.
 */
#include "core/bridge/NativeEntryPoints.h"
#include "core/bridge/HostBridge.h"

// The four receive methods have different names but land on overloads of HostBridge::receive,
// picked by argument type.
void NativeEntryPoints::receive(int code) { HostBridge::getInstance()->receive(code); }

void NativeEntryPoints::receiveInt(int code, int value) { HostBridge::getInstance()->receive(code, value); }

void NativeEntryPoints::receiveChar(int code, const std::string& text)
{
    HostBridge::getInstance()->receive(code, text);
}

// The bytes are not copied here, so data must stay valid until the call returns.
void NativeEntryPoints::receiveByte(int code, const std::uint8_t* data, int length)
{
    HostBridge::getInstance()->receive(code, data, length);
}

std::string NativeEntryPoints::getStr(const std::string& key) { return HostBridge::getInstance()->getStr(key); }

int NativeEntryPoints::getWinCount() { return HostBridge::getInstance()->getWinCount(); }

int NativeEntryPoints::getLoseCount() { return HostBridge::getInstance()->getLoseCount(); }

int NativeEntryPoints::getMapLevel() { return HostBridge::getInstance()->getMapLevel(); }

int NativeEntryPoints::getMode() { return HostBridge::getInstance()->getMode(); }

void NativeEntryPoints::callbackAchievement(const std::string& id)
{
    HostBridge::getInstance()->callbackAchievement(id);
}

// Both buffers have the same types, so swapped pairs would still compile; keep each pointer with
// its own length.
void NativeEntryPoints::gameStart(bool first, const std::uint8_t* a, int lengthA, const std::uint8_t* b, int lengthB)
{
    HostBridge::getInstance()->gameStart(first, a, lengthA, b, lengthB);
}
