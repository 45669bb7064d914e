/*
 * Gives promotion tests an isolated environment: a temporary data directory, a loopback server and
 * hosts that record what is asked of them. SetUp points the file and key-value layers at the
 * directory before registering the promotion managers; a test then triggers work and calls settle,
 * which polls until requests and background jobs are finished. TearDown resets the shared
 * singletons so no state leaks into the next test. A derived fixture that overrides TearDown must
 * call this one as well.
 */
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include "core/RecordingHost.h"
#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "core/bridge/CrossBridge.h"
#include "core/bridge/CrossHostInterface.h"
#include "core/bridge/PromoEntryPoints.h"
#include "core/util/SystemTime.h"
#include "engine/director/Director.h"
#include "engine/io/BackgroundJobs.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/TempDir.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "menus/CrossManager.h"
#include "menus/MoreManager.h"
#include "menus/PromoImageCache.h"
#include "menus/PromoManagersReceiver.h"
#include "menus/PromoServer.h"
#include "ui/VelPopup.h"

// Keeps every cross-promotion host call as one line; answers the locale from its fields.
class RecordingCrossHost : public CrossHostInterface {
public:
    // The bridge is given a pointer to this object, hence the deleted copying, and the destructor
    // withdraws it. A second instance would replace the first, and destroying either would leave
    // no host.
    RecordingCrossHost() { CrossBridge::setHost(this); }
    ~RecordingCrossHost() override { CrossBridge::setHost(nullptr); }
    RecordingCrossHost(const RecordingCrossHost&) = delete;
    RecordingCrossHost& operator=(const RecordingCrossHost&) = delete;

    void goMarketApp(int kind, const std::string& package) override
    {
        // Arguments are joined by spaces so tests can compare whole lines: kind 1 and package a.b
        // give "market 1 a.b".
        calls.push_back("market " + std::to_string(kind) + " " + package);
    }
    void makeToast(const std::string& text) override { calls.push_back("toast " + text); }
    std::string getCountry() override { return country; }
    std::string getLanguage() override { return language; }
    void sendAnalytics(const std::string& event, const std::string& json) override
    {
        // Only the event name goes into the list; the JSON is kept apart and each event overwrites
        // the previous one.
        calls.push_back("analytics " + event);
        lastJson = json;
    }
    void setSubscribeTopic(const std::string& topic) override { calls.push_back("subscribe " + topic); }
    void setUnsubscribeTopic(const std::string& topic) override { calls.push_back("unsubscribe " + topic); }

    // Read at the time of each query, so a test can change the locale midway.
    std::string country = "us", language = "en";
    std::vector<std::string> calls;
    std::string lastJson;
};

// A fresh writable directory and store, a loopback server, and hosts that record; every
// singleton the promotion code touches is dropped afterwards.
class PromoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        eng::KeyValueStore::setPath(dir.path() + "store.sqlite");
        // The observer captures this, so SoundManager has to be reset while the fixture still
        // exists, which TearDown does.
        SoundManager::getInstance()->setEffectObserver([this](SoundType s) { sounds.push_back(s); });
        registerPromoManagers();
    }
    void TearDown() override
    {
        // The receiver is detached first, so entry points have no route to the managers reset
        // after it. Members such as the server and hosts are still alive throughout, since they
        // are destroyed only after TearDown.
        PromoEntryPoints::setReceiver(nullptr);
        MoreManager::reset();
        CrossManager::reset();
        eng::HttpClient::reset();
        eng::BackgroundJobs::reset();
        PromoImageCache::reset();
        eng::Director::destroyInstance();
        eng::TextureCache::reset();
        eng::KeyValueStore::reset();
        eng::FileUtils::reset();
        SoundManager::reset();
        SafeareaManager::reset();
        VelPopup::resetPopupGravity();
    }

    // Polls the client and the background jobs as the frame loop would until nothing is pending
    // (or a generous limit).
    static bool settle(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        eng::HttpClient* client = eng::HttpClient::getInstance();
        eng::BackgroundJobs* jobs = eng::BackgroundJobs::getInstance();
        // Both counts matter, because a finished request can leave its image to be checked by a
        // background job. Watching the client alone would stop too early.
        const auto busy = [&] { return client->pendingCount() > 0 || jobs->pendingCount() > 0; };
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (busy() && std::chrono::steady_clock::now() < deadline) {
            client->poll();
            jobs->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // False means the limit ran out with work still pending, so callers should assert the
        // result.
        return !busy();
    }

    // Simulates the next start of the program on the same data directory.
    void restart()
    {
        // Only CrossManager is reset. The directory keeps its files, and the image cache,
        // MoreManager and HTTP client are not touched here.
        CrossManager::reset();
        eng::KeyValueStore::setPath(dir.path() + "store.sqlite");
    }

    static eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

    // Declared first and therefore destroyed last, after the server and hosts. File names are
    // appended directly to its path, which must end in a separator.
    TempDir dir;
    PromoServer server;
    RecordingHost host;
    RecordingCrossHost crossHost;
    std::vector<SoundType> sounds;
};
