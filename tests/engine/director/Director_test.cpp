/*
 * Steps the director frame by frame and checks when scenes change, in what order they are told,
 * and what is released afterwards. Logging scenes append each notification with the frame count to
 * a vector owned by the fixture, so a test can compare the whole history at once. A requested
 * scene change waits for the next main loop pass, and a transition spreads it over many. The image
 * and backend tests also watch state shared outside the director: the texture cache and the
 * current render backend.
 */
#include "engine/director/Director.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TestImages.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
// A scene that logs its lifecycle notifications with the frame they came on.
class LoggingScene : public Scene {
public:
    // The scene only borrows `log`, which must outlive it.
    static RefPtr<LoggingScene> make(std::string name, std::vector<std::string>* log)
    {
        RefPtr<LoggingScene> s(new LoggingScene());
        s->init();
        s->_label = std::move(name);
        s->_log = log;
        return s;
    }
    void onEnter() override
    {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override
    {
        Scene::onExitTransitionDidStart();
        note("leaving");
    }
    void onExit() override
    {
        Scene::onExit();
        note("exit");
    }

private:
    void note(const char* what)
    {
        // Gives entries such as "a:enter@0". The frame count is read when the notification
        // arrives, not when the test looks at it.
        _log->push_back(_label + ":" + what + "@" + std::to_string(Director::getInstance()->getTotalFrames()));
    }
    std::string _label;
    std::vector<std::string>* _log = nullptr;
};
} // namespace

class DirectorTest : public ::testing::Test {
protected:
    // The director goes while `log` still exists, because its scenes hold a pointer to it.
    void TearDown() override { Director::destroyInstance(); }
    static void step(int frames)
    {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    }
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceWithoutTransitionSwitchesAtTheNextFrame)
{
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::make("a", &log));
    auto b = LoggingScene::make("b", &log);
    d->replaceScene(b);
    // replaceScene() only records the request. Switching at once would pull the running scene away
    // from under the code that called it.
    EXPECT_NE(d->getRunningScene(), b.get());
    step(1);
    EXPECT_EQ(d->getRunningScene(), b.get());
    // The switch happens before the frame is counted, so everything is stamped 0. Without a
    // transition the old scene has fully left before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter@0", "a:entered@0", "a:leaving@0", "a:exit@0", "b:enter@0",
                                             "b:entered@0"}));
}

TEST_F(DirectorTest, FadeTellsBothScenesAtTheRightMoments)
{
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::make("a", &log));
    auto b = LoggingScene::make("b", &log);
    // Drops the entries from starting "a", so that only the transition is compared.
    log.clear();
    d->replaceScene(TransitionFade::create(0.4f, b));
    step(30);
    // The old screen stops taking input at once; the new one only when the fade has run its 0.4 s
    // (24 frames), switched in at the start of the frame after.
    EXPECT_EQ(log, (std::vector<std::string>{"a:leaving@0", "b:enter@0", "a:exit@24", "b:entered@24"}));
    EXPECT_EQ(d->getRunningScene(), b.get());
}

TEST_F(DirectorTest, SlideInMovesTheNewSceneFromTheLeft)
{
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::make("a", &log));
    auto b = LoggingScene::make("b", &log);
    auto slide = TransitionSlideInL::create(0.4f, b);
    d->replaceScene(slide);
    step(12); // half of the 24 frames
    d->buildDrawList();
    // With half of the time gone the scene is still 360 to the left of its place, which it reaches
    // at 0 once the remaining frames have run.
    EXPECT_NEAR(b->getPositionX(), -360, 1.0);
    step(20);
    EXPECT_EQ(d->getRunningScene(), b.get());
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTime)
{
    Director* d = Director::getInstance();
    auto s = Scene::create();
    d->runWithScene(s);
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, "t");
    d->stopAnimation();
    step(5);
    EXPECT_EQ(ticks, 0);
    d->startAnimation();
    step(5);
    // Exactly five: the frames that passed while stopped are not made up for after the restart.
    EXPECT_EQ(ticks, 5);
}

class DirectorImagesTest : public ImageDirTest {
protected:
    // The order matters: the director goes first, while the backend it may draw with is still set.
    // The context then lets go of `backend`, which is a member of this fixture and dies with it.
    void TearDown() override
    {
        Director::destroyInstance();
        RenderContext::setBackend(nullptr);
        ImageDirTest::TearDown();
    }
    NullBackend backend;
};

// The old scene's big images leave the cache once the new scene has taken over, not before.
TEST_F(DirectorImagesTest, ImagesOnlyTheOldSceneShowedGoAfterTheTransition)
{
    RenderContext::setBackend(&backend);
    ASSERT_TRUE(writeBlankPng(dir.path() + "old.png", 300, 10));
    ASSERT_TRUE(writeBlankPng(dir.path() + "new.png", 300, 10));
    Director* d = Director::getInstance();
    RefPtr<Scene> a = Scene::create();
    a->addChild(Sprite::create("old.png"));
    d->runWithScene(a);
    // Gives up the test's own reference. Holding it would keep the scene, its sprite and so the
    // old texture in use after the transition.
    a = nullptr;
    RefPtr<Scene> b = Scene::create();
    b->addChild(Sprite::create("new.png"));
    d->replaceScene(TransitionFade::create(0.4f, b));
    TextureCache* cache = TextureCache::getInstance();
    for (int i = 0; i < 12; ++i) d->mainLoop(1.0f / 60);
    // Twelve frames are 0.2 s, half of the fade. The next twenty take it past its 0.4 s.
    EXPECT_NE(cache->getTextureForKey("old.png"), nullptr) << "the fading scene still shows it";
    for (int i = 0; i < 20; ++i) d->mainLoop(1.0f / 60);
    EXPECT_EQ(d->getRunningScene(), b.get());
    EXPECT_EQ(cache->getTextureForKey("old.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("new.png"), nullptr);
}

// The backend a director drew with is freed after it; textures made later must not reach it.
TEST(DirectorBackend, EndingTheDirectorForgetsItsBackend)
{
    NullBackend mine, other;
    Director::getInstance()->setRenderBackend(&mine);
    // Handing a backend to the director also makes it the current one for the render context.
    ASSERT_EQ(RenderContext::getBackend(), &mine);
    Director::destroyInstance();
    EXPECT_EQ(RenderContext::getBackend(), nullptr);

    // One set by someone else after the director's stays theirs.
    Director::getInstance()->setRenderBackend(&mine);
    RenderContext::setBackend(&other);
    Director::destroyInstance();
    // On its way out the director clears the context only if its own backend is still the current
    // one.
    EXPECT_EQ(RenderContext::getBackend(), &other);
    // `other` is a local variable, so the context must not keep pointing to it after the test.
    RenderContext::setBackend(nullptr);
}
