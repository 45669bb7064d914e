#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// HostScriptCommand: a host answer written in a script, after the word "host":
//   CODE                    receive(CODE)                 host 56
//   CODE INT                receiveInt(CODE, INT)         host 36 2
//   CODE "TEXT"             receiveChar(CODE, TEXT)       host 17 "{\"gold\": 5}"
//   CODE bytes B...         receiveByte(CODE, B...)       host 3 bytes 3 0 0 1 44
//   start FIRST [COUNTRY]   gameStart(FIRST, -, info)     host start 1 KR
// Bytes are 0..255 in decimal or 0x hex; FIRST is 0 or 1; COUNTRY two letters (else none).
struct HostScriptCommand {
    enum class Kind { Code, Int, Text, Bytes, GameStart };

    Kind kind = Kind::Code;
    int code = 0;
    int value = 0;
    bool first = false;
    std::string text;
    std::vector<std::uint8_t> bytes;

    // nullopt with a reason in error when the arguments do not form a command.
    static std::optional<HostScriptCommand> parse(std::string_view args, std::string& error);
    // Delivers the answer through the native entry points, as a host would.
    void deliver() const;
    // parse, then deliver; false (and error) when nothing was delivered.
    static bool run(std::string_view args, std::string& error);
};
