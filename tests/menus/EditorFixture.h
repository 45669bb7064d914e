/*
 * Opens the developer screens for tests: it adds generated art to the search path, registers the
 * developer scene's route, and offers helpers that run a scene, find its layer and read saved
 * level files back.
 */
#pragma once
#include <string>
#include "engine/events/TextInput.h"
#include "menus/DevScene.h"
#include "menus/MapToolScene.h"
#include "menus/MenuFixture.h"
#include "menus/MenuRoutes.h"

// The menu fixture plus the editor's palette and board art, and helpers to run the developer
// screens and find the layer of the running one.
class EditorFixture : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(editorArtDir().path());
        MenuRoutes::setDevScene(&DevScene::createScene);
    }
    void TearDown() override
    {
        eng::TextInput::destroyInstance();
        MenuFixture::TearDown();
    }

    static const TempDir& editorArtDir()
    {
        static TempDir art;
        // The comma expression lets a static initialiser do the writing, so the art is made once
        // per process however many tests ask for it.
        static const bool written = (writeEditorArt(art), true);
        (void)written;
        return art;
    }
    static void writeEditorArt(const TempDir& art)
    {
        for (const char* name : {"01", "02", "03", "04", "05", "06", "07", "08", "20", "21", "30", "31"})
            writeImage(art, std::string("res/block/") + name + ".webp", 82, 82);
        writeImage(art, "res/block/99.png", 82, 82);
        writeImage(art, "res/board/board.webp", 656, 656);
    }

    template <class Layer>
    static Layer* runningLayer()
    {
        for (const auto& child : director()->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child.get())) return layer;
        return nullptr;
    }
    template <class Layer>
    static Layer* run(eng::RefPtr<eng::Scene> scene)
    {
        // ASSERT_TRUE cannot be used in a function that returns a value, hence the expectation
        // plus the early return.
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        director()->replaceScene(scene);
        step();
        return runningLayer<Layer>();
    }
    MapToolScene* openEditor(int level)
    {
        // Set before the scene is created, so that the editor can start from this level.
        PlayerInfo::getInstance()->setLevel(level);
        return run<MapToolScene>(MapToolScene::createScene());
    }
    static std::string levelFile(int level)
    {
        return eng::FileUtils::getInstance()->getDataFromFile(MapToolScene::levelPath(level));
    }
    static int32_t intAt(const std::string& bytes, size_t offset)
    {
        uint32_t v = 0;
        // Builds a little-endian number from its highest byte down: 2C 01 00 00 gives 0x012C,
        // which is 300. Without the cast to uint8_t a byte above 0x7F could be sign-extended over
        // the others. Reading past the end makes at throw.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes.at(offset + static_cast<size_t>(i)));
        return static_cast<int32_t>(v);
    }
};
