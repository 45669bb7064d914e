#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "AppRunner.h"
#include "tools/soak/SoakSession.h"

// A driver on a pipe: each line is answered as it runs, a bad line is refused without ending the
// program, and the frame log times every frame, telling the loading ones apart.
TEST(PipedSession, AnswersEachLineAndLogsEveryFrame)
{
    AppRunner app;
    {
        SoakSession session(TESS_APP_PATH,
                            {"--headless", "--data-dir", "data", "--lang", "en", "--country", "US", "--seed",
                             std::to_string(AppRunner::kDay1), "--frame-log", "frames.csv"},
                            app.path(""));
        ASSERT_TRUE(session.wait(4)) << session.lastError();
        const auto stage = session.dump();
        ASSERT_TRUE(stage);
        EXPECT_TRUE(stage->has("GameScene")) << "the first launch opens stage 1";
        ASSERT_TRUE(session.drag(140, 130, 113, 358, 0.4f)) << session.lastError();
        ASSERT_TRUE(session.wait(1.5f));
        const auto after = session.dump();
        ASSERT_TRUE(after);
        EXPECT_FALSE(after->tray()[0]) << "the guided piece was used";

        EXPECT_FALSE(session.send("wait soon"));
        EXPECT_NE(session.lastError().find("error: line 1"), std::string::npos) << session.lastError();
        EXPECT_EQ(session.finish(), 0) << "the end of the input ends the run";
    }

    std::ifstream log(app.path("frames.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_EQ(line, "frame,ms,loading");
    int frames = 0, loading = 0;
    while (std::getline(log, line)) {
        ++frames;
        const size_t comma = line.rfind(',');
        ASSERT_NE(comma, std::string::npos) << line;
        EXPECT_GE(std::stod(line.substr(line.find(',') + 1)), 0.0) << line;
        loading += line.substr(comma + 1) == "1";
        if (frames == 1) {
            EXPECT_EQ(line.substr(comma + 1), "1") << "the first frame reads the intro's images";
        }
    }
    // 4 s, the drag (24 + 2 frames) and 1.5 s at 60 frames a second, plus the first frame.
    EXPECT_EQ(frames, 1 + 240 + 26 + 90);
    EXPECT_GT(loading, 1) << "the stage screen loaded too";
    EXPECT_LT(loading, frames / 4) << "most frames only draw";
}
