#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "host/desktop/VersusBotPlayer.h"
#include "host/desktop/VersusOpponent.h"

// VersusBot: the desktop's versus opponent. A search forms a match after a short wait; the bot
// then answers ready, plays its own 60 s game on the rules core (one drop every 1.5 to 4 s of
// engine time), sends each drop's gain as the opponent's attack record, takes the player's
// attacks off its own life, reports its result as the opponent's results popup does, and leaves
// a while after the end unless asked for a rematch. Everything it says goes through
// NativeEntryPoints from the engine scheduler. The seed is GameClock::now() at each match, so a
// fixed clock replays the same matches. Owned by the program; not owned by the host.
class VersusBot : public VersusOpponent {
public:
    enum class State { Idle, Forming, Waiting, Playing, Finished };

    static constexpr float kSearchTime = 2.5f;
    static constexpr float kRematchTime = 1.5f;
    // Its own start popup: the go image 1.1 s after ready, play 1.0 s later.
    static constexpr float kCountdown = 2.1f;
    static constexpr float kMatchTime = 60.0f;
    static constexpr float kMinThink = 1.5f;
    static constexpr float kMaxThink = 4.0f;
    // Its results popup opens this long after its game ended.
    static constexpr float kReportDelay = 1.0f;
    static constexpr float kStayTime = 10.0f;
    static constexpr std::int32_t kStartLife = 300;

    VersusBot();
    ~VersusBot() override;
    VersusBot(const VersusBot&) = delete;
    VersusBot& operator=(const VersusBot&) = delete;

    // Sees every attack record the bot delivers (the program writes them to the host log).
    void setAnswerObserver(std::function<void(const HostRequest&)> observer) { _answerObserver = std::move(observer); }

    bool search(const HostRequest& request) override;
    void relay(const HostRequest& request) override;

    State getState() const { return _state; }
    // Still in the match (it has not left).
    bool isPresent() const { return _state != State::Idle && _state != State::Forming; }
    const std::string& getName() const { return _name; }
    const std::string& getNational() const { return _national; }
    std::int32_t getMyLife() const { return _myLife; }
    std::int32_t getEnemyLife() const { return _enemyLife; }
    int getWin() const { return _win; }
    // The bot's game of the current match (null before the first).
    const VersusBotPlayer* getPlayer() const { return _player.get(); }
    // Each drop of the current match with its gain.
    struct Drop {
        VersusBotPlayer::Move move;
        std::int32_t gain;
    };
    const std::vector<Drop>& getDrops() const { return _drops; }

private:
    void later(const char* key, float delay, std::function<void()> action);
    void cancelAll();
    void chooseIdentity();
    void formMatch(const std::vector<std::uint8_t>& playerInfo);
    void answerReady();
    void startPlay();
    void scheduleMove();
    void makeMove();
    void receiveAttack(const std::vector<std::uint8_t>& bytes);
    void finish(int win);
    void leave();

    State _state = State::Idle;
    std::unique_ptr<VersusBotPlayer> _player;
    std::uint32_t _matches = 0;
    std::string _name;
    std::string _national;
    std::int32_t _myLife = kStartLife;
    std::int32_t _enemyLife = kStartLife;
    int _win = 0;
    std::vector<Drop> _drops;
    std::function<void(const HostRequest&)> _answerObserver;
};
