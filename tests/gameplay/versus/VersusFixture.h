/*
 * Puts a versus game on screen with a recording host behind the bridge, and gives tests short ways
 * to run frames, prepare the board, drop shapes and read what was sent. SetUp() picks the game
 * mode and registers the versus parts before open() builds the scene that uses them. Helpers that
 * touch the board, the popups or the match go through game, so open() must have succeeded first.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>
#include "core/RecordingHost.h"
#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "gameplay/rules/ShapeTable.h"
#include "gameplay/scene/GameSceneFixture.h"
#include "gameplay/versus/VersusMode.h"
#include "gameplay/versus/VersusParts.h"
#include "popups/MultiStartPopup.h"

// A versus game screen over a recording host: open() shows it with its start popup just opened,
// startMatch() also runs the countdown, so the clock ticks from the next frame on.
class VersusFixture : public GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        StringUtil::getInstance()->loadFromText("[VERSUS_ME]\nICH\n[VERSUS_LIFE]\nLEBEN\n");
        // Tests count requests and sounds, so whatever the base setup caused is dropped here.
        host.requests.clear();
        clearSounds();
        GameManager::getInstance()->setGameMode(GameScene::kModeMulti);
        registerVersusParts(&MultiStartPopup::createFor);
    }

    // The text table, the popup hook and the bridge instance outlive the fixture object, so they
    // are put back for the next test.
    void TearDown() override
    {
        GameSceneFixture::TearDown();
        StringUtil::reset();
        VersusMode::setStartPopupHook(nullptr);
        HostBridge::removeInstance();
    }

    GameScene* open()
    {
        sceneRoot = GameScene::createScene();
        if (!sceneRoot) return nullptr;
        director()->runWithScene(sceneRoot);
        // Relies on the game being the scene's first child; game is null if that child is of
        // another type.
        game = dynamic_cast<GameScene*>(sceneRoot->getChildren().front().get());
        return game;
    }

    GameScene* startMatch()
    {
        if (!open()) return nullptr;
        // The extra 0.05 s is three frames, so the countdown is surely over.
        play(MultiStartPopup::kReadyDelay + MultiStartPopup::kGoTime + 0.05f);
        return game;
    }

    static void frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) director()->mainLoop(dt);
    }
    // Whole frames for `seconds` (a float sum of frame times would drift).
    static void play(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    VersusMode* versus() const { return VersusMode::find(*game); }
    MultiStartPopup* startPopup() const
    {
        for (const auto& child : game->getPopupContainer()->getChildren())
            if (auto* popup = dynamic_cast<MultiStartPopup*>(child.get())) return popup;
        return nullptr;
    }

    size_t sent(int code) const { return host.withCode(code).size(); }
    std::vector<std::vector<std::uint8_t>> attacksSent() const
    {
        std::vector<std::vector<std::uint8_t>> out;
        for (const HostRequest& r : host.withCode(MSG_MULTI_DATA)) out.push_back(r.bytes);
        return out;
    }

    void fill(int x, int y) const
    {
        game->board().at(x, y).setBlock(100);
        // Cells are numbered x * 8 + y, so (2, 3) is cell 19. Changing the board doesn't redraw
        // the cell by itself.
        game->refreshCell(x * 8 + y);
    }

    // Puts shape `id` into tray slot 0 and drops it at its first fitting anchor.
    void dropShape(std::int32_t id) const
    {
        Block* piece = game->getCandidate(0);
        // Replaces whatever piece the tray held, so the drop doesn't depend on the random tray.
        piece->createBlock(id);
        const auto anchor = game->board().findFirstFit(piece->piece());
        ASSERT_TRUE(anchor.has_value());
        game->setDropBlock(piece, eng::Vec2(anchor->x, anchor->y));
    }

    static std::int32_t nineCellShape()
    {
        for (const std::int32_t id : tess::rules::ShapeTable::kAllIds)
            if (tess::rules::ShapeTable::get(id).count == 9) return id;
        // 0 means that no shape has nine cells.
        return 0;
    }

    RecordingHost host;
};
