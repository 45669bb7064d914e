/*
 * Passes argument lists to parseCommandLine and checks the options or the error text it returns.
 * An empty error means success, so tests that go on to read options first assert that it is empty.
 * The texts are compared in full, so rewording a message in the parser means changing the table
 * here as well.
 */
#include "app/CommandLine.h"
#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryOption)
{
    // Options with a value and options without one are mixed on purpose: --headless stands right
    // before --script, so a parser that took a value for --headless would swallow the next option
    // and fail the checks below.
    const auto r = parseCommandLine({"--data-dir",     "/tmp/d",
                                     "--res-dir",      "/r",
                                     "--lang",         "ko",
                                     "--country",      "DE",
                                     "--seed",         "1234",
                                     "--window-scale", "0.5",
                                     "--headless",     "--script",
                                     "s.txt",          "--screenshot",
                                     "o.png",          "--host-log",
                                     "h.log",          "--frame-log",
                                     "f.csv",          "--gdpr-server",
                                     "http://g",       "--cross-feed",
                                     "http://c",       "--more-feed",
                                     "http://m",       "--dev",
                                     "--help",         "--whole-window",
                                     "--window-at",    "380,0"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resDir, "/r");
    EXPECT_EQ(o.lang, "ko");
    EXPECT_EQ(o.country, "DE");
    EXPECT_EQ(o.seed, 1234);
    EXPECT_FLOAT_EQ(o.windowScale, 0.5f);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.screenshotFile, "o.png");
    EXPECT_EQ(o.hostLogFile, "h.log");
    EXPECT_EQ(o.frameLogFile, "f.csv");
    EXPECT_EQ(o.gdprServer, "http://g");
    EXPECT_EQ(o.crossFeedUrl, "http://c");
    EXPECT_EQ(o.moreFeedUrl, "http://m");
    EXPECT_EQ(o.firstScreen, FirstScreen::Dev);
    EXPECT_TRUE(o.showHelp);
    EXPECT_TRUE(o.wholeWindowShots);
    EXPECT_EQ(o.windowX, 380);
    // Zero is a valid position, while the table in the next test shows a negative one refused.
    EXPECT_EQ(o.windowY, 0);
}

// Each row ends in one error that names the option and, where a value was given, repeats it. The
// rows sit just outside the accepted ranges (stage 0 and 1001 around 1 to 1000) or hold text that
// starts as a number, such as "12a" and "7th", which must not be cut down to 12 or 7.
TEST(CommandLine, RejectsWhatItCannotUse)
{
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "12a"}, "--seed needs a whole number, not 12a"},
        {{"--window-scale", "0"}, "--window-scale needs a number from 0.1 to 8, not 0"},
        {{"--window-scale", "big"}, "--window-scale needs a number from 0.1 to 8, not big"},
        {{"--window-at", "380"}, "--window-at needs X,Y in whole pixels, not 380"},
        {{"--window-at", "-5,0"}, "--window-at needs X,Y in whole pixels, not -5,0"},
        {{"--stage", "0"}, "--stage needs a stage from 1 to 1000, not 0"},
        {{"--stage", "1001"}, "--stage needs a stage from 1 to 1000, not 1001"},
        {{"--stage", "7th"}, "--stage needs a stage from 1 to 1000, not 7th"},
        {{"--dev", "--versus"}, "give only one of --dev, --stage, --classic and --versus"},
        {{"--classic", "--stage", "3"}, "give only one of --dev, --stage, --classic and --versus"},
        {{"--versus-server", "http://a:4222"},
         "--versus-server: only nats:// and tls:// servers are accepted: \"http://a:4222\""},
    };
    for (const auto& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}

// The first screen follows from one shortcut, and without any it is StartUp. Both ends of the
// stage range, 1 and 1000, are accepted; the stage stays 0 where --stage isn't given. The --versus
// row adds --headless to show that other options don't count as a second shortcut.
TEST(CommandLine, ShortcutsChooseTheFirstScreen)
{
    const struct {
        std::vector<std::string> args;
        FirstScreen screen;
        int stage;
    } cases[] = {
        {{}, FirstScreen::StartUp, 0},
        {{"--stage", "1000"}, FirstScreen::Stage, 1000},
        {{"--stage", "1"}, FirstScreen::Stage, 1},
        {{"--classic"}, FirstScreen::Classic, 0},
        {{"--versus", "--headless"}, FirstScreen::Versus, 0},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args.size();
        // The stage is printed on failure to help tell which row went wrong.
        EXPECT_EQ(r.options.firstScreen, c.screen) << c.stage;
        EXPECT_EQ(r.options.stage, c.stage);
    }
}

// Real time is off by default and can be asked for with --realtime. The last command line doesn't
// contain that option, so its realtime flag can come only from the versus options.
TEST(CommandLine, VersusServersAreACheckedListAndImplyRealTime)
{
    EXPECT_FALSE(parseCommandLine({}).options.realtime);
    EXPECT_TRUE(parseCommandLine({"--realtime"}).options.realtime);
    const auto r =
        parseCommandLine({"--versus-server", "nats://127.0.0.1:4222,tls://game.example:4443", "--versus-name", "Kim"});
    ASSERT_EQ(r.error, "");
    // The comma-separated text is split into single addresses in the order given, with both
    // accepted schemes in one list.
    EXPECT_EQ(r.options.versusServers, (std::vector<std::string>{"nats://127.0.0.1:4222", "tls://game.example:4443"}));
    EXPECT_EQ(r.options.versusName, "Kim");
    EXPECT_TRUE(r.options.realtime);
}
