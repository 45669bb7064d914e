/*
 * Sorts host messages by payload shape (code alone, number, text or bytes) into changes of game
 * and player state, while send and the host getters pass straight through to AndroidManager.
 * Messages that end a match meet in finishVersus; ad rewards and purchases meet in addGold. A
 * match begins in two stages: gameStart writes the versus state and schedules a timer, then start
 * builds the scene and swaps it in. removeInstance cancels that timer before it drops the
 * singleton.
 */
#include "core/bridge/Adapter.h"
#include <array>
#include <cctype>
#include <climits>
#include "core/GameManager.h"
#include "core/MultiData.h"
#include "core/PlayerInfo.h"
#include "core/StringUtil.h"
#include "core/bridge/AndroidManager.h"
#include "core/bridge/GameSceneFactory.h"
#include "core/bridge/Utf8.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"

namespace {

constexpr int kModeVersus = 4;
constexpr int kRewardAdGold = 10;
constexpr float kGameStartFade = 0.4f;
constexpr const char* kGameStartKey = "adapter_game_start";

Adapter*& instanceSlot()
{
    static Adapter* instance = nullptr;
    return instance;
}

AndroidManager* host() { return AndroidManager::getInstance(); }

GameManager* game() { return GameManager::getInstance(); }

PlayerInfo* player() { return PlayerInfo::getInstance(); }

// Gold never wraps around, whatever a host credits. The host counts a credit as delivered once
// this returns, so it is on disk by then.
void addGold(int amount)
{
    const int gold = player()->getGold();
    // The test subtracts from INT_MAX because gold + amount could itself overflow: with 2147483600
    // gold and a credit of 100 the limit is 2147483547, so the total becomes INT_MAX. It relies on
    // amount being zero or more; a negative one would overflow the subtraction.
    player()->setGold(gold > INT_MAX - amount ? INT_MAX : gold + amount);
    player()->commitSave();
}

// Leading decimal digits after optional blanks; 0 when there are none. Saturates instead of
// overflowing, and takes no sign: a reward is never negative.
int readLeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    long long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        n = n * 10 + (text[i] - '0');
        // Tested after every digit, so n is at most INT_MAX before the next multiplication and
        // long long cannot overflow, however long the text. " 250 gold" gives 250, "-5" gives 0.
        if (n > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(n);
}

bool isAsciiLetter(std::uint8_t c) { return std::isalpha(c) != 0 && c < 0x80; }

// The opponent's country from the first two bytes of its info. Anything but letters gives "none"
// because the code ends up in image paths.
std::string readNational(const std::uint8_t* b, int lengthB)
{
    // The null and length tests come first, so both bytes exist when they are read. 'K' and 'R'
    // give "KR"; the case is kept.
    if (b == nullptr || lengthB < 2 || !isAsciiLetter(b[0]) || !isAsciiLetter(b[1])) return "none";
    return {static_cast<char>(b[0]), static_cast<char>(b[1])};
}

// Outside versus mode a result changes nothing. It is stored before the finish flag, so code that
// sees the flag finds the result in place.
void finishVersus(int win)
{
    if (!game()->isCorrectMode(kModeVersus)) return;
    game()->setWin(win);
    game()->setGameFinish(true);
}

} // namespace

Adapter* Adapter::getInstance()
{
    Adapter*& slot = instanceSlot();
    if (slot == nullptr) {
        slot = new Adapter();
        slot->retain();
    }
    return slot;
}

void Adapter::removeInstance()
{
    Adapter*& slot = instanceSlot();
    if (slot == nullptr) return;
    // The timer from gameStart is registered under this object. If it fired after the release, its
    // lambda would create a new Adapter through getInstance.
    if (eng::Director::hasInstance()) eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(slot);
    slot->release();
    slot = nullptr;
}

void Adapter::send(int code) { host()->send(code); }

void Adapter::send(int code, int value) { host()->send(code, value); }

void Adapter::send(int code, const std::string& text) { host()->send(code, text); }

void Adapter::send(int code, const std::string& text, int value) { host()->send(code, text, value); }

void Adapter::send(int code, const std::string& text, int a, int b) { host()->send(code, text, a, b); }

void Adapter::send(int code, const std::string& a, const std::string& b, const std::string& c)
{
    host()->send(code, a, b, c);
}

void Adapter::send(int code, const std::uint8_t* bytes, int length) { host()->send(code, bytes, length); }

void Adapter::send(int code, int value, const std::uint8_t* bytes, int length)
{
    host()->send(code, value, bytes, length);
}

void Adapter::receive(int code)
{
    switch (code) {
    case MSG_MULTI_READY: game()->setReadyForStart(true); break;
    case MSG_MULTI_VICTORY: finishVersus(1); break;
    // A win message stores -1 and a lose message stores 1, the same value as a victory or a
    // departed opponent.
    case MSG_MULTI_WIN: finishVersus(-1); break;
    case MSG_MULTI_LOSE: finishVersus(1); break;
    case MSG_MULTI_INFO_REQUEST:
        send(MSG_MULTI_INFO, player()->getMultiInfo(), player()->getMultiInfoLength());
        break;
    case MSG_MULTI_ENEMY_BACK: game()->setEnemyLeft(false); break;
    case MSG_MULTI_ENEMY_LEFT:
        game()->setEnemyLeft(true);
        finishVersus(1);
        break;
    case MSG_SIGN_IN:
        // Set before the achievement check, so the check already runs with the signed-in state.
        game()->setSignin(true);
        player()->checkAchievements();
        break;
    case MSG_SIGN_OUT: game()->setSignin(false); break;
    case MSG_AD_REWARD_DONE: addGold(kRewardAdGold); break;
    case MSG_AD_REWARD_READY: game()->setRewardAdReady(true); break;
    default: break;
    }
}

void Adapter::receive(int code, int value)
{
    if (code == MSG_PURCHASE) setInappPurchase(value);
}

void Adapter::receive(int code, const std::string& rawText)
{
    const std::string text = toValidUtf8(rawText);
    switch (code) {
    case MSG_CLOUD_LOAD:
        // Written back and uploaded even when the remote copy was older: the host then holds ours.
        player()->load(text);
        player()->save(true);
        break;
    case MSG_OPEN_REWARD: player()->setReward(readLeadingNumber(text)); break;
    case MSG_PRICES: game()->setPrices(text); break;
    case MSG_ENEMY_NAME: game()->setEnemyName(text); break;
    default: break;
    }
}

void Adapter::receive(int code, const std::uint8_t* bytes, int length)
{
    // A negative length has to be turned away before the cast below, which would make -1 a huge
    // size.
    if (code != MSG_MULTI_DATA || length < 0) return;
    const auto data = MULTI_DATA::fromBytes(bytes, static_cast<std::size_t>(length));
    if (!data) return;
    game()->pushMultiData(*data);
}

std::string Adapter::getAppName() { return host()->getAppName(); }

std::string Adapter::getVersionName() { return host()->getVersionName(); }

std::string Adapter::getLanguage() { return host()->getLanguage(); }

std::string Adapter::getNational() { return host()->getNational(); }

std::string Adapter::getStr(const std::string& key) { return StringUtil::getInstance()->getText(key); }

int Adapter::getWinCount() { return player()->getWinCount(); }

int Adapter::getLoseCount() { return player()->getLoseCount(); }

int Adapter::getMapLevel() { return player()->getLevel(); }

int Adapter::getMode() { return 0; }

void Adapter::callbackAchievement(const std::string& id) { player()->callbackAchievement(toValidUtf8(id)); }

void Adapter::setInappPurchase(int index)
{
    static constexpr std::array<int, 6> kPackGold{200, 500, 1100, 3600, 6500, 15000};
    // Entry 0 doubles as the fallback: index 3 gives 3600 gold, while 0, 6 and -1 all give 200.
    const bool known = index >= 1 && index < static_cast<int>(kPackGold.size());
    addGold(kPackGold[known ? static_cast<std::size_t>(index) : 0]);
}

// The state is written before the timer is set, so the scene built in start finds it ready. The
// first byte array and its length are ignored. The lambda fetches the instance again when it fires
// instead of holding a pointer.
void Adapter::gameStart(bool first, const std::uint8_t*, int, const std::uint8_t* b, int lengthB)
{
    game()->setGameMode(kModeVersus);
    game()->setMyFirst(first);
    game()->setEnemyNational(readNational(b, lengthB));
    game()->resetMultiData();

    // On the director's scheduler rather than the running screen's: a transition that is running
    // now would take the timer with it when it ends.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float dt) { Adapter::getInstance()->start(dt); }, this, 0, 0, 0, false, kGameStartKey);
}

void Adapter::start(float)
{
    // Without a scene the current screen stays, while the versus state set by gameStart remains.
    eng::RefPtr<eng::Scene> scene = GameSceneFactory::createGameScene();
    if (!scene) return;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kGameStartFade, scene));
}
