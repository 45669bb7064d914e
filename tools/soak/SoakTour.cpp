/*
 * Plays the game in a cycle: dump the screen, choose the handler for what is visible, act through
 * the session and let game time pass. step runs one cycle; notice stops a tour whose screen no
 * longer changes, and onScreen tries the handlers in a fixed order of priority. The handlers share
 * a seeded random generator and a few fields that carry intent from one look to the next:
 * _leaving, _dropsThisGame and _dropBudget lead a game to its exit, and _panelTaps limits the stay
 * in a panel. A handler that returns false ends the tour.
 */
#include "tools/soak/SoakTour.h"
#include <algorithm>
#include <array>
#include <ostream>
#include "tools/automation/BoardPlanner.h"

namespace {

using screen::Point;

// The modes in the order the tour goes round them from the map.
constexpr std::array kGoals{"stage", "classic", "stage", "versus", "panels", "stage", "shop"};

// Popups, topmost first: the first visible one of these is what a tap reaches.
constexpr std::array kPopups{"AlertPopup",      "RewardSuccessPopup", "ChoicePopup",     "QuitPopup",    "ShopPopup",
                             "AttendancePopup", "SettingPopup",       "GooglePopup",     "SlidePopup",   "CrossPopup",
                             "GameoverPopup",   "PausePopup",         "MultiStartPopup", "TutorialPopup"};

constexpr int kStuckBack = 40;  // the same screen this many looks in a row: press back
constexpr int kStuckFail = 150; // ...and this many: give up

constexpr float kBoardLeft = 31, kBoardBottom = 229, kSquare = 82;
constexpr float kCrossLift = 200; // the delete cross rides this far above the finger

// Where the finger lets go for the delete cross to land on square (col, row).
Point crossDrop(int col, int row)
{
    return {kBoardLeft + kSquare * (static_cast<float>(col) + 0.5f),
            kBoardBottom + kSquare * (static_cast<float>(row) + 0.5f) - kCrossLift};
}

// Text form of the tray and board, so that a drop changes the signature even though the visible
// classes stay the same. A piece with offsets (0,0) and (1,0) reads "|0010" and an empty slot
// leaves a bare "|", which keeps the slots apart. For the board only filled or empty counts, not
// what fills a square.
std::string shapeText(const DumpTree& tree)
{
    std::string text;
    for (const auto& piece : tree.tray()) {
        text += '|';
        if (piece)
            for (const auto& o : piece->offsets) text += std::to_string(o[0]) + std::to_string(o[1]);
    }
    for (const std::string& square : tree.board()) text += square.empty() ? '.' : '#';
    return text;
}

} // namespace

bool SoakTour::step()
{
    const std::optional<DumpTree> tree = _session.dump();
    if (!tree) {
        // When the session has stopped, its own lastError holds the reason, so _failure stays
        // empty and the caller can fall back to that.
        if (_session.isRunning()) _failure = "cannot read the program's dump";
        return false;
    }
    std::string signature;
    // The classes come from a set, so the order of nodes in the dump and repeated classes do not
    // alter the signature.
    for (const std::string& c : screen::visibleClasses(tree->root())) signature += c + ' ';
    if (!notice(signature + shapeText(*tree))) return false;
    return onScreen(*tree) && _session.isRunning();
}

bool SoakTour::notice(const std::string& signature)
{
    // The first look at a screen counts as 0, and any change in classes, tray or board starts
    // again from there.
    _sameScreen = signature == _lastSignature ? _sameScreen + 1 : 0;
    _lastSignature = signature;
    if (_sameScreen >= kStuckFail) {
        _failure =
            "the screen stayed the same for " + std::to_string(kStuckFail) + " looks: " + signature.substr(0, 200);
        return false;
    }
    return true;
}

bool SoakTour::onScreen(const DumpTree& tree)
{
    const Json::Value& root = tree.root();
    // Asked before the handlers, because the usual one has got nowhere by now. Back is pressed at
    // 40, 80 and 120 repeats, and notice gives up at 150. Without the test for 0, each new screen
    // would be answered with back, as 0 % 40 is 0 too.
    if (_sameScreen > 0 && _sameScreen % kStuckBack == 0) {
        count("back after no change");
        return _session.back() && _session.wait(0.5f);
    }
    for (const char* scene : {"GDPRScene", "AgreeScene"}) {
        if (const Json::Value* consent = screen::findVisible(root, scene)) {
            count(scene);
            // Agree (the consent screens' main button) or, on the terms screen, each box first.
            if (tapTag(*consent, 33)) return _session.wait(1);
            return tapRandomButton(*consent) && _session.wait(0.5f);
        }
    }
    if (screen::findVisible(root, "IntroScene")) {
        count("IntroScene");
        return _session.wait(0.5f);
    }
    if (const Json::Value* more = screen::findVisible(root, "MoreScene")) return onPanel("MoreScene", *more);
    // Popups come before GameScene and MainScene, which can be visible beneath them. With
    // ChoicePopup and PausePopup both showing, ChoicePopup stands earlier in the list and is
    // answered first.
    for (const char* name : kPopups) {
        const Json::Value* popup = screen::findVisible(root, name);
        if (!popup) continue;
        count(name);
        // A std::string makes the comparisons below compare text; on the char pointer they would
        // compare addresses.
        const std::string kind = name;
        if (kind == "ChoicePopup") return onChoice(*popup);
        if (kind == "QuitPopup") return _session.back() && _session.wait(0.5f); // never quit the game
        if (kind == "GameoverPopup") return onGameover(*popup);
        if (kind == "PausePopup") return onPause(*popup);
        if (kind == "MultiStartPopup") return _session.wait(1);
        if (kind == "TutorialPopup") return onTutorial(tree, *popup);
        return onPanel(kind, *popup);
    }
    if (screen::findVisible(root, "GameScene")) return onGame(tree);
    if (screen::findVisible(root, "MainScene")) return onMap(root);
    count("unknown screen: back");
    return _session.back() && _session.wait(0.5f);
}

bool SoakTour::onMap(const Json::Value& root)
{
    count("MainScene");
    // Being on the map means no game is under way, so the leaving flag and the drop count start
    // afresh. The new budget lies between 15 and 54 drops, since pick(40) gives 0 to 39.
    _leaving = false;
    _dropsThisGame = 0;
    _dropBudget = 15 + pick(40);
    // The index moves on with each visit, whether or not the goal is reached, and the eighth visit
    // starts the list again.
    const std::string goal = kGoals[static_cast<size_t>(_goalIndex++ % static_cast<int>(kGoals.size()))];
    if (chance(0.3)) {
        // Scroll the map a little either way before choosing.
        count("map scroll");
        const bool up = chance(0.5);
        // The cast turns the second draw into 0 or 1, so the drag takes either 0.3 or 0.7 seconds.
        if (!_session.drag(360, up ? 400 : 900, 360, up ? 900 : 400, 0.3f + 0.4f * static_cast<float>(chance(0.5))) ||
            !_session.wait(1))
            return false;
    }
    if (goal == "stage") return openStage(root);
    if (goal == "classic") return tapImage(root, "res/main_menu/button_classic.webp") && _session.wait(1.5f);
    if (goal == "versus") return tapImage(root, "res/main_menu/button_multiplay.webp") && _session.wait(6);
    if (goal == "shop") return tapImage(root, "res/main_menu/button_shop.webp") && _session.wait(1);
    // The top row of the map's panel buttons, one at a time.
    static constexpr std::array kPanels{"res/main_menu/menu_option.webp",   "res/main_menu/menu_google.webp",
                                        "res/main_menu/menu_more.webp",     "res/main_menu/menu_share.webp",
                                        "res/main_menu/menu_leader.webp",   "res/main_menu/menu_achieve.webp",
                                        "res/adreward/ad_reward_main.webp", "res/main_menu/end.webp"};
    const std::string panel = kPanels[static_cast<size_t>(pick(static_cast<int>(kPanels.size())))];
    count("map: " + panel.substr(panel.rfind('/') + 1));
    // A newly opened panel gets its full number of taps, whatever an earlier one used up.
    _panelTaps = 0;
    return tapImage(root, panel) && _session.wait(1.5f);
}

bool SoakTour::openStage(const Json::Value& root)
{
    // Stage buttons on screen that open: the next stage, or one already cleared.
    std::vector<Point> open;
    // Both images go into one list, so each stage is equally likely: with one unlocked and four
    // cleared, the unlocked one is taken one time in five. Centres outside the band from 150 to
    // 950 are left out.
    for (const char* image : {"res/main_menu/stage_unlock.webp", "res/main_menu/stage_clear.webp"})
        for (const Point& p : screen::spritesWithImage(root, image))
            if (p.y > 150 && p.y < 950) open.push_back(p);
    // This test must precede the pick, which needs at least one entry. The goal index has already
    // moved on, so the next look at the map tries the next goal, not this stage again.
    if (open.empty()) {
        count("map: no stage on screen, scroll back");
        return _session.drag(360, 400, 360, 1000, 0.2f) && _session.wait(1.5f);
    }
    const Point at = open[static_cast<size_t>(pick(static_cast<int>(open.size())))];
    count("stage opened");
    return _session.tap(at.x, at.y) && _session.wait(2);
}

bool SoakTour::onGame(const DumpTree& tree)
{
    const Json::Value& root = tree.root();
    // The mode is read from marker sprites, with versus asked first; a game showing neither marker
    // counts as classic.
    const std::string mode = !screen::spritesWithImage(root, "res/ingame/3multi/vs.webp").empty()      ? "versus"
                             : !screen::spritesWithImage(root, "res/ingame/1stage/stage.webp").empty() ? "stage"
                                                                                                       : "classic";
    count("GameScene " + mode);
    // Versus games are exempt from leaving, pausing and items, so they are played with drops
    // alone. In the other modes _leaving stays set across looks, so that onPause, onChoice and
    // onGameover all take the way out.
    if (mode != "versus" && (_leaving || _dropsThisGame >= _dropBudget)) {
        _leaving = true;
        count("pause to leave");
        return tapImage(root, "res/ingame/pause.webp") && _session.wait(1);
    }
    if (mode != "versus" && _dropsThisGame > 0 && chance(0.04)) {
        count("pause");
        return tapImage(root, "res/ingame/pause.webp") && _session.wait(1);
    }
    // This draw comes after the one for pausing, so once a piece has been dropped about 4% of
    // looks pause, 11.5% use an item and the remaining 84.5% drop a piece.
    if (mode != "versus" && chance(0.12)) return useItem(root);
    return dropPiece(tree);
}

bool SoakTour::dropPiece(const DumpTree& tree)
{
    const BoardPlanner::Filled board = BoardPlanner::filled(tree.board());
    auto pieces = tree.tray();
    // Shuffling a copy varies which piece is tried first. Each piece carries its own slot number,
    // so its place in the tray is not lost.
    std::shuffle(pieces.begin(), pieces.end(), _random);
    for (const auto& piece : pieces) {
        if (!piece) continue;
        const std::optional<Placement> at =
            chance(0.7) ? BoardPlanner::chooseClearing(board, *piece) : BoardPlanner::choose(board, *piece);
        // A piece without a placement is passed over and the next one tried; only when none is
        // left does the look end without a drop.
        if (!at) continue;
        // Counted when the drag is decided, without checking that the board took the piece; the
        // next dump shows the result.
        ++_dropsThisGame;
        count("drop");
        return _session.send(BoardPlanner::dragLine(*piece, *at)) && _session.wait(0.5f);
    }
    // Nothing fits (the results are on their way) or the tray is being dealt.
    count("game: nothing to drop");
    return _session.wait(0.5f);
}

bool SoakTour::useItem(const Json::Value& root)
{
    static constexpr std::array kItems{std::pair{43, "clear"}, std::pair{44, "delete"}, std::pair{45, "shuffle"}};
    const auto& [tag, name] = kItems[static_cast<size_t>(pick(3))];
    if (!screen::buttonWithTag(root, tag)) return _session.wait(0.2f); // not yet at this level
    if (!tapTag(root, tag) || !_session.wait(0.6f)) return false;
    count(std::string("item: ") + name);
    // Tags 43 and 45 need only the tap; tag 44 goes on to a drag.
    if (tag != 44) return _session.wait(0.6f);
    // The delete item raises its cross over the tray; it goes onto a square (a shop opened
    // instead takes the drag as a miss).
    const std::optional<DumpTree> after = _session.dump();
    // With ShopPopup open no drag is sent, and true lets the next look pass the popup to onPanel.
    // A failed dump returns false and ends the tour.
    if (!after || screen::findVisible(after->root(), "ShopPopup")) return after.has_value();
    const Point to = crossDrop(pick(8), pick(8));
    return _session.drag(360, 130, to.x, to.y, 0.4f) && _session.wait(1);
}

bool SoakTour::onTutorial(const DumpTree& tree, const Json::Value& popup)
{
    // A placement lesson: the piece goes onto the guide squares.
    const std::array<bool, 64> guides = tree.guideSquares();
    // Guide squares are asked for first, so a random button is tapped only when there are none.
    // The cross follows when that tap fails too, as it does on a page without buttons.
    if (std::any_of(guides.begin(), guides.end(), [](bool g) { return g; })) return guidedDrop(tree, guides);
    // An item lesson: its blinking button; the delete lesson's second page: the cross to (4, 4).
    if (tapRandomButton(popup)) {
        count("tutorial: item");
        return _session.wait(1.5f);
    }
    count("tutorial: cross");
    const Point to = crossDrop(4, 4);
    return _session.drag(360, 130, to.x, to.y, 0.5f) && _session.wait(1.5f);
}

// The lesson's piece onto exactly its guide squares (the lesson knows what may go there).
bool SoakTour::guidedDrop(const DumpTree& tree, const std::array<bool, 64>& guides)
{
    for (const auto& piece : tree.tray()) {
        if (!piece) continue;
        for (int first = 0; first < 64; ++first) {
            // Squares are numbered column by column: 19 is column 2, row 3.
            const int col = first / 8, row = first % 8;
            const bool covers = std::all_of(piece->offsets.begin(), piece->offsets.end(), [&](const auto& o) {
                const int c = col + o[0], r = row + o[1];
                // The range test must come before the lookup: row 8 of column 2 would otherwise
                // read index 24, which is row 0 of column 3. A piece with offsets (0,0) and (1,0)
                // placed at (2, 3) needs guides 19 and 27.
                return c >= 0 && c < 8 && r >= 0 && r < 8 && guides[static_cast<size_t>(c * 8 + r)];
            });
            if (!covers) continue;
            count("tutorial: guided drop");
            return _session.send(BoardPlanner::dragLine(*piece, Placement{piece->slot, col, row})) && _session.wait(1);
        }
    }
    count("tutorial: no piece for the guide");
    return _session.wait(0.5f);
}

bool SoakTour::onPause(const Json::Value& popup)
{
    if (_leaving) {
        count("pause: main menu");
        return tapImage(popup, "res/popup/menu.webp") && _session.wait(1);
    }
    constexpr int kSoundTag = 35;
    // Of the four values, 0 is sound, 1 is retry, and 2 and 3 both continue, so half of these
    // visits resume the game.
    const int choice = pick(4);
    if (choice == 0) {
        count("pause: sound");
        return tapTag(popup, kSoundTag) && _session.wait(0.5f);
    }
    if (choice == 1) {
        count("pause: retry");
        // The retried game counts its drops from zero but keeps the budget drawn on the map.
        _dropsThisGame = 0;
        return tapImage(popup, "res/popup/retry.webp") && _session.wait(1.5f);
    }
    count("pause: continue");
    return tapImage(popup, "res/popup/continue.webp") && _session.wait(1);
}

bool SoakTour::onChoice(const Json::Value& popup)
{
    // While leaving, the answer is always yes, since a no could hold the tour in the game it wants
    // to quit.
    const bool yes = _leaving || chance(0.8);
    count(yes ? "choice: yes" : "choice: no");
    return tapImage(popup, yes ? "res/popup/yes.webp" : "res/popup/no.webp") && _session.wait(1.5f);
}

bool SoakTour::onGameover(const Json::Value& popup)
{
    _dropsThisGame = 0;
    // Mostly on to the next game or back to the map; any other button now and then.
    if (chance(0.3)) {
        count("results: any button");
        return tapRandomButton(popup, "res/ingame/result_share.webp") && _session.wait(1.5f);
    }
    const bool back = _leaving || chance(0.5);
    // Cleared only after back has used it; otherwise the wish to leave would carry over into the
    // next game.
    _leaving = false;
    count(back ? "results: back" : "results: again");
    if (back) return _session.back() && _session.wait(2);
    // The next stage is preferred to a retry; when neither button is there, back is pressed
    // instead.
    for (const char* image : {"res/ingame/resutl_next_stage.webp", "res/ingame/result_retry.webp"})
        if (const std::optional<Point> at = screen::buttonWithImage(popup, image))
            return _session.tap(at->x, at->y) && _session.wait(2);
    return _session.back() && _session.wait(2);
}

bool SoakTour::onPanel(const std::string& name, const Json::Value& popup)
{
    // A few buttons inside, then back out; purchases and rewards answer on their own.
    if (_panelTaps++ < 3 && chance(0.7) && tapRandomButton(popup)) {
        count(name + ": button");
        return _session.wait(1);
    }
    _panelTaps = 0;
    count(name + ": back");
    return _session.back() && _session.wait(1);
}

// A missing button is not a failure here: back is pressed instead, and the caller carries on with
// its wait as if it had tapped.
bool SoakTour::tapImage(const Json::Value& scope, const std::string& image)
{
    const std::optional<Point> at = screen::buttonWithImage(scope, image);
    if (!at) {
        count("missing button " + image + ": back");
        return _session.back() && _session.wait(0.5f);
    }
    return _session.tap(at->x, at->y);
}

// Unlike tapImage, this returns false for a missing button and presses nothing, so a caller can
// try something else.
bool SoakTour::tapTag(const Json::Value& scope, int tag)
{
    const std::optional<Point> at = screen::buttonWithTag(scope, tag);
    return at && _session.tap(at->x, at->y);
}

bool SoakTour::tapRandomButton(const Json::Value& scope, const std::string& skipImage)
{
    std::vector<screen::ButtonSpot> spots = screen::buttons(scope);
    std::erase_if(spots, [&](const screen::ButtonSpot& b) { return b.image == skipImage; });
    // Tested after the removal and before the pick, because pick(0) would ask for a number from
    // the invalid range 0 to -1.
    if (spots.empty()) return false;
    const screen::ButtonSpot& b = spots[static_cast<size_t>(pick(static_cast<int>(spots.size())))];
    return _session.tap(b.at.x, b.at.y);
}

void SoakTour::count(const std::string& what)
{
    // The text is the key, so equal texts add up to one line of the report, and the map keeps
    // those lines in alphabetical order.
    ++_counts[what];
    if (_trace) *_trace << _session.gameSeconds() << "s " << what << '\n';
}

void SoakTour::report(std::ostream& out) const
{
    for (const auto& [what, n] : _counts) out << "  " << n << "  " << what << '\n';
}
