/*
 * Plays the opponent's side of a match as a chain of timed actions on the engine scheduler.
 * search() moves the state to Forming, formMatch() to Waiting, the player's ready leads to
 * startPlay() and Playing, and makeMove() then reschedules itself until one side is beaten, the
 * bot is stuck or the clock runs out. Every ending passes through finish(), which drops the
 * pending timers and sets up the report and the departure. The state decides which of the player's
 * messages still count.
 */
#include "host/desktop/VersusBot.h"
#include <string_view>
#include "core/GameClock.h"
#include "core/MultiData.h"
#include "core/bridge/Message.h"
#include "core/bridge/NativeEntryPoints.h"
#include "engine/director/Director.h"
#include "gameplay/rules/VersusLife.h"

namespace {

constexpr int kAttackType = 3;
constexpr std::size_t kInfoSize = 16;
// Added to kMinThink this gives 1.5 s + 2.5 s = kMaxThink, so the three values have to change
// together.
constexpr unsigned kThinkSteps = 2500; // milliseconds between the shortest and longest think
constexpr std::uint32_t kSeedStep = 0x9E3779B9u;

// Countries that have a flag image, and first names a player might show.
constexpr std::array<std::string_view, 12> kNationals{"KR", "JP", "US", "DE", "FR", "BR",
                                                      "GB", "CA", "IT", "ES", "MX", "TH"};
// Indexed by a draw modulo the size; changing the length or order of either list changes who a
// given seed produces.
constexpr std::array<std::string_view, 12> kNames{"Mina",  "Jonas", "Priya", "Kenji", "Lucia", "Omar",
                                                  "Sofia", "Tariq", "Emma",  "Diego", "Hana",  "Lars"};

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

std::string timerKey(const char* key) { return std::string("versus_bot_") + key; }

bool isSearch(int code)
{
    return code == MSG_MULTI_QUICK || code == MSG_MULTI_FRIENDS || code == MSG_MULTI_INVITATIONS;
}

} // namespace

VersusBot::VersusBot() = default;

// Pending actions capture `this`, so they must be gone before the object is. Without a director
// there is no scheduler to ask.
VersusBot::~VersusBot()
{
    if (eng::Director::hasInstance()) cancelAll();
}

// Every timer has this object as its target, which is what lets cancelAll() remove them together.
// The key tells the bot's timers apart.
void VersusBot::later(const char* key, float delay, std::function<void()> action)
{
    scheduler()->schedule([action = std::move(action)](float) { action(); }, this, 0, 0, delay, false, timerKey(key));
}

void VersusBot::cancelAll() { scheduler()->unscheduleAllForTarget(this); }

bool VersusBot::search(const HostRequest& request)
{
    const bool rematch = request.code == MSG_MULTI_REMATCH;
    if (!rematch && !isSearch(request.code)) return false;
    // A rematch needs an opponent who is still there: after leave() the state is Idle and the
    // request is refused.
    if (rematch && _state != State::Finished) return false;
    // Also stops a "leave" or "report" still pending from the last match, which would otherwise
    // fire into the new one.
    cancelAll();
    _state = State::Forming;
    // The match count keeps seeds apart when the clock stands still; it starts at 0, so the first
    // seed is the clock value alone, cut to 32 bits.
    const std::uint32_t seed = static_cast<std::uint32_t>(GameClock::now()) + kSeedStep * _matches++;
    _player = std::make_unique<VersusBotPlayer>(seed);
    // A rematch keeps the name and country, and so also skips these two draws from the new
    // player's stream.
    if (!rematch) chooseIdentity();
    // Copied into the action, since the match forms only after the delay.
    const std::vector<std::uint8_t> info = request.bytes;
    later("form", rematch ? kRematchTime : kSearchTime, [this, info] { formMatch(info); });
    return true;
}

void VersusBot::chooseIdentity()
{
    _name = kNames[_player->draw() % kNames.size()];
    _national = kNationals[_player->draw() % kNationals.size()];
}

void VersusBot::formMatch(const std::vector<std::uint8_t>& playerInfo)
{
    // State and lives are reset before the game is told anything, so a message relayed in response
    // meets a match that is ready for it.
    _state = State::Waiting;
    _myLife = kStartLife;
    _enemyLife = kStartLife;
    _win = 0;
    _drops.clear();
    // The two letters of the country fill the first two bytes; the other fourteen stay zero.
    std::array<std::uint8_t, kInfoSize> info{};
    info[0] = static_cast<std::uint8_t>(_national[0]);
    info[1] = static_cast<std::uint8_t>(_national[1]);
    NativeEntryPoints::receiveChar(MSG_ENEMY_NAME, _name);
    NativeEntryPoints::receive(MSG_MULTI_ENEMY_BACK);
    NativeEntryPoints::gameStart(false, playerInfo.data(), static_cast<int>(playerInfo.size()), info.data(),
                                 static_cast<int>(info.size()));
}

void VersusBot::relay(const HostRequest& request)
{
    switch (request.code) {
    case MSG_MULTI_READY:
        if (_state == State::Waiting) answerReady();
        break;
    case MSG_MULTI_DATA: receiveAttack(request.bytes); break;
    // The player's result: the bot's game is decided the other way.
    case MSG_MULTI_WIN:
        if (_state == State::Playing) finish(-1);
        break;
    case MSG_MULTI_LOSE:
        if (_state == State::Playing) finish(1);
        break;
    case MSG_MULTI_LEAVE:
        cancelAll();
        _state = State::Idle;
        break;
    default: break;
    }
}

// The state stays Waiting through the countdown; startPlay() changes it. The ready goes through
// the scheduler as well, not straight back from inside relay().
void VersusBot::answerReady()
{
    later("ready", 0, [] { NativeEntryPoints::receive(MSG_MULTI_READY); });
    later("start", kCountdown, [this] { startPlay(); });
}

void VersusBot::startPlay()
{
    _state = State::Playing;
    // _win is still 0 here, as only finish() sets it to anything else, so running out of time ends
    // the match without a winner.
    later("clock", kMatchTime, [this] { finish(_win); });
    scheduleMove();
}

void VersusBot::scheduleMove()
{
    // The remainder runs from 0 to 2500: a draw giving 1250 means 1.5 + 1.25 = 2.75 s. The draw
    // comes from the stream that also deals the pieces, so adding or removing one changes the rest
    // of the game.
    const float think = kMinThink + static_cast<float>(_player->draw() % (kThinkSteps + 1)) / 1000.0f;
    later("move", think, [this] { makeMove(); });
}

void VersusBot::makeMove()
{
    if (_state != State::Playing) return;
    const std::optional<VersusBotPlayer::Move> move = _player->chooseMove();
    if (!move) {
        finish(-1);
        return;
    }
    const std::int32_t gain = _player->play(*move);
    _drops.push_back({*move, gain});
    _enemyLife = tess::rules::takeAttack(_enemyLife, gain);
    const auto bytes = MULTI_DATA::make(kAttackType, gain).toBytes();
    if (_answerObserver) {
        HostRequest record;
        record.code = MSG_MULTI_DATA;
        record.form = HostRequest::Form::Bytes;
        record.bytes.assign(bytes.begin(), bytes.end());
        _answerObserver(record);
    }
    NativeEntryPoints::receiveByte(MSG_MULTI_DATA, bytes.data(), static_cast<int>(bytes.size()));
    // The player's life is checked first: a drop that beats the player wins even if it leaves the
    // bot with no further move.
    if (_enemyLife <= 0) finish(1);
    else if (!_player->canPlay()) finish(-1);
    else scheduleMove();
}

// Records before its own start count too: a person's game queues them until the clock runs.
void VersusBot::receiveAttack(const std::vector<std::uint8_t>& bytes)
{
    if (_state != State::Waiting && _state != State::Playing) return;
    const std::optional<MULTI_DATA> record = MULTI_DATA::fromBytes(bytes.data(), bytes.size());
    if (!record || record->type != kAttackType) return;
    _myLife = tess::rules::takeAttack(_myLife, record->getValue());
    if (_myLife <= 0) finish(-1);
}

// win is 1 when the bot won, -1 when it lost and 0 for neither. cancelAll() has to come first,
// because it would also remove the two timers set below. With 0 no result is reported and the bot
// just leaves after kStayTime.
void VersusBot::finish(int win)
{
    cancelAll();
    _win = win;
    _state = State::Finished;
    if (win != 0) {
        const int code = win == 1 ? MSG_MULTI_WIN : MSG_MULTI_LOSE;
        later("report", kReportDelay, [code] { NativeEntryPoints::receive(code); });
    }
    later("leave", kStayTime, [this] { leave(); });
}

void VersusBot::leave()
{
    _state = State::Idle;
    NativeEntryPoints::receive(MSG_MULTI_ENEMY_LEFT);
}
