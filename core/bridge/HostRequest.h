#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// HostRequest: one request from the game to the host, a code with the arguments of one of the
// host's method forms. A plain value; the bytes are copied so a host may keep or relay it.
struct HostRequest {
    // One form per Java "send" signature.
    enum class Form { None, Int, Text, TextInt, TextIntInt, ThreeTexts, Bytes, IntBytes };

    int code = 0;
    Form form = Form::None;
    std::array<int, 2> ints{};
    std::array<std::string, 3> texts;
    std::vector<std::uint8_t> bytes;
};

// The host's texts the game asks for.
enum class HostText { AppName, VersionName, Language, National };
