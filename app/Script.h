#pragma once
#include <string>
#include <vector>

// One line of an automation script. Coordinates are design units (720 x 1280, origin bottom left).
struct ScriptCommand {
    enum class Kind { Wait, TouchDown, TouchMove, TouchUp, Tap, Drag, Key, Screenshot, Dump, Host };
    Kind kind;
    int line;
    std::vector<float> numbers; // wait: S; touch/tap: X Y; drag: X1 Y1 X2 Y2 S
    std::string text;           // key name, output file, or a host answer's arguments
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error; // "line N: ..." when the script is bad; nothing runs then
};

// Blank lines and lines starting with '#' are skipped.
ParsedScript parseScript(const std::string& source);
