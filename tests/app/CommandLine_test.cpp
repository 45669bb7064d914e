#include "app/CommandLine.h"
#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryOption)
{
    const auto r = parseCommandLine({"--data-dir", "/tmp/d", "--res-dir", "/r", "--lang", "ko", "--country", "DE",
                                     "--seed", "1234", "--window-scale", "0.5", "--headless", "--script", "s.txt",
                                     "--screenshot", "o.png", "--host-log", "h.log", "--frame-log", "f.csv", "--dev"});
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
    EXPECT_TRUE(o.devScreen);
}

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
    };
    for (const auto& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}
