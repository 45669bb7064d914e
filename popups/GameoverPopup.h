#pragma once
#include <memory>
#include <optional>
#include <string>
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "gameplay/rules/DealRecord.h"
#include "ui/VelPopup.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng
class Button;
class ResultsByMode;

// GameoverPopup: what the results panel over the game screen does in every mode: the two
// layers (results and a look at the final board), the frame, the reward line, the rewarded
// video, and the buttons every mode has (menu, retry, share, board view). The mode's results
// (StageResults, ClassicResults, VersusResults) draw the content and add their own buttons with
// these parts. Owns the mode's results, and its two layers through the tree. Allocates only
// while a screen is drawn.
class GameoverPopup : public VelPopup {
public:
    enum Tag {
        TAG_BACK = 1,
        TAG_SHARE = 22,
        TAG_MENU = 46,
        TAG_NEXT = 47,
        TAG_RETRY = 48,
        TAG_CONTINUE = 50,
        TAG_VIEW = 52,
        TAG_REWARD_VIDEO = 85,
    };

    static constexpr int kContentZ = 10;
    // The board-view button hangs from the panel's lower edge, clear of the tray under it.
    static constexpr eng::Vec2 kViewButtonAt{360, 250};
    // The board view's "tap to go back" line, above the game's top bar.
    static constexpr float kBackHintY = 1232;
    static constexpr const char* kBackHintName = "backHint";
    // Seconds of the results on screen before a win asks for a review.
    static constexpr float kReviewDelay = 2.0f;

    // Null when the popup cannot be made.
    static eng::RefPtr<GameoverPopup> create(std::unique_ptr<ResultsByMode> mode);
    GameoverPopup();
    ~GameoverPopup() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // The review request, unless the player is already leaving.
    void askForReview();
    void update(float dt) override;

    // Builds the screen once; a second call does nothing (no second payout). The ended game's
    // suspend file goes only once the results are on disk; a failed save keeps it and says so.
    void drawResults();
    static constexpr int kSaveFailedTag = 9101;
    // A lost stage or classic game: the board view replays the way out of its last deal.
    void setLostDeal(const tess::rules::DealRecord& record) { _lostDeal = record; }

    void callback_btn(Button* button, TAG_BTN tag) override;

    // The rewarded-video button's image for a language code (English for codes not listed).
    static std::string rewardVideoImage(const std::string& language);

    eng::Node* getContentLayer() const { return _contentLayer; }
    eng::Node* getBoardViewLayer() const { return _boardViewLayer; }
    // The replay shown in the board view, or null.
    eng::Node* getWayOutReplay() const { return _wayOutReplay; }
    int getRewardCoins() const { return _rewardCoins; }
    ResultsByMode* getMode() const { return _mode.get(); }

    const char* getDescription() const override { return "GameoverPopup"; }

    // --- parts the mode's results draw with ---
    void drawFrame();
    void drawRewardVideoButton();
    void drawResultBoard();
    // The board-view layer: a tap anywhere on it goes back to the results.
    void drawBoardViewCatcher();
    // Pays `coins` gold and shows the reward line.
    void payReward(int coins);
    eng::Sprite* addImage(const std::string& path, eng::Vec2 position, int zOrder = kContentZ);
    Button* addTagButton(const std::string& image, int tag, eng::Vec2 position);
    void startNewGame();
    // A screen change has started or the popup is going: further presses do nothing.
    void setLeaving() { _leaving = true; }

private:
    static eng::RefPtr<eng::Node> backHint();
    void blinkBackHint();
    void keepResults();
    void toggleBoardView();
    void showWayOutReplay(bool shown);
    void leaveToMenu();
    void retry();
    void playRewardVideo(Button* button);

    std::unique_ptr<ResultsByMode> _mode;

    eng::Node* _boardViewLayer = nullptr;
    eng::Node* _contentLayer = nullptr;
    std::optional<tess::rules::DealRecord> _lostDeal;
    eng::Node* _wayOutReplay = nullptr;
    eng::Node* _backHint = nullptr;
    int _rewardCoins = 0;
    bool _drawn = false;
    bool _leaving = false;
};
