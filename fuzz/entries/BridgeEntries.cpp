/*
 * Sends one fuzz input to the host bridge as a single message, then checks the game and player
 * state it leaves behind. The singletons are reset first, so a result depends on this input and
 * not on those run before it.
 */
#include <cstdint>
#include <string>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Utf8.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSandbox.h"

namespace fuzz {

namespace {

// Little-endian; bytes past the end read as 0.
int readInt(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
        // The unsigned char cast stops sign extension, which would set all higher bits for a byte
        // such as 0xFF. Bytes 01 02 with nothing after them give 0x0201, or 513.
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    }
    return static_cast<int>(value);
}

// Relies on toValidUtf8 leaving well-formed text unchanged, so any difference means the text was
// damaged.
bool isValidUtf8(const std::string& text) { return toValidUtf8(text) == text; }

// What the game holds after any message: texts well-formed and within their fields, gold not negative.
void checkState()
{
    const GameManager* game = GameManager::getInstance();
    check(game->getEnemyName().size() <= GameManager::kEnemyNameMax && isValidUtf8(game->getEnemyName()),
          "enemy name well-formed and cut");
    for (int i = 0; i < GameManager::kPriceCount; ++i) {
        check(game->getPrices(i).size() <= GameManager::kPriceMax && isValidUtf8(game->getPrices(i)),
              "price label well-formed and cut");
    }
    check(game->getMultiDataCount() <= 1, "one message queues at most one record");
    check(PlayerInfo::getInstance()->getGold() >= 0, "gold never negative");
}

} // namespace

void hostMessage(std::string_view bytes)
{
    // Byte 0 picks the overload and must exist; a shorter code or int is filled with zeros by
    // readInt.
    if (bytes.empty()) return;
    useScratchWritableDir();
    HostBridge::getInstance()->setHost(nullptr);
    PlayerInfo::reset();
    GameManager::reset();

    HostBridge* bridge = HostBridge::getInstance();
    const int code = readInt(bytes, 1);
    // substr(5) would throw on fewer than 5 bytes, so short input gets an empty view.
    const std::string_view rest = bytes.size() > 5 ? bytes.substr(5) : std::string_view();
    switch (static_cast<unsigned char>(bytes[0]) % 4) {
    case 0: bridge->receive(code); break;
    // Bytes 01 07 00 00 00 02 arrive here as receive(7, 2).
    case 1: bridge->receive(code, readInt(bytes, 5)); break;
    case 2: bridge->receive(code, std::string(rest)); break;
    default:
        bridge->receive(code, reinterpret_cast<const std::uint8_t*>(rest.data()), static_cast<int>(rest.size()));
        break;
    }
    checkState();
}

} // namespace fuzz
