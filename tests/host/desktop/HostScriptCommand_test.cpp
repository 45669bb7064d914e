/*
 * Checks the text commands that play the host's part in a script: parse() turns a line into a code
 * with an optional number, text or byte list, or into a game start, and run() also delivers it to
 * the game. The last test closes the circle with HostLog, whose lines must read back as commands
 * once the message name is cut off.
 */
#include "host/desktop/HostScriptCommand.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/HostLog.h"
#include "host/desktop/QuotedText.h"

namespace {

using Kind = HostScriptCommand::Kind;

TEST(HostScriptCommandTest, ParsesEveryForm)
{
    struct Case {
        const char* args;
        Kind kind;
        int code, value;
        std::string text;
        std::vector<std::uint8_t> bytes;
    };
    // "3 bytes" with nothing after it is a valid empty list. The text with \x00 has a zero byte
    // inside, so its expected string is built with an explicit length of 4.
    const Case cases[] = {
        {"56", Kind::Code, 56, 0, "", {}},
        {"  36   2 ", Kind::Int, 36, 2, "", {}},
        {"36 -7", Kind::Int, 36, -7, "", {}},
        {"17 \"{\\\"gold\\\": 5}\"", Kind::Text, 17, 0, "{\"gold\": 5}", {}},
        {"39 \"a\\x00b\\n\"", Kind::Text, 39, 0, std::string("a\0b\n", 4), {}},
        {"3 bytes 3 0 0 1 44", Kind::Bytes, 3, 0, "", {3, 0, 0, 1, 44}},
        {"3 bytes 0x03 0xff", Kind::Bytes, 3, 0, "", {3, 255}},
        {"3 bytes", Kind::Bytes, 3, 0, "", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto command = HostScriptCommand::parse(c.args, error);
        ASSERT_TRUE(command) << c.args << ": " << error;
        EXPECT_EQ(command->kind, c.kind) << c.args;
        EXPECT_EQ(command->code, c.code) << c.args;
        EXPECT_EQ(command->value, c.value) << c.args;
        EXPECT_EQ(command->text, c.text) << c.args;
        EXPECT_EQ(command->bytes, c.bytes) << c.args;
    }
}

TEST(HostScriptCommandTest, RejectsMalformedArguments)
{
    // Several cases sit just past a limit: 99999999999 does not fit an int, 256 does not fit a
    // byte, a start takes 0 or 1, and a country has exactly two letters.
    const char* cases[] = {
        "",
        "abc",
        "36 2 3",
        "36 2x",
        "36 99999999999",
        "17 \"open",
        "17 \"bad \\q escape\"",
        "17 \"a\" b",
        "3 bytes 256",
        "3 bytes -1",
        "3 bytes x",
        "start",
        "start 2",
        "start 1 KRX",
        "start 1 KR extra",
    };
    for (const char* args : cases) {
        std::string error;
        EXPECT_FALSE(HostScriptCommand::parse(args, error)) << args;
        EXPECT_FALSE(error.empty()) << args;
    }
}

TEST(HostScriptCommandTest, GameStartCarriesTheCountryInThePlayerInfo)
{
    std::string error;
    const auto command = HostScriptCommand::parse("start 1 KR", error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->kind, Kind::GameStart);
    EXPECT_TRUE(command->first);
    ASSERT_EQ(command->bytes.size(), 16u);
    EXPECT_EQ(command->bytes[0], 'K');
    EXPECT_EQ(command->bytes[1], 'R');
    EXPECT_EQ(command->bytes[2], 0);
}

TEST(HostScriptCommandTest, RunDeliversThroughTheEntryPoints)
{
    // The process id keeps test programs that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tess_host_script_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Set before the singletons are renewed, so that whatever they store goes to the temporary
    // directory.
    eng::FileUtils::getInstance()->setWritablePath(dir.string());
    PlayerInfo::reset();
    GameManager::reset();
    std::string error;
    EXPECT_TRUE(HostScriptCommand::run("3 bytes 3 0 0 1 44", error)) << error;
    // Three bytes are too few for a record, yet run() succeeds: its result tells whether the line
    // could be parsed, not what the game made of it.
    EXPECT_TRUE(HostScriptCommand::run("3 bytes 3 0 0", error)) << error;
    EXPECT_TRUE(HostScriptCommand::run("36 5", error)) << error;
    EXPECT_TRUE(HostScriptCommand::run("start 0 JP", error)) << error;
    EXPECT_FALSE(HostScriptCommand::run("36 five", error));

    GameManager* game = GameManager::getInstance();
    EXPECT_EQ(game->getMultiDataCount(), 0u) << "game start empties the queue";
    EXPECT_EQ(game->getEnemyNational(), "JP");
    // The gold comes from "36 5"; the rejected "36 five" adds nothing.
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), 15000);

    eng::Director::destroyInstance();
    PlayerInfo::reset();
    GameManager::reset();
    eng::FileUtils::reset();
    std::filesystem::remove_all(dir);
}

TEST(HostScriptCommandTest, LoggedRequestsReadBackAsScriptArguments)
{
    std::string all;
    // Covers every byte value, including zero, the quote, the backslash and the newline, which the
    // log has to escape.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    HostRequest request;
    request.code = 17;
    request.form = HostRequest::Form::Text;
    request.texts[0] = all;
    const std::string line = HostLog::formatLine(request);
    ASSERT_EQ(line.rfind("MSG_CLOUD_LOAD 17 ", 0), 0u);
    // A request must stay on one line, or the log could not be read back line by line.
    EXPECT_EQ(line.find('\n'), std::string::npos);

    std::string error;
    const auto command = HostScriptCommand::parse(line.substr(std::string("MSG_CLOUD_LOAD ").size()), error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->text, all);
}

} // namespace
