#pragma once
#include <fstream>
#include <string>
#include "core/bridge/HostRequest.h"

// HostLog: the --host-log file, one line per request the game sends (and per relayed answer,
// marked "answer"): name, code, arguments
// (ints in decimal, texts quoted, bytes as "bytes" and decimal values, the host script syntax).
// Owns the open file; an empty path or a file that cannot be opened logs nothing.
class HostLog {
public:
    explicit HostLog(const std::string& path);
    bool isOpen() const { return _out.is_open(); }
    void write(const HostRequest& request);
    // An answer delivered to the game (a relayed opponent record, say), marked "answer".
    void writeAnswer(const HostRequest& answer);
    // A line of its own (what the network opponent saw on the wire).
    void writeLine(const std::string& line);

    static std::string formatLine(const HostRequest& request);

private:
    std::ofstream _out;
};
