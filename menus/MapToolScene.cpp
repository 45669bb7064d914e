/*
 * Edits one level as a grid of painted squares plus a mission type and targets. _records is the
 * board's data and _cells its picture; the four-argument setBlock() writes both, and painting,
 * loading and CLEAR all go through it. Targets live in their text fields and are read when
 * collectLevel() gathers a level for SAVE or GAME. The level number is kept in PlayerInfo, so it
 * outlives the scene, and LOAD works by building a new one. init() needs palette, fields and board
 * in place before it picks a brush and loads.
 */
#include "menus/MapToolScene.h"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextField.h"
#include "gameplay/Cell.h"
#include "gameplay/GameScene.h"
#include "menus/DevControls.h"
#include "menus/MenuRoutes.h"

namespace rules = tess::rules;

namespace {

constexpr float kTopRowY = 1230, kStepperFont = 40, kBoxFont = 40, kLifeFont = 30, kFieldFont = 30;
constexpr float kStatusFont = 24, kPaletteScale = 0.8f;
constexpr eng::Size kSmallBox(160, 50), kMissionBox(150, 50), kBottomBox(250, 80);
constexpr eng::Size kScoreField(200, 50), kColorField(50, 50), kMarker(75, 75);
constexpr int kMarkerZ = 5, kBoardZ = 1, kCellZ = 2, kFieldBackZ = -1;
constexpr eng::Color3B kFieldBack{45, 45, 45}, kFailure{255, 90, 90}, kNotice{140, 230, 140};
// These three tables and the tags from TAG_MISSION_SCORE up share one order; a change of order
// must be made in all of them.
constexpr int kMissionTypes[4] = {1, 2, 4, 8};
constexpr const char* kMissionNames[4] = {"Score", "Stone", "Tile", "Color"};
constexpr float kMissionY[4] = {1160, 1090, 1020, 960};

std::string fourDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d", value);
    return text;
}

std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string levelName(int level) { return fourDigits(level) + ".dat"; }

// The field's digits as a number; 0 when empty or too large.
int32_t readTarget(const eng::TextField* field)
{
    const std::string& text = field->getString();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: 12a stops at the a and gives 0 rather than 12.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void showTarget(eng::TextField* field, int32_t target)
{
    // A target of 0 leaves the text alone, so it does not clear an older number; init() loads into
    // fields that are still new.
    if (target > 0) field->setString(std::to_string(target));
}

void openScene(eng::RefPtr<eng::Scene> scene)
{
    if (scene) eng::Director::getInstance()->replaceScene(scene);
}

// Column or row under a touch, truncated toward zero: a touch less than a square before the
// board still lands on the first one. -1 when off the board.
int squareAt(float position, float origin)
{
    const float square = (position - origin) / MapToolScene::kCellSize;
    // -0.4 casts to 0 and 7.9 to 7, while exactly -1 or 8 is off the board.
    return square > -1 && square < 8 ? static_cast<int>(square) : -1;
}

int currentLevel() { return PlayerInfo::getInstance()->getLevel(); }

} // namespace

eng::RefPtr<eng::Scene> MapToolScene::createScene()
{
    eng::RefPtr<MapToolScene> layer = create();
    if (!layer) return nullptr;
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

eng::RefPtr<MapToolScene> MapToolScene::create() { return eng::makeInitialized<MapToolScene>(); }

std::string MapToolScene::levelPath(int level)
{
    return eng::FileUtils::getInstance()->getWritablePath() + levelName(level);
}

std::string MapToolScene::shippedLevelPath(int level) { return "res/map/" + levelName(level); }

bool MapToolScene::init()
{
    if (!VelLayer::init()) return false;
    // Classic mode leaves level 0, which names no stage file.
    PlayerInfo::getInstance()->setLevel(std::clamp(currentLevel(), 1, kMaxLevel));
    // A board with nothing loaded still has records to save: empty, with life 1.
    _records.fill(rules::LevelRecord{rules::kEmpty, 1});

    eng::RefPtr<eng::ColorRect> background = eng::ColorRect::create(eng::Color4B(eng::Color3B::BLACK), 720, 1280);
    background->setPosition(360, 640);
    addChild(background);
    addLevelStepper();
    addFileButtons();
    addMissionBoxes();
    addLifeCounters();
    addPalette();
    addTargetBoxes();
    addBoard();
    addStatusLabel();
    selectBrush(kBrushEraser);
    // The result is ignored: with no usable file the editor opens on the empty board.
    load();
    // Comes after load(), which may have changed _missionType.
    refreshMission();
    return true;
}

void MapToolScene::addLevelStepper()
{
    DevControls::addLabelButton(*this, "|<", kStepperFont, {40, kTopRowY}, TAG_LEVEL_DOWN_FIVE);
    DevControls::addLabelButton(*this, "<", kStepperFont, {80, kTopRowY}, TAG_LEVEL_DOWN);
    DevControls::addLabelButton(*this, ">", kStepperFont, {220, kTopRowY}, TAG_LEVEL_UP);
    DevControls::addLabelButton(*this, ">|", kStepperFont, {260, kTopRowY}, TAG_LEVEL_UP_FIVE);
    eng::RefPtr<eng::Label> label =
        eng::Label::createWithSystemFont(fourDigits(currentLevel()), DevControls::kFont, kStepperFont);
    label->setPosition(150, kTopRowY);
    addChild(label, DevControls::kButtonZ);
    _levelLabel = label;
}

void MapToolScene::addFileButtons()
{
    DevControls::addBoxButton(*this, "SAVE", kSmallBox, kBoxFont, {390, kTopRowY}, TAG_SAVE);
    DevControls::addBoxButton(*this, "LOAD", kSmallBox, kBoxFont, {600, kTopRowY}, TAG_LOAD);
    DevControls::addBoxButton(*this, "GAME", kSmallBox, kBoxFont, {600, 1170}, TAG_GAME);
    DevControls::addBoxButton(*this, "BACK", kBottomBox, kBoxFont, {180, 60}, TAG_BACK);
    DevControls::addBoxButton(*this, "CLEAR", kBottomBox, kBoxFont, {540, 60}, TAG_CLEAR);
}

void MapToolScene::addMissionBoxes()
{
    for (size_t i = 0; i < _missionBoxes.size(); ++i) {
        // The tag is the first mission tag plus the table index; callback_btn() subtracts it
        // again.
        _missionBoxes[i] = DevControls::addBoxButton(*this, kMissionNames[i], kMissionBox, kBoxFont, {20, kMissionY[i]},
                                                     TAG_MISSION_SCORE + static_cast<int>(i), {0, 0.5f});
    }
}

void MapToolScene::addLifeCounters()
{
    DevControls::addLabelButton(*this, "<", kStepperFont, {200, 1090}, TAG_STONE_LIFE_DOWN);
    DevControls::addLabelButton(*this, ">", kStepperFont, {360, 1090}, TAG_STONE_LIFE_UP);
    DevControls::addLabelButton(*this, "<", kStepperFont, {200, 1020}, TAG_TILE_LIFE_DOWN);
    DevControls::addLabelButton(*this, ">", kStepperFont, {360, 1020}, TAG_TILE_LIFE_UP);
}

void MapToolScene::addPalette()
{
    _stoneLifeLabel = addLifeLabel(addPaletteButton("res/block/20.webp", {280, 1090}, TAG_STONE, kBrushStone));
    addPaletteButton("res/block/99.png", {640, 1090}, TAG_ERASER, kBrushEraser);
    _tileLifeLabel = addLifeLabel(addPaletteButton("res/block/30.webp", {280, 1020}, TAG_TILE, kBrushTile));
    addPaletteButton("res/block/21.webp", {640, 1020}, TAG_FIXED, kBrushFixed);
    for (int k = 1; k <= 8; ++k) {
        // Two rows of four: k 1 to 4 give x 80, 230, 380 and 530, and k 5 to 8 the same again one
        // row down.
        const eng::Vec2 position = k <= 4 ? eng::Vec2(150.0f * k - 70, 895) : eng::Vec2(150.0f * k - 670, 810);
        // Brush 100 * k is also the value written to the record, so brush and block need no table
        // between them.
        addPaletteButton(Cell::imageFor(100 * k), position, TAG_TILE + k, 100 * k);
    }
    // Drawn at z 5, under the buttons at 10, so it does not hide the chosen brush.
    eng::RefPtr<eng::ColorRect> marker = eng::ColorRect::create(eng::Color4B(DevControls::kOrange), kMarker);
    addChild(marker, kMarkerZ);
    _selectionMarker = marker;
}

Button* MapToolScene::addPaletteButton(const std::string& image, eng::Vec2 position, int tag, int brush)
{
    Button* button = DevControls::addImageButton(*this, image, kPaletteScale, position, tag);
    // Twelve entries are made in all, four special brushes and eight numbered ones; another needs
    // room in _palette.
    _palette[_paletteCount++] = PaletteEntry{brush, button};
    return button;
}

eng::Label* MapToolScene::addLifeLabel(Button* brush)
{
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont("00", DevControls::kFont, kLifeFont);
    brush->addChild(label, 1);
    return label;
}

void MapToolScene::addTargetBoxes()
{
    // Nine digits is the longest target that fits int32_t whatever the digits are.
    _scoreTargetBox = addTargetBox(kScoreField, {200, 1160}, 9);
    for (int k = 1; k <= 8; ++k) {
        // 50 to the right of the matching brush: 130 where the brush is at 80.
        const eng::Vec2 position = k <= 4 ? eng::Vec2(150.0f * k - 20, 895) : eng::Vec2(150.0f * k - 620, 810);
        _colorTargetBoxes[static_cast<size_t>(k - 1)] = addTargetBox(kColorField, position, 3);
    }
}

// Left-anchored like the mission boxes, so each field starts right of its brush.
eng::TextField* MapToolScene::addTargetBox(eng::Size size, eng::Vec2 position, size_t maxLength)
{
    eng::RefPtr<eng::TextField> field = eng::TextField::create("0", DevControls::kFont, kFieldFont, size);
    field->setMaxLength(maxLength);
    field->setAnchorPoint({0, 0.5f});
    field->setPosition(position);
    eng::RefPtr<eng::ColorRect> back = eng::ColorRect::create(eng::Color4B(kFieldBack), size);
    // Field coordinates start at its lower left corner, so half the size centres the backing; the
    // negative z puts it behind the text.
    back->setPosition(size.width / 2, size.height / 2);
    field->addChild(back, kFieldBackZ);
    addChild(field, DevControls::kButtonZ);
    return field;
}

void MapToolScene::addBoard()
{
    eng::RefPtr<eng::Sprite> board = eng::Sprite::create("res/board/board.webp");
    board->setPosition(360, 440);
    addChild(board, kBoardZ);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            eng::RefPtr<Cell> cell = Cell::create();
            // The position is the square's centre, hence the half cell; squareAt() works from the
            // same left and bottom edges and must stay in step.
            cell->setPosition(kBoardLeft + kCellSize / 2 + kCellSize * x, kBoardBottom + kCellSize / 2 + kCellSize * y);
            addChild(cell, kCellZ);
            _cells[index(x, y)] = cell;
        }
    }
}

void MapToolScene::addStatusLabel()
{
    eng::RefPtr<eng::Label> label =
        eng::Label::createWithSystemFont("", DevControls::kFont, kStatusFont, eng::Size(220, 130),
                                         eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setPosition(490, 1055);
    addChild(label, DevControls::kButtonZ);
    _statusLabel = label;
}

void MapToolScene::setBlock(int x, int y, int value, int life)
{
    if (x < 0 || x > 7 || y < 0 || y > 7) return;
    _records[index(x, y)] = rules::LevelRecord{value, life};
    Cell* cell = _cells[index(x, y)];
    // From empty, so a tile's life is replaced like any other.
    cell->clearCell();
    if (value != rules::kEmpty) cell->setBlock(value, life);
}

// Painting fills empty squares only; an occupied one takes nothing but the eraser. A drag can
// therefore cross blocks already placed without changing them, and a later change of the life
// counters does not reach them.
void MapToolScene::setBlock(int x, int y, int brush)
{
    if (x < 0 || x > 7 || y < 0 || y > 7) return;
    if (_records[index(x, y)].value != rules::kEmpty) {
        if (brush == kBrushEraser) setBlock(x, y, rules::kEmpty, 1);
        return;
    }
    const int life = brush == kBrushStone ? _stoneLife : brush == kBrushTile ? _tileLife : 1;
    setBlock(x, y, brush, life);
}

// Reads the text fields at the moment of the call, so typing needs no handler, and copies _records
// as they stand.
rules::LevelFile MapToolScene::collectLevel() const
{
    rules::LevelFile level;
    level.missionType = _missionType;
    level.scoreTarget = readTarget(_scoreTargetBox);
    for (size_t k = 0; k < level.colorTargets.size(); ++k) level.colorTargets[k] = readTarget(_colorTargetBoxes[k]);
    level.board = _records;
    return level;
}

bool MapToolScene::save()
{
    const int level = currentLevel();
    // The name comes from the stepper, not from the file last loaded: load level 12, step up once,
    // and SAVE puts the same board in 0013.dat.
    if (!eng::FileUtils::getInstance()->writeFileAtomically(levelPath(level),
                                                            rules::serializeLevelFile(collectLevel()))) {
        showStatus("Cannot write " + levelName(level) + ": nothing saved", true);
        return false;
    }
    showStatus("Saved " + levelName(level), false);
    return true;
}

// The data folder's copy first (the designer's own edits), else the stage the game ships, read
// only: SAVE still writes the data folder.
bool MapToolScene::load()
{
    const int level = currentLevel();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string bytes = files->getDataFromFile(levelPath(level));
    // An empty answer counts as no copy, so a zero-length file also gives way to the shipped
    // stage.
    const bool shipped = bytes.empty();
    if (shipped) bytes = files->getDataFromFile(shippedLevelPath(level));
    // Both reads came back empty: no message is shown, and board and targets stay as they were.
    if (bytes.empty()) return false;
    const std::optional<rules::LevelFile> file = rules::parseLevelFile(bytes);
    // A copy in the data folder that does not parse stops here; the shipped stage is not tried in
    // its place.
    if (!file) {
        showStatus(levelName(level) + " has " + std::to_string(bytes.size()) + " of " +
                       std::to_string(rules::kLevelFileSize) + " bytes: not loaded",
                   true);
        return false;
    }
    applyLevel(*file);
    showStatus("Loaded " + levelName(level) + (shipped ? " (shipped; SAVE writes the data folder)" : ""), false);
    return true;
}

// Lives of stones and tiles are not part of the file's header, so the counters stay.
void MapToolScene::applyLevel(const rules::LevelFile& level)
{
    // Sets only the value; refreshMission() has to follow to recolour the boxes, as it does in
    // init().
    _missionType = level.missionType;
    showTarget(_scoreTargetBox, level.scoreTarget);
    for (size_t k = 0; k < level.colorTargets.size(); ++k) showTarget(_colorTargetBoxes[k], level.colorTargets[k]);
    for (int i = 0; i < 64; ++i) {
        const rules::LevelRecord& record = level.board[static_cast<size_t>(i)];
        // The file runs column by column: record 10 goes to x 1, y 2. index() has to give the same
        // order, since collectLevel() hands _records over unchanged.
        setBlock(i / 8, i % 8, record.value, record.life);
    }
}

void MapToolScene::refreshMission()
{
    for (size_t i = 0; i < _missionBoxes.size(); ++i) {
        // Compared whole, not bit by bit: a type that is not in the table, such as 3, leaves all
        // the boxes grey.
        const bool chosen = kMissionTypes[i] == _missionType;
        _missionBoxes[i]->getNormal()->setColor(chosen ? DevControls::kOrange : DevControls::kGrey);
    }
}

Button* MapToolScene::getMissionBox(int missionType) const
{
    for (size_t i = 0; i < _missionBoxes.size(); ++i)
        if (kMissionTypes[i] == missionType) return _missionBoxes[i];
    return nullptr;
}

Button* MapToolScene::getPaletteButton(int brush) const
{
    for (size_t i = 0; i < _paletteCount; ++i)
        if (_palette[i].brush == brush) return _palette[i].button;
    return nullptr;
}

void MapToolScene::selectBrush(int brush)
{
    Button* button = getPaletteButton(brush);
    // An unknown brush keeps the present one, so _brush and the marker stay together.
    if (!button) return;
    _brush = brush;
    _selectionMarker->setPosition(button->getPosition());
}

// Changes the number only, not the board. The clamp shortens a step at the ends: 3 less 5 gives 1.
void MapToolScene::stepLevel(int delta)
{
    const int level = std::clamp(currentLevel() + delta, 1, kMaxLevel);
    PlayerInfo::getInstance()->setLevel(level);
    _levelLabel->setString(fourDigits(level));
}

void MapToolScene::changeLife(int& life, int delta, eng::Label* shown)
{
    // Stops at 0 and has no upper limit; the label pads to two digits but shows 100 in full.
    life = std::max(0, life + delta);
    shown->setString(twoDigits(life));
}

void MapToolScene::showStatus(const std::string& text, bool failure)
{
    _statusLabel->setString(text);
    _statusLabel->setTextColor(eng::Color4B(failure ? kFailure : kNotice));
}

void MapToolScene::paintAt(eng::Vec2 location)
{
    // Touch and board coordinates are compared directly, so this layer has to stay unscaled and at
    // the origin.
    setBlock(squareAt(location.x, kBoardLeft), squareAt(location.y, kBoardBottom), _brush);
}

bool MapToolScene::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    if (VelLayer::onTouchBegan(touch, event)) return true;
    paintAt(touch->getLocation());
    // True even off the board, so that moves follow and a stroke can begin outside and slide in.
    return true;
}

void MapToolScene::onTouchMoved(eng::Touch* touch, eng::Event* event)
{
    if (isTouchProcessing()) {
        VelLayer::onTouchMoved(touch, event);
        return;
    }
    paintAt(touch->getLocation());
}

void MapToolScene::onKeyPressed(eng::KeyCode key, eng::Event*)
{
    switch (key) {
    case eng::KeyCode::KEY_Q: selectBrush(kBrushStone); break;
    case eng::KeyCode::KEY_W: selectBrush(kBrushTile); break;
    case eng::KeyCode::KEY_E: selectBrush(kBrushFixed); break;
    case eng::KeyCode::KEY_D: selectBrush(kBrushEraser); break;
    default:
        // Needs the digit keys to be consecutive: KEY_3 is three past KEY_0 and picks brush 300.
        if (key >= eng::KeyCode::KEY_1 && key <= eng::KeyCode::KEY_8)
            selectBrush(100 * (static_cast<int>(key) - static_cast<int>(eng::KeyCode::KEY_0)));
        break;
    }
}

void MapToolScene::callback_btn(Button*, TAG_BTN tagValue)
{
    const int tag = static_cast<int>(tagValue);
    if (tagValue == TAG_BTN::BACK) return; // the back key does nothing here
    SoundManager::getInstance()->playEffect(tag == TAG_BACK ? SOUND_BACK : SOUND_BUTTON);
    // Every palette tag must lie within this range; the numbered brushes take TAG_TILE + 1 to
    // TAG_TILE + 8.
    if (tag >= TAG_FIXED && tag <= TAG_ERASER) {
        for (size_t i = 0; i < _paletteCount; ++i)
            if (_palette[i].button->getTag() == tag) selectBrush(_palette[i].brush);
        return;
    }
    if (tag >= TAG_MISSION_SCORE && tag < TAG_MISSION_SCORE + 4) {
        _missionType = kMissionTypes[tag - TAG_MISSION_SCORE];
        refreshMission();
        return;
    }
    switch (tag) {
    case TAG_BACK:
        // Overwrites what GAME may have handed to GameScene before the editor is left.
        GameScene::setEditedLevel(0, "");
        openScene(MenuRoutes::createDevScene());
        break;
    case TAG_GAME:
        // The board as edited is played, saved or not.
        GameScene::setEditedLevel(currentLevel(), rules::serializeLevelFile(collectLevel()));
        // The edited level and the mode are both set before the scene is built.
        GameManager::getInstance()->setGameMode(GameScene::kModeStage);
        openScene(GameScene::createScene());
        break;
    case TAG_CLEAR:
        // Empties the board alone; mission, targets and life counters stay, and so does the saved
        // file until SAVE.
        for (int i = 0; i < 64; ++i) setBlock(i / 8, i % 8, rules::kEmpty, 1);
        break;
    case TAG_LEVEL_DOWN: stepLevel(-1); break;
    case TAG_LEVEL_DOWN_FIVE: stepLevel(-5); break;
    case TAG_LEVEL_UP: stepLevel(1); break;
    case TAG_LEVEL_UP_FIVE: stepLevel(5); break;
    case TAG_SAVE: save(); break;
    // A new scene starts with blank fields and reads the level the stepper shows, so unsaved edits
    // are dropped.
    case TAG_LOAD: openScene(createScene()); break;
    case TAG_STONE_LIFE_DOWN: changeLife(_stoneLife, -1, _stoneLifeLabel); break;
    case TAG_STONE_LIFE_UP: changeLife(_stoneLife, 1, _stoneLifeLabel); break;
    case TAG_TILE_LIFE_DOWN: changeLife(_tileLife, -1, _tileLifeLabel); break;
    case TAG_TILE_LIFE_UP: changeLife(_tileLife, 1, _tileLifeLabel); break;
    default: break;
    }
}
