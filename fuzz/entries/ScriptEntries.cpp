/*
 * Parses fuzz input as a script or as host command arguments and checks the result without running
 * it. A refusal must carry an error message, and an accepted script must have the right count of
 * finite numbers in each command.
 */
#include <cmath>
#include "app/Script.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "host/desktop/HostScriptCommand.h"

namespace fuzz {

namespace {

std::size_t numberCount(ScriptCommand::Kind kind)
{
    using Kind = ScriptCommand::Kind;
    switch (kind) {
    case Kind::Wait: return 1;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::Tap: return 2;
    case Kind::Drag: return 5;
    // A kind with no case here must carry no numbers, so a new kind that takes some needs its own
    // case.
    default: return 0;
    }
}

} // namespace

void script(std::string_view bytes)
{
    const ParsedScript parsed = parseScript(std::string(bytes));
    if (!parsed.error.empty()) {
        // rfind with position 0 matches only at the start, so the message must begin with "line ".
        check(parsed.commands.empty() && parsed.error.rfind("line ", 0) == 0, "a bad script runs nothing");
        return;
    }
    for (const ScriptCommand& c : parsed.commands) {
        check(c.numbers.size() == numberCount(c.kind), "each command has its numbers");
        for (const float n : c.numbers) check(std::isfinite(n), "numbers are finite");
    }
}

void hostCommand(std::string_view bytes)
{
    std::string error;
    const auto command = HostScriptCommand::parse(bytes, error);
    check(command.has_value() || !error.empty(), "a refused command says why");
    if (command && command->kind == HostScriptCommand::Kind::GameStart) {
        check(command->bytes.size() == 16, "game start carries a whole info block");
    }
}

} // namespace fuzz
