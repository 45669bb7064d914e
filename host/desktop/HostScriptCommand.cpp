/*
 * Reads one script command from left to right and hands it to the native entry points. The first
 * word decides the path: "start" leads to the game start form, a number to a code whose argument
 * is told apart by how it begins. The helpers pass a position along the same text, and a failure
 * leaves its reason in error. run() delivers only after the whole line has parsed, so a bad line
 * has no partial effect.
 */
#include "host/desktop/HostScriptCommand.h"
#include <charconv>
#include "core/PlayerInfo.h"
#include "core/bridge/NativeEntryPoints.h"
#include "host/desktop/QuotedText.h"

namespace {

using Command = HostScriptCommand;

void skipBlanks(std::string_view s, std::size_t& pos)
{
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
}

// Gives an empty view at the end of the text. The view points into s, so it must not outlive that
// text.
std::string_view nextWord(std::string_view s, std::size_t& pos)
{
    skipBlanks(s, pos);
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t') ++pos;
    return s.substr(start, pos - start);
}

// The whole word must be a number that fits: "0x1F" gives 31 and "-5" gives -5, but "12a", "+5"
// and "0x" give nothing.
std::optional<long long> parseNumber(std::string_view word)
{
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    long long n = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n, base);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return n;
}

std::optional<int> parseInt(std::string_view word)
{
    const auto n = parseNumber(word);
    // Checked in the wider type, so 2147483648 is refused rather than wrapped.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return static_cast<int>(*n);
}

// pos is a copy, so looking ahead does not move the caller's position.
bool atEnd(std::string_view s, std::size_t pos)
{
    skipBlanks(s, pos);
    return pos == s.size();
}

std::optional<Command> fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return std::nullopt;
}

std::optional<Command> parseGameStart(std::string_view s, std::size_t pos, std::string& error)
{
    Command c;
    c.kind = Command::Kind::GameStart;
    const std::string_view first = nextWord(s, pos);
    if (first != "0" && first != "1") return fail(error, "start needs FIRST 0 or 1");
    c.first = first == "1";
    const std::string_view country = nextWord(s, pos);
    if (!atEnd(s, pos)) return fail(error, "start takes FIRST and an optional COUNTRY");
    // The info block has its full fixed length even without a country. "KR" puts 75 and 82 in the
    // first two bytes and leaves the rest zero.
    c.bytes.assign(PlayerInfo::kMultiInfoLength, 0);
    if (country.size() > 2) return fail(error, "COUNTRY is two letters");
    for (std::size_t i = 0; i < country.size(); ++i) c.bytes[i] = static_cast<std::uint8_t>(country[i]);
    return c;
}

// An empty list is accepted; 255 is the largest value taken, and 256 fails the whole command.
std::optional<Command> parseBytes(Command c, std::string_view s, std::size_t pos, std::string& error)
{
    c.kind = Command::Kind::Bytes;
    for (std::string_view word = nextWord(s, pos); !word.empty(); word = nextWord(s, pos)) {
        const auto n = parseNumber(word);
        if (!n || *n < 0 || *n > 255) return fail(error, "a byte is 0..255: " + std::string(word));
        c.bytes.push_back(static_cast<std::uint8_t>(*n));
    }
    return c;
}

std::optional<Command> parseArgument(Command c, std::string_view s, std::size_t pos, std::string& error)
{
    skipBlanks(s, pos);
    // With no argument the command keeps its default kind, Code.
    if (pos == s.size()) return c;
    // Quoted text is tested before splitting off a word, because it may contain blanks.
    // unquoteText() moves pos past the closing quote, so only what follows is checked.
    if (s[pos] == '"') {
        const auto text = unquoteText(s, pos);
        if (!text) return fail(error, "unterminated text or bad escape");
        if (!atEnd(s, pos)) return fail(error, "nothing may follow the text");
        c.kind = Command::Kind::Text;
        c.text = *text;
        return c;
    }
    const std::string_view word = nextWord(s, pos);
    if (word == "bytes") return parseBytes(std::move(c), s, pos, error);
    const auto value = parseInt(word);
    if (!value || !atEnd(s, pos)) return fail(error, "expected INT, \"TEXT\" or bytes");
    c.kind = Command::Kind::Int;
    c.value = *value;
    return c;
}

// data() of an empty vector need not be null, so an empty list is turned into a null pointer
// explicitly.
const std::uint8_t* dataOrNull(const std::vector<std::uint8_t>& v) { return v.empty() ? nullptr : v.data(); }

} // namespace

std::optional<HostScriptCommand> HostScriptCommand::parse(std::string_view args, std::string& error)
{
    std::size_t pos = 0;
    const std::string_view head = nextWord(args, pos);
    if (head.empty()) return fail(error, "host needs a CODE");
    if (head == "start") return parseGameStart(args, pos, error);
    const auto code = parseInt(head);
    if (!code) return fail(error, "CODE must be a number: " + std::string(head));
    Command c;
    c.code = *code;
    return parseArgument(std::move(c), args, pos, error);
}

void HostScriptCommand::deliver() const
{
    const int length = static_cast<int>(bytes.size());
    switch (kind) {
    case Kind::Code: NativeEntryPoints::receive(code); break;
    case Kind::Int: NativeEntryPoints::receiveInt(code, value); break;
    case Kind::Text: NativeEntryPoints::receiveChar(code, text); break;
    case Kind::Bytes: NativeEntryPoints::receiveByte(code, dataOrNull(bytes), length); break;
    case Kind::GameStart: NativeEntryPoints::gameStart(first, nullptr, 0, bytes.data(), length); break;
    }
}

bool HostScriptCommand::run(std::string_view args, std::string& error)
{
    const auto command = parse(args, error);
    if (!command) return false;
    command->deliver();
    return true;
}
