/*
 * Checks the developer screen: the path it displays, and that its buttons replace the running
 * scene by the next frame while the back key leaves it in place.
 */
#include "menus/DevScene.h"
#include <gtest/gtest.h>
#include "engine/nodes/Label.h"
#include "menus/EditorFixture.h"

namespace {

class DevSceneTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        dev = run<DevScene>(DevScene::createScene());
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use dev
        // unchecked.
        ASSERT_NE(dev, nullptr);
    }
    DevScene* dev = nullptr;
};

TEST_F(DevSceneTest, ShowsTheWritableDirectory)
{
    EXPECT_EQ(dev->getPathLabel()->getString(), dir.path() + "data/");
    EXPECT_EQ(dev->getPathLabel()->getTextColor(), eng::Color4B(0, 0, 0, 255));
}

TEST_F(DevSceneTest, ButtonsOpenTheirScreensAtOnceAndBackDoesNothing)
{
    pressBack();
    step();
    EXPECT_EQ(runningLayer<DevScene>(), dev);

    PlayerInfo::getInstance()->setLevel(12);
    tap(dev, DevScene::TAG_MAP_TOOL);
    step();
    auto* editor = runningLayer<MapToolScene>();
    ASSERT_NE(editor, nullptr) << "no transition: the editor runs on the next frame";
    EXPECT_EQ(editor->getLevelLabel()->getString(), "0012");

    // The editor has replaced the first developer screen, so the old pointer must not be used
    // again.
    dev = run<DevScene>(DevScene::createScene());
    tap(dev, DevScene::TAG_PLAY);
    step();
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
    EXPECT_EQ(countSound(SOUND_BUTTON), 2);
}

} // namespace
