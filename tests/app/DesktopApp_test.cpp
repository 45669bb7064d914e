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
