/*
 * Drives the level editor through its buttons, keys, text fields and board touches, and checks the
 * board, the labels and the level file that result. A brush value is picked, setBlock writes it
 * into a square's record and cell, and SAVE turns records, mission and targets into a 552-byte
 * file that load() reads back. The level number lives in PlayerInfo, shared with the game, so
 * tests set it there or through openEditor. A new screen loads its level by itself, which is why
 * file tests put the file in place first and then open the editor.
 */
#include "menus/MapToolScene.h"
#include <gtest/gtest.h>
#include "engine/nodes/Label.h"
#include "engine/nodes/TextField.h"
#include "gameplay/Cell.h"
#include "menus/DevControls.h"
#include "menus/EditorFixture.h"

namespace {

using Record = tess::rules::LevelRecord;

class MapToolSceneTest : public EditorFixture {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use editor
    // without checking it.
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor = openEditor(5);
        ASSERT_NE(editor, nullptr);
    }
    void press(int tag) { tap(editor, tag); }
    static void key(eng::KeyCode k) { events()->dispatchKeyPressed(k); }
    // A square's centre on screen.
    static eng::Vec2 squareCentre(int x, int y) { return {73.0f + 82 * x, 153.0f + 82 * y}; }
    // Types as a player would. The text goes to the shared TextInput and not to the field, so the
    // tap has to focus the field first.
    static void type(eng::TextField* field, const std::string& text)
    {
        tapAt(field->convertToWorldSpace({field->getContentSize().width / 2, field->getContentSize().height / 2}));
        ASSERT_TRUE(field->isFocused());
        eng::TextInput::getInstance()->insertText(text);
        eng::TextInput::getInstance()->handleKeyDown(1, eng::TextInput::EditKey::Return);
    }
    std::string status() const { return editor->getStatusLabel()->getString(); }

    MapToolScene* editor = nullptr;
};

TEST_F(MapToolSceneTest, StartsEmptyOnTheEraserWithTheScoreMission)
{
    EXPECT_EQ(editor->getBrush(), 0);
    EXPECT_EQ(editor->getMissionType(), 1);
    EXPECT_EQ(editor->getLevelLabel()->getString(), "0005");
    EXPECT_EQ(editor->getSelectionMarker()->getPosition(), editor->getPaletteButton(0)->getPosition());
    EXPECT_EQ(editor->getMissionBox(1)->getNormal()->getColor(), DevControls::kOrange);
    // The mission types are the powers of two 1, 2, 4 and 8, not a running index.
    for (int type : {2, 4, 8}) EXPECT_EQ(editor->getMissionBox(type)->getNormal()->getColor(), DevControls::kGrey);
    EXPECT_EQ(editor->getCell(3, 3)->getMainSprite(), nullptr);
    EXPECT_EQ(status(), "") << "no file yet is not worth a word";
}

TEST_F(MapToolSceneTest, PaintingRuleOnlyLetsTheEraserTouchAnOccupiedSquare)
{
    // Three presses set the tile life to 3, while the stone life stays at 0. The cases below thus
    // show which counter a brush takes its life from.
    press(MapToolScene::TAG_TILE_LIFE_UP);
    press(MapToolScene::TAG_TILE_LIFE_UP);
    press(MapToolScene::TAG_TILE_LIFE_UP);
    const struct {
        int brush;
        Record before, after;
    } cases[] = {
        {2000, {0, 1}, {2000, 0}}, // the stone life counter is still 0
        {3000, {0, 1}, {3000, 3}},   {2100, {0, 1}, {2100, 1}}, {700, {0, 1}, {700, 1}}, {2000, {300, 1}, {300, 1}},
        {800, {3000, 3}, {3000, 3}}, {0, {2000, 4}, {0, 1}},    {0, {0, 1}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brush);
        // With a life given, setBlock overwrites even an occupied square, which lets each case set
        // its start over the last one's result. The call below without a life follows the painting
        // rule: brush 2000 takes the stone counter, 3000 the tile counter, others life 1, and a
        // square that is taken changes only for brush 0.
        editor->setBlock(2, 5, c.before.value, c.before.life);
        editor->setBlock(2, 5, c.brush);
        EXPECT_EQ(editor->getRecord(2, 5), c.after);
        EXPECT_EQ(editor->getCell(2, 5)->getValue(), c.after.value);
        if (c.after.value != 0) {
            EXPECT_EQ(editor->getCell(2, 5)->getLife(), c.after.life) << "the image shows the life";
        }
    }
    for (auto [x, y] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}}) editor->setBlock(x, y, 500); // ignored, no crash
}

TEST_F(MapToolSceneTest, TouchesPaintWhereTheyLandAndButtonsStayButtons)
{
    key(eng::KeyCode::KEY_3);
    down(squareCentre(1, 2).x, squareCentre(1, 2).y);
    // Squares are 82 wide and the centre of the first is at x 73, so the board runs from x 32 to
    // 688 and from y 112 to 768.
    move(squareCentre(2, 2).x, squareCentre(2, 2).y);
    move(squareCentre(7, 7).x + 40, squareCentre(7, 7).y + 40); // top-right corner, still on the board
    up(400, 400);
    for (auto [x, y] : {std::pair{1, 2}, {2, 2}, {7, 7}}) EXPECT_EQ(editor->getRecord(x, y).value, 300) << x << y;

    // Truncation toward zero: up to a square left of / below the board still paints the first one.
    down(-40, 500);
    // (-40 - 32) / 82 is about -0.88, which truncates to column 0; (500 - 112) / 82 is about 4.73,
    // which gives row 4.
    up(-40, 500);
    EXPECT_EQ(editor->getRecord(0, 4).value, 300);
    down(-60, 500);
    up(-60, 500);
    down(700, 500);
    up(700, 500);
    EXPECT_EQ(editor->getRecord(0, 4).value, 300);
    // (700 - 32) / 82 is about 8.15, so the column would be 8, one past the last.
    EXPECT_EQ(editor->getRecord(7, 4).value, 0) << "x 700 is past the last column";

    // A press on CLEAR that slides over the board paints nothing and, lifted off it, clears nothing.
    const eng::Vec2 clear = centreOf(findButton(editor, MapToolScene::TAG_CLEAR));
    down(clear.x, clear.y);
    // The button took the touch when the finger went down, so the moves that follow belong to it
    // and not to the board.
    move(squareCentre(5, 5).x, squareCentre(5, 5).y);
    up(squareCentre(5, 5).x, squareCentre(5, 5).y);
    EXPECT_EQ(editor->getRecord(5, 5).value, 0);
    EXPECT_EQ(editor->getRecord(1, 2).value, 300);
    press(MapToolScene::TAG_CLEAR);
    // An empty square is value 0 with life 1, not 0 and 0; i / 8 is the column and i % 8 the row.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(editor->getRecord(i / 8, i % 8), (Record{0, 1})) << i;
    EXPECT_EQ(editor->getCell(1, 2)->getMainSprite(), nullptr);
}

TEST_F(MapToolSceneTest, PaletteButtonsAndShortcutsPickTheBrushAndMoveTheMarker)
{
    const struct {
        int tag;
        eng::KeyCode key;
        int brush;
    } cases[] = {
        {64, eng::KeyCode::KEY_Q, 2000}, {65, eng::KeyCode::KEY_W, 3000}, {63, eng::KeyCode::KEY_E, 2100},
        {66, eng::KeyCode::KEY_1, 100},  {69, eng::KeyCode::KEY_4, 400},  {70, eng::KeyCode::KEY_5, 500},
        {73, eng::KeyCode::KEY_8, 800},  {74, eng::KeyCode::KEY_D, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brush);
        // Picks another brush first, so that a button or key that did nothing could not pass. The
        // eraser starts from brush 100, the others from the eraser.
        press(c.tag == 74 ? 66 : 74); // start elsewhere
        press(c.tag);
        EXPECT_EQ(editor->getBrush(), c.brush);
        const Button* button = findButton(editor, c.tag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(editor->getSelectionMarker()->getPosition(), button->getPosition());
        press(c.tag == 74 ? 66 : 74);
        key(c.key);
        EXPECT_EQ(editor->getBrush(), c.brush);
        EXPECT_EQ(editor->getSelectionMarker()->getPosition(), button->getPosition());
    }
    key(eng::KeyCode::KEY_9);
    key(eng::KeyCode::KEY_0);
    EXPECT_EQ(editor->getBrush(), 0) << "keys without a brush change nothing";
}

TEST_F(MapToolSceneTest, LevelStepperStaysWithinTheStagesAndDoesNotReload)
{
    editor->setBlock(0, 0, 100, 1);
    const struct {
        int from, tag, to;
    } cases[] = {
        {3, 58, 1}, {7, 58, 2}, {1, 57, 1}, {9, 57, 8}, {998, 60, 1000}, {12, 60, 17}, {1000, 59, 1000}, {41, 59, 42},
    };
    for (const auto& c : cases) {
        // The level is set behind the editor's back, so the button must start from PlayerInfo and
        // not from a number of its own.
        PlayerInfo::getInstance()->setLevel(c.from);
        press(c.tag);
        EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), c.to) << c.from << " tag " << c.tag;
        char shown[8];
        std::snprintf(shown, sizeof shown, "%04d", c.to);
        EXPECT_EQ(editor->getLevelLabel()->getString(), shown);
    }
    EXPECT_EQ(editor->getRecord(0, 0).value, 100) << "the board is reloaded only by LOAD";
}

TEST_F(MapToolSceneTest, LifeCountersStopAtZeroAndShowTwoDigits)
{
    press(MapToolScene::TAG_STONE_LIFE_DOWN);
    EXPECT_EQ(editor->getStoneLife(), 0);
    // Reads the first label on a palette button; "none" makes a missing label fail with a readable
    // text.
    auto shownOn = [this](int brush) {
        for (const auto& child : editor->getPaletteButton(brush)->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) return label->getString();
        return std::string("none");
    };
    EXPECT_EQ(shownOn(2000), "00");
    for (int i = 0; i < 12; ++i) press(MapToolScene::TAG_TILE_LIFE_UP);
    press(MapToolScene::TAG_TILE_LIFE_DOWN);
    EXPECT_EQ(editor->getTileLife(), 11);
    EXPECT_EQ(shownOn(3000), "11");
    EXPECT_EQ(shownOn(2000), "00");
}

TEST_F(MapToolSceneTest, MissionBoxesPickTheMissionAndColourOnlyTheirBox)
{
    // Mission 1 comes last, because the editor opens with it: by then picking it is a real change.
    for (auto [tag, type] : {std::pair{80, 2}, {81, 4}, {82, 8}, {79, 1}}) {
        press(tag);
        EXPECT_EQ(editor->getMissionType(), type);
        for (int other : {1, 2, 4, 8})
            EXPECT_EQ(editor->getMissionBox(other)->getNormal()->getColor(),
                      other == type ? DevControls::kOrange : DevControls::kGrey);
    }
}

TEST_F(MapToolSceneTest, SaveWritesTheLevelFileLayout)
{
    // Tag 82 picks mission type 8, the value expected at offset 0 below.
    press(82);
    type(editor->getColorTargetBox(1), "5");
    type(editor->getColorTargetBox(8), "12");
    editor->setBlock(2, 5, 2000, 0);
    editor->setBlock(7, 7, 3000, 4);
    press(MapToolScene::TAG_SAVE);
    EXPECT_EQ(status(), "Saved 0005.dat");

    const std::string bytes = levelFile(5);
    // All fields are 4-byte ints: mission type, score target, eight colour targets from offset 8,
    // then from offset 40 the 64 records of value and life. 40 + 64 * 8 = 552.
    ASSERT_EQ(bytes.size(), 552u);
    EXPECT_EQ(intAt(bytes, 0), 8);
    EXPECT_EQ(intAt(bytes, 4), 0) << "an empty score field saves 0";
    EXPECT_EQ(intAt(bytes, 8), 5);
    for (size_t k = 1; k < 7; ++k) EXPECT_EQ(intAt(bytes, 8 + 4 * k), 0);
    // Colour boxes count from 1, so box 8 is the int at 8 + 7 * 4 = 36.
    EXPECT_EQ(intAt(bytes, 36), 12);
    // Records run column by column: 2 * 8 + 5 = 21, so the value is at offset 208 and the life at
    // 212.
    EXPECT_EQ(intAt(bytes, 40 + 21 * 8), 2000) << "column 2, row 5 is record 21";
    EXPECT_EQ(intAt(bytes, 40 + 21 * 8 + 4), 0) << "a stone painted at life 0 keeps it";
    EXPECT_EQ(intAt(bytes, 40 + 63 * 8), 3000);
    EXPECT_EQ(intAt(bytes, 40 + 63 * 8 + 4), 4);
    EXPECT_EQ(intAt(bytes, 40 + 8), 0);
    EXPECT_EQ(intAt(bytes, 40 + 8 + 4), 1) << "empty squares are (0, 1)";
}

TEST_F(MapToolSceneTest, TypedScoreTargetIsSavedAndLoadRebuildsFromTheFile)
{
    type(editor->getScoreTargetBox(), "12a34");
    EXPECT_EQ(editor->getScoreTargetBox()->getString(), "1234") << "digits only";
    press(MapToolScene::TAG_STONE_LIFE_UP);
    // Selects the stone after its life was raised to 1; the touch below paints with both, giving
    // the record (2000, 1).
    press(MapToolScene::TAG_STONE);
    down(squareCentre(4, 1).x, squareCentre(4, 1).y);
    up(squareCentre(4, 1).x, squareCentre(4, 1).y);
    press(80);
    press(MapToolScene::TAG_SAVE);
    editor->setBlock(0, 0, 600, 1); // unsaved: dropped by LOAD

    press(MapToolScene::TAG_LOAD);
    step();
    auto* reloaded = runningLayer<MapToolScene>();
    ASSERT_NE(reloaded, nullptr);
    // Compares addresses only. From here on the test reads the new screen, since editor belongs to
    // the one that was replaced.
    ASSERT_NE(reloaded, editor) << "LOAD builds a new screen";
    EXPECT_EQ(reloaded->getStatusLabel()->getString(), "Loaded 0005.dat");
    EXPECT_EQ(reloaded->getMissionType(), 2);
    EXPECT_EQ(reloaded->getMissionBox(2)->getNormal()->getColor(), DevControls::kOrange);
    EXPECT_EQ(reloaded->getScoreTargetBox()->getString(), "1234");
    EXPECT_EQ(reloaded->getRecord(4, 1), (Record{2000, 1}));
    EXPECT_EQ(reloaded->getCell(4, 1)->getValue(), 2000);
    EXPECT_EQ(reloaded->getRecord(0, 0).value, 0);
    // The file holds a life for each record but not the counters, so a new screen starts them at
    // 0.
    EXPECT_EQ(reloaded->getStoneLife(), 0) << "life counters are not restored";
}

TEST_F(MapToolSceneTest, LoadKeepsFieldsForZeroTargets)
{
    tess::rules::LevelFile file;
    file.missionType = 8;
    // The array counts from 0 and the boxes from 1: the 3 at index 1 belongs to box 2, and the 0
    // at index 0 leaves box 1 alone.
    file.colorTargets = {0, 3, 0, 0, 0, 0, 0, 0};
    file.board[9] = {2100, 1};
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeFileAtomically(MapToolScene::levelPath(5),
                                                                   tess::rules::serializeLevelFile(file)));
    editor->getScoreTargetBox()->setString("77");
    editor->getColorTargetBox(1)->setString("9");
    // Calling load() directly fills this same screen, so the texts set above are still there to be
    // kept; the LOAD button would build a new one.
    EXPECT_TRUE(editor->load());
    EXPECT_EQ(editor->getScoreTargetBox()->getString(), "77");
    EXPECT_EQ(editor->getColorTargetBox(1)->getString(), "9");
    EXPECT_EQ(editor->getColorTargetBox(2)->getString(), "3");
    EXPECT_EQ(editor->getMissionType(), 8);
    // Record 9 is column 1, row 1, as 9 = 1 * 8 + 1.
    EXPECT_EQ(editor->getRecord(1, 1), (Record{2100, 1}));
}

// With no copy in the data folder, LOAD opens the stage the game ships; SAVE still writes the
// data folder, whose copy then wins, and the shipped file stays as it was.
TEST_F(MapToolSceneTest, LoadFindsTheShippedStageAndSaveWritesTheDataFolder)
{
    tess::rules::LevelFile shipped;
    shipped.missionType = 2;
    shipped.board[12] = {2000, 3};
    const std::string shippedBytes = tess::rules::serializeLevelFile(shipped);
    dir.write("shipped/res/map/0005.dat", shippedBytes);
    eng::FileUtils::getInstance()->addSearchPath(dir.path() + "shipped/");

    MapToolScene* opened = openEditor(5);
    ASSERT_NE(opened, nullptr);
    // Record 12 is column 1, row 4.
    EXPECT_EQ(opened->getRecord(1, 4), (Record{2000, 3}));
    EXPECT_EQ(opened->getMissionType(), 2);
    EXPECT_EQ(opened->getStatusLabel()->getString(), "Loaded 0005.dat (shipped; SAVE writes the data folder)");

    opened->setBlock(0, 0, 600, 1);
    tap(opened, MapToolScene::TAG_SAVE);
    EXPECT_EQ(eng::FileUtils::getInstance()->getDataFromFile(dir.path() + "shipped/res/map/0005.dat"), shippedBytes)
        << "the shipped stage is read only";
    EXPECT_NE(levelFile(5), shippedBytes) << "SAVE wrote the data folder";
    // Both copies exist now, so this opening shows which one is found first.
    MapToolScene* reopened = openEditor(5);
    EXPECT_EQ(reopened->getRecord(0, 0), (Record{600, 1})) << "the data folder's copy wins";
    EXPECT_EQ(reopened->getStatusLabel()->getString(), "Loaded 0005.dat");
}

TEST_F(MapToolSceneTest, ShortOrMissingFilesChangeNothing)
{
    editor->setBlock(3, 3, 400, 1);
    press(81);
    EXPECT_FALSE(editor->load()) << "no file";
    EXPECT_EQ(status(), "");
    // One byte, the 40 bytes before the board with no record after them, and one byte less than a
    // full file.
    for (const size_t size : {size_t{1}, size_t{40}, size_t{551}}) {
        dir.write("data/0005.dat", std::string(size, '\x01'));
        EXPECT_FALSE(editor->load());
        EXPECT_EQ(status(), "0005.dat has " + std::to_string(size) + " of 552 bytes: not loaded");
        EXPECT_EQ(editor->getRecord(3, 3), (Record{400, 1}));
        // Mission 4 was picked above. Had the header been read before the size was checked, the
        // bytes of 1 would have replaced it.
        EXPECT_EQ(editor->getMissionType(), 4);
    }
    // The file of 551 bytes from the last round is still there, so this screen meets it while
    // opening and keeps its starting mission 1.
    auto* rebuilt = openEditor(5);
    EXPECT_EQ(rebuilt->getStatusLabel()->getString(), "0005.dat has 551 of 552 bytes: not loaded")
        << "a new screen says why it is empty";
    EXPECT_EQ(rebuilt->getMissionType(), 1);
}

TEST_F(MapToolSceneTest, UnwritableFileIsReportedAndLeftAsItWas)
{
    // A directory where the file should be: no write can replace it.
    dir.write("data/0005.dat/keep", "x");
    EXPECT_FALSE(editor->save());
    EXPECT_EQ(status(), "Cannot write 0005.dat: nothing saved");
    EXPECT_EQ(editor->getStatusLabel()->getTextColor().r, 255);
    // The file inside the directory is still there, so the failed save did not clear the way by
    // deleting what it found.
    EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(MapToolScene::levelPath(5) + "/keep"));
}

TEST_F(MapToolSceneTest, ScreenButtonsAndTheBackKey)
{
    pressBack();
    step();
    EXPECT_EQ(runningLayer<MapToolScene>(), editor) << "the back key does nothing";

    press(MapToolScene::TAG_BACK);
    step();
    EXPECT_NE(runningLayer<DevScene>(), nullptr);
    EXPECT_EQ(countSound(SOUND_BACK), 1);

    // BACK has left the old editor, so a new one is opened, this time with a level below the first
    // stage.
    PlayerInfo::getInstance()->setLevel(0);
    editor = run<MapToolScene>(MapToolScene::createScene());
    EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), 1) << "level 0 names no stage";
    EXPECT_EQ(editor->getLevelLabel()->getString(), "0001");
    // Classic mode is set on purpose: the stage mode found below can then only come from the GAME
    // button.
    GameManager::getInstance()->setGameMode(GameScene::kModeClassic);
    press(MapToolScene::TAG_GAME);
    step();
    EXPECT_TRUE(isGameScreen(director()->getRunningScene()));
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameScene::kModeStage);
}

// GAME plays the board on screen, saved or not; leaving the editor goes back to the shipped levels.
TEST_F(MapToolSceneTest, GamePlaysTheBoardAsEditedUntilTheEditorIsLeft)
{
    editor->setBlock(2, 5, 2000, 3);
    press(MapToolScene::TAG_GAME);
    step();
    GameScene* game = runningLayer<GameScene>();
    ASSERT_NE(game, nullptr);
    const int level = PlayerInfo::getInstance()->getLevel();
    // Called by hand so the board can be read at once. The square painted above must arrive
    // although no level file exists.
    game->loadMap(level); // as the stage mode starts its game
    EXPECT_EQ(game->board().at(2, 5).value, 2000);
    EXPECT_EQ(game->board().at(2, 5).life, 3);
    EXPECT_TRUE(levelFile(level).empty()) << "nothing was saved";

    // The game replaced the editor, so another one is opened just to be left through BACK, which
    // ends the use of the edited board.
    editor = run<MapToolScene>(MapToolScene::createScene());
    press(MapToolScene::TAG_BACK);
    step();
    GameManager::getInstance()->setGameMode(GameScene::kModeStage);
    game = run<GameScene>(GameScene::createScene());
    ASSERT_NE(game, nullptr);
    game->loadMap(level);
    // The same level number as before now gives an empty square, so the edited board did not
    // outlive the editor.
    EXPECT_EQ(game->board().at(2, 5).value, 0) << "the shipped level again";
}

} // namespace
