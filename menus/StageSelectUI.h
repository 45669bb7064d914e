#pragma once
#include <ctime>
#include <string>
#include "engine/base/Ref.h"
#include "ui/VelPopup.h"

class Button;
class SpriteNumber;

// StageSelectUI: the menu panel over the stage map: title, top bar of small buttons, quit, the
// gold display (kept current every frame) with its shop shortcut, and the shop, classic and
// versus buttons, with a searching sign once versus is asked for. Takes only touches that hit
// its buttons, so the map gets the rest. Opens the daily attendance and cross-promotion popups
// once the menu is on screen. Owns its nodes.
class StageSelectUI : public VelPopup {
public:
    enum Tag {
        TAG_QUIT = 1,
        TAG_SETTINGS = 4,
        TAG_CLASSIC = 6,
        TAG_SHOP = 8,
        TAG_MORE_GAMES = 21,
        TAG_SHARE = 22,
        TAG_GAME_SERVICE = 26,
        TAG_VERSUS = 27,
        TAG_ACHIEVEMENTS = 28,
        TAG_LEADERBOARD = 29,
        TAG_DEVELOPER = 55,
        TAG_REWARD_AD = 85,
    };
    static constexpr int kButtonZ = 10;
    static constexpr int kBarZ = 5;
    static constexpr int kSearchingZ = 20;
    static constexpr float kGoldScale = 0.37f;

    static eng::RefPtr<StageSelectUI> create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void callback_btn(Button* button, TAG_BTN tag) override;
    void update(float dt) override;

    // The next panel built asks for a versus match as its button does as soon as it is shown,
    // and leaves the day's popups to a later menu, so a reward is never taken away unseen (the
    // shortcut that opens the menu searching).
    static void searchVersusWhenShown();
    // Sign in first, then run the pending action (a MESSAGE code).
    void signIn(int pending);
    // The attendance key of a time: (year - 1900) * 10000 + day of the year from 0.
    static int attendanceDay(std::time_t when);
    static std::string titleImage(const std::string& language);

    SpriteNumber* getGoldNumber() const { return _goldNumber; }
    int getShownGold() const { return _shownGold; }
    Button* getRewardAdButton() const { return _rewardAdButton; }

    const char* getDescription() const override { return "StageSelectUI"; }

private:
    void addTitle();
    void addTopBar();
    void addRewardAdButton(eng::Vec2 position);
    void addGold(float barY);
    void addModeBar();
    void openPopup(eng::RefPtr<eng::Node> popup);
    void openDailyPopups();
    void playClassic();
    void playVersus();
    bool cancelVersusSearch();
    void openMoreGames();
    void showWhenSignedIn(int code);
    void useRewardAd();
    void openDevScene();

    int _shownGold = 0;
    SpriteNumber* _goldNumber = nullptr;
    Button* _rewardAdButton = nullptr;
};
