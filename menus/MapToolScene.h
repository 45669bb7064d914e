#pragma once
#include <array>
#include <string>
#include "engine/base/Ref.h"
#include "gameplay/data/LevelFile.h"
#include "ui/VelLayer.h"

namespace eng {
class Label;
class Scene;
class TextField;
} // namespace eng
class Cell;

// MapToolScene: the level editor. Paints the starting board of the profile's current level,
// picks its mission and targets, and saves / loads "%04d.dat" in the writable directory in the
// level-file layout. The records below are the board being edited; the Cells only show them.
// Everything unsaved dies with the screen; the tree owns every node.
class MapToolScene : public VelLayer {
public:
    enum Tag {
        TAG_BACK = 2,
        TAG_GAME = 5,
        TAG_CLEAR = 56,
        TAG_LEVEL_DOWN = 57,
        TAG_LEVEL_DOWN_FIVE = 58,
        TAG_LEVEL_UP = 59,
        TAG_LEVEL_UP_FIVE = 60,
        TAG_SAVE = 61,
        TAG_LOAD = 62,
        TAG_FIXED = 63,
        TAG_STONE = 64,
        TAG_TILE = 65, // colour k is TAG_TILE + k
        TAG_ERASER = 74,
        TAG_STONE_LIFE_DOWN = 75,
        TAG_STONE_LIFE_UP = 76,
        TAG_TILE_LIFE_DOWN = 77,
        TAG_TILE_LIFE_UP = 78,
        TAG_MISSION_SCORE = 79, // then stone, tile, colour
    };
    static constexpr int kBrushEraser = 0, kBrushStone = 2000, kBrushFixed = 2100, kBrushTile = 3000;
    static constexpr float kBoardLeft = 32, kBoardBottom = 112, kCellSize = 82;
    static constexpr int kMaxLevel = 1000;

    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<MapToolScene> create();
    bool init() override;

    // "%04d.dat" of the level, in the writable directory.
    static std::string levelPath(int level);
    // The stage the game ships, found through the resource paths.
    static std::string shippedLevelPath(int level);

    // Sets the record and its image as given.
    void setBlock(int x, int y, int value, int life);
    // The painting rule: an occupied square only takes the eraser.
    void setBlock(int x, int y, int brush);
    // False (and says so on screen) when the file cannot be written.
    bool save();
    // False when nothing was loaded: no file, or one too short to be a level (said on screen).
    bool load();
    void refreshMission();

    void callback_btn(Button* button, TAG_BTN tag) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;

    int getBrush() const { return _brush; }
    int getMissionType() const { return _missionType; }
    int getStoneLife() const { return _stoneLife; }
    int getTileLife() const { return _tileLife; }
    tess::rules::LevelRecord getRecord(int x, int y) const { return _records[index(x, y)]; }
    Cell* getCell(int x, int y) const { return _cells[index(x, y)]; }
    eng::Label* getLevelLabel() const { return _levelLabel; }
    eng::Label* getStatusLabel() const { return _statusLabel; }
    eng::TextField* getScoreTargetBox() const { return _scoreTargetBox; }
    // Colour 1..8.
    eng::TextField* getColorTargetBox(int colour) const { return _colorTargetBoxes[static_cast<size_t>(colour - 1)]; }
    Button* getMissionBox(int missionType) const;
    Button* getPaletteButton(int brush) const;
    eng::Node* getSelectionMarker() const { return _selectionMarker; }

    const char* getDescription() const override { return "MapToolScene"; }

private:
    struct PaletteEntry {
        int brush;
        Button* button;
    };

    static size_t index(int x, int y) { return static_cast<size_t>(x * 8 + y); }
    void addLevelStepper();
    void addFileButtons();
    void addMissionBoxes();
    void addLifeCounters();
    void addPalette();
    Button* addPaletteButton(const std::string& image, eng::Vec2 position, int tag, int brush);
    eng::Label* addLifeLabel(Button* brush);
    void addTargetBoxes();
    eng::TextField* addTargetBox(eng::Size size, eng::Vec2 position, size_t maxLength);
    void addBoard();
    void addStatusLabel();

    void paintAt(eng::Vec2 location);
    void selectBrush(int brush);
    void stepLevel(int delta);
    static void changeLife(int& life, int delta, eng::Label* shown);
    void showStatus(const std::string& text, bool failure);
    void applyLevel(const tess::rules::LevelFile& level);
    tess::rules::LevelFile collectLevel() const;

    int _level = 1;
    int _brush = kBrushEraser;
    int _missionType = 1;
    int _stoneLife = 0;
    int _tileLife = 0;
    std::array<tess::rules::LevelRecord, 64> _records{};
    std::array<Cell*, 64> _cells{};
    std::array<Button*, 4> _missionBoxes{};
    std::array<eng::TextField*, 8> _colorTargetBoxes{};
    std::array<PaletteEntry, 12> _palette{};
    size_t _paletteCount = 0;
    eng::TextField* _scoreTargetBox = nullptr;
    eng::Label* _levelLabel = nullptr;
    eng::Label* _statusLabel = nullptr;
    eng::Label* _stoneLifeLabel = nullptr;
    eng::Label* _tileLifeLabel = nullptr;
    eng::Node* _selectionMarker = nullptr;
};
