/*
 * Feeds whole scripts as strings to parseScript and checks the ParsedScript that comes back. One
 * test parses a script of eleven commands and looks at kinds, line numbers, number arguments and
 * text arguments; the other runs a table of faulty scripts and compares the exact error message.
 * Between them they hold the contract that error is empty on success and commands is empty on
 * failure.
 */
#include "app/Script.h"
#include <gtest/gtest.h>

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommandAndSkipsCommentsAndBlankLines)
{
    // The wait line ends in a carriage return and newline, so the return must not spoil the number
    // 1.5.
    const ParsedScript s = parseScript("# a bug report\n"
                                       "wait 1.5\r\n"
                                       "\n"
                                       "touch down 10 20\n"
                                       "touch move 11 21\n"
                                       "touch up 12 22\n"
                                       "tap 360 640\n"
                                       "drag 1 2 3 4 0.5\n"
                                       "key back\n"
                                       "key q\n"
                                       "screenshot out.png\n"
                                       "dump tree.json\n"
                                       "host 36 2\n");
    ASSERT_EQ(s.error, "");
    // Fatal on purpose: the checks below index up to commands[10].
    ASSERT_EQ(s.commands.size(), 11u);
    const Kind kinds[] = {Kind::Wait, Kind::TouchDown, Kind::TouchMove, Kind::TouchUp,    Kind::Tap,
                          Kind::Drag, Kind::Key,       Kind::Key,       Kind::Screenshot, Kind::Dump};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(s.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_FLOAT_EQ(s.commands[0].numbers[0], 1.5f);
    EXPECT_EQ(s.commands[5].numbers, (std::vector<float>{1, 2, 3, 4, 0.5f}));
    EXPECT_EQ(s.commands[9].text, "tree.json");
    EXPECT_EQ(s.commands[10].kind, Kind::Host);
}

TEST(Script, ABadLineStopsEverythingAndNamesTheLine)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"tap 10\n", "line 1: bad or missing numbers for tap"},
        {"tap 10 abc\n", "line 1: bad or missing numbers for tap"},
        {"tap 10 20x\n", "line 1: bad or missing numbers for tap"},
        {"wait -1\n", "line 1: a time cannot be negative"},
        {"wait nan\n", "line 1: bad or missing numbers for wait"},
        {"touch press 1 2\n", "line 1: touch needs down, move or up, not 'press'"},
        {"key escape\n", "line 1: key needs back, a letter or a digit, not 'escape'"},
        {"screenshot\n", "line 1: screenshot needs a file name"},
        {"tap 1 2 3\n", "line 1: unexpected '3' after tap"},
        {"host\n", "line 1: host: host needs a CODE"},
        {"host 3 bytes 300\n", "line 1: host: a byte is 0..255: 300"},
    };
    for (const auto& c : cases) {
        const ParsedScript s = parseScript(c.source);
        EXPECT_EQ(s.error, c.error) << c.source;
        // In the first case "wait 1" is valid, yet the bad second line discards it too, so a
        // caller never runs half a script.
        EXPECT_TRUE(s.commands.empty()) << c.source;
    }
}
