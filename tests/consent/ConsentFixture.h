/*
 * Drives the consent code without a phone or a real server. SetUp points file access, the
 * key-value store and the singletons at a fresh temporary directory, the test body then acts
 * through the static helpers, and TearDown undoes the shared state so that the next test starts
 * clean. Engine time passes only when a helper runs the director's main loop, so a test decides
 * how many seconds go by. The fake host feeds a country into the consent manager and records the
 * pages it asks to open.
 */
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include "consent/ConsentServer.h"
#include "consent/GdprManager.h"
#include "consent/IntroSceneFactory.h"
#include "core/GameSettings.h"
#include "core/PlayerInfo.h"
#include "core/RecordingHost.h"
#include "core/bridge/GdprBridge.h"
#include "core/bridge/GdprHostInterface.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/TempDir.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "ui/VelPopup.h"

// The device side of the consent manager: a country and the pages opened. Installed while alive.
class FakeGdprHost : public GdprHostInterface {
public:
    FakeGdprHost() { GdprBridge::setHost(this); }
    ~FakeGdprHost() override { GdprBridge::setHost(nullptr); }
    // A copy's destructor would also call setHost(nullptr) and so uninstall the original while it
    // is still in use.
    FakeGdprHost(const FakeGdprHost&) = delete;
    FakeGdprHost& operator=(const FakeGdprHost&) = delete;

    std::string getCountry() override { return country; }
    // Pages are kept in call order, so a test can compare the whole list and also see that nothing
    // was opened.
    void openUrl(const std::string& url) override { opened.push_back(url); }

    std::string country;
    std::vector<std::string> opened;
};

// A fresh store, profile and writable directory, blank consent art of the real sizes, the
// shipped terms text, and an intro screen named "intro".
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* files = eng::FileUtils::getInstance();
        files->setWritablePath(dir.path());
        // The temporary directory comes first, so the blank art found there is meant to win over
        // the shipped file of the same name, while the terms text still comes from the resources.
        files->setSearchPaths({dir.path(), std::string(TESS_SOURCE_DIR) + "/resources/"});
        // The file name is appended directly, here and in writeArt, so dir.path() has to end in a
        // separator.
        eng::KeyValueStore::setPath(dir.path() + "store.sqlite");
        writeArt();
        GdprManager::purgeGdprManager();
        ConsentServer::clearOverride();
        PlayerInfo::reset();
        VelPopup::resetPopupGravity();
        IntroSceneFactory::setFactory([] {
            eng::RefPtr<eng::Scene> intro = eng::Scene::create();
            intro->setName("intro");
            return intro;
        });
    }
    void TearDown() override
    {
        // The manager goes first, while the HTTP client, the director and the store it may have
        // work in are still there. The device is a member, so it stays installed until after
        // TearDown.
        GdprManager::purgeGdprManager();
        ConsentServer::clearOverride();
        IntroSceneFactory::setFactory(nullptr);
        eng::HttpClient::reset();
        eng::Director::destroyInstance();
        eng::KeyValueStore::reset();
        eng::TextureCache::reset();
        PlayerInfo::reset();
        GameSettings::reset();
        eng::FileUtils::reset();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    // Each frame advances the engine by dt whatever the real time taken: step(60) is one second to
    // the engine.
    static void step(int frames = 1, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
    }
    // Frames that take no engine time, until the client has nothing in flight (5 s at most).
    static void waitForHttp()
    {
        // The deadline uses the real clock because the frames below pass 0 and never reach an
        // engine time-out. Reaching the deadline is not reported here, so callers check the result
        // themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (eng::HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            director()->mainLoop(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Both events carry touch id 0 and the same point, with no frame between them, so this is a
    // tap without movement or duration.
    static void tap(eng::Vec2 p)
    {
        director()->getEventDispatcher()->dispatchTouchBegan(0, p);
        director()->getEventDispatcher()->dispatchTouchEnded(0, p);
    }
    static void pressBack()
    {
        director()->getEventDispatcher()->dispatchKeyPressed(eng::KeyCode::BACK);
        director()->getEventDispatcher()->dispatchKeyReleased(eng::KeyCode::BACK);
    }
    static eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }
    // The defaults matter: with nothing stored, the check reads as still on and the agreement as
    // not given.
    static bool storedCheckOn() { return store().getBool(GdprManager::kKeyCheckOn, true); }
    static bool storedAgree() { return store().getBool(GdprManager::kKeyAgree, false); }
    static bool introIsRunning()
    {
        return director()->getRunningScene() && director()->getRunningScene()->getName() == "intro";
    }

    // Members are destroyed in reverse order, so the directory outlives the two hosts declared
    // after it.
    TempDir dir;
    FakeGdprHost device;
    RecordingHost host;

private:
    void writeArt() const
    {
        const struct {
            const char* name;
            int w, h;
        } art[] = {
            {"res/gdpr/board.webp", 640, 680},          {"res/gdpr/title_gdpr.webp", 440, 64},
            {"res/gdpr/title_notice.webp", 440, 64},    {"res/gdpr/content_gdpr.webp", 560, 250},
            {"res/gdpr/content_notice.webp", 560, 250}, {"res/gdpr/bt_close.webp", 70, 70},
            {"res/gdpr/learnmore.webp", 170, 44},       {"res/gdpr/bt_agree_a.webp", 360, 100},
            {"res/gdpr/bt_agree_b.webp", 250, 96},      {"res/gdpr/bt_disagree.webp", 250, 96},
            {"res/gdpr/bt_yes.webp", 250, 96},          {"res/gdpr/bt_no.webp", 250, 96},
            {"res/gdpr/loading.webp", 96, 96},          {"res/agree/popup.png", 60, 60},
            {"res/agree/notice_check_00.png", 260, 70}, {"res/agree/notice_check_01.png", 70, 60},
        };
        for (const auto& image : art) {
            dir.write(image.name, "");
            // Four bytes a pixel, all 255, give opaque white: the 70 x 70 close button takes 19600
            // bytes. The data comes from writePng even for names ending in .webp, so the extension
            // does not tell the format.
            const std::vector<uint8_t> white(static_cast<size_t>(image.w * image.h * 4), 255);
            ASSERT_TRUE(eng::writePng(white, image.w, image.h, dir.path() + image.name)) << image.name;
        }
    }
};
