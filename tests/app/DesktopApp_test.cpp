#include "app/DesktopApp.h"
#include <gtest/gtest.h>
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/nodes/Scene.h"

// A headless run has no one to hear it: it opens no audio device, so the end of the run does not
// wait for a mixing thread.
TEST(DesktopApp, HeadlessRunOpensNoAudioDevice)
{
    TempDir data;
    Options options;
    options.headless = true;
    options.resDir = TESS_BUILD_DIR;
    options.dataDir = data.path();
    options.lang = "en";
    options.country = "US";
    bool silent = false;
    {
        DesktopApp app(options);
        const int status = app.run([&silent] {
            silent = eng::AudioEngine::getInstance()->isSilent();
            return eng::Scene::create();
        });
        EXPECT_EQ(status, 0);
    }
    EXPECT_TRUE(silent);
    eng::FileUtils::reset();
}

// A data folder that cannot hold saves is said once on the error stream; the game still starts.
TEST(DesktopApp, AnUnusableDataFolderIsSaidOnce)
{
    TempDir data;
    const std::string file = data.write("taken", "a file, not a folder");
    for (const std::string& dir : {file, file + "/below"}) {
        SCOPED_TRACE(dir);
        Options options;
        options.headless = true;
        options.resDir = TESS_BUILD_DIR;
        options.dataDir = dir;
        testing::internal::CaptureStderr();
        {
            DesktopApp app(options);
            EXPECT_EQ(app.run([] { return eng::Scene::create(); }), 0);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("is not a folder: progress will not be saved"), std::string::npos) << said;
        EXPECT_EQ(said.find("progress will not be saved"), said.rfind("progress will not be saved")) << said;
        eng::FileUtils::reset();
    }
    TempDir usable;
    Options options;
    options.headless = true;
    options.resDir = TESS_BUILD_DIR;
    options.dataDir = usable.path();
    testing::internal::CaptureStderr();
    {
        DesktopApp app(options);
        EXPECT_EQ(app.run([] { return eng::Scene::create(); }), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("progress"), std::string::npos);
    eng::FileUtils::reset();
}
