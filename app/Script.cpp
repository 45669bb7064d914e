/*
 * Parses automation scripts, one command per line, into ScriptCommand records. parseScript splits
 * the source into lines and takes the first word; parseArguments reads the rest into the command's
 * kind, numbers or text. The first error empties the command list, so a mistake on the last line
 * leaves nothing to run.
 */
#include "app/Script.h"
#include <cmath>
#include <map>
#include <sstream>
#include "engine/events/KeyCode.h"
#include "host/desktop/HostScriptCommand.h"

namespace {

using Kind = ScriptCommand::Kind;

// Appends count numbers or returns false, in which case out may hold the ones read so far. Each
// word must be a finite number as a whole: "3px", "inf" and "nan" are refused.
bool readNumbers(std::istringstream& in, size_t count, std::vector<float>& out)
{
    for (size_t i = 0; i < count; ++i) {
        std::string word;
        if (!(in >> word)) return false;
        try {
            size_t used = 0;
            const float v = std::stof(word, &used);
            if (used != word.size() || !std::isfinite(v)) return false;
            out.push_back(v);
        } catch (...) {
            return false;
        }
    }
    return true;
}

// Parses what follows the command word; returns an error text or "".
std::string parseArguments(const std::string& word, std::istringstream& in, ScriptCommand& c)
{
    // The second value is how many numbers the command needs; the index 4 below relies on drag
    // having 5.
    static const std::map<std::string, std::pair<Kind, size_t>> numeric = {
        {"wait", {Kind::Wait, 1}}, {"tap", {Kind::Tap, 2}}, {"drag", {Kind::Drag, 5}}};
    if (auto it = numeric.find(word); it != numeric.end()) {
        c.kind = it->second.first;
        if (!readNumbers(in, it->second.second, c.numbers)) return "bad or missing numbers for " + word;
        if ((c.kind == Kind::Wait && c.numbers[0] < 0) || (c.kind == Kind::Drag && c.numbers[4] < 0))
            return "a time cannot be negative";
        return "";
    }
    if (word == "touch") {
        std::string phase;
        in >> phase;
        static const std::map<std::string, Kind> phases = {
            {"down", Kind::TouchDown}, {"move", Kind::TouchMove}, {"up", Kind::TouchUp}};
        const auto it = phases.find(phase);
        if (it == phases.end()) return "touch needs down, move or up, not '" + phase + "'";
        c.kind = it->second;
        return readNumbers(in, 2, c.numbers) ? "" : "bad or missing numbers for touch " + phase;
    }
    if (word == "key") {
        c.kind = Kind::Key;
        in >> c.text;
        // An empty word fails the size test, so c.text[0] is read only for a one-character word.
        const bool known =
            c.text == "back" || (c.text.size() == 1 && eng::keyCodeForChar(c.text[0]) != eng::KeyCode::NONE);
        return known ? "" : "key needs back, a letter or a digit, not '" + c.text + "'";
    }
    if (word == "screenshot" || word == "dump") {
        c.kind = word == "dump" ? Kind::Dump : Kind::Screenshot;
        in >> c.text;
        return c.text.empty() ? word + " needs a file name" : "";
    }
    if (word == "host") {
        c.kind = Kind::Host;
        // Takes the rest of the line, spaces included, so parseScript finds no extra word
        // afterwards.
        std::getline(in, c.text);
        std::string error;
        // Parsed here just to catch mistakes before the run; the command keeps the text.
        return HostScriptCommand::parse(c.text, error) ? "" : "host: " + error;
    }
    return "unknown command '" + word + "'";
}

} // namespace

ParsedScript parseScript(const std::string& source)
{
    ParsedScript result;
    std::istringstream lines(source);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error is the line's place in
    // the source.
    for (int number = 1; std::getline(lines, line); ++number) {
        // With CRLF line ends, the carriage return would otherwise stay in the text of a host
        // command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word[0] == '#') continue;
        ScriptCommand c{Kind::Wait, number, {}, {}};
        std::string error = parseArguments(word, in, c);
        std::string extra;
        // A # starts a comment only at the first word: "tap 1 2 # x" fails with "unexpected '#'
        // after tap".
        if (error.empty() && (in >> extra)) error = "unexpected '" + extra + "' after " + word;
        if (!error.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(number) + ": " + error;
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}
