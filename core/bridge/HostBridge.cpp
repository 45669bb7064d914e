/*
 * Carries traffic between the game and the installed host in both directions. Outgoing, each send
 * overload packs its arguments into a HostRequest and passes it through forward, the one place
 * that clears the cancelled-search flag and checks for a host. Incoming, the receive overloads
 * switch on the code and apply the answer to GameManager or PlayerInfo, ignoring codes they do not
 * handle. A match runs from a search request to gameStart, which resets the match state and
 * schedules start to swap the scene. Text from the host passes through toValidUtf8 before the game
 * uses it.
 */
#include "core/bridge/HostBridge.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <vector>
#include "core/GameManager.h"
#include "core/MultiData.h"
#include "core/PlayerInfo.h"
#include "core/StringUtil.h"
#include "core/bridge/GameSceneFactory.h"
#include "core/bridge/HostInterface.h"
#include "core/bridge/Utf8.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"

namespace {

constexpr int kModeVersus = 4;
constexpr int kRewardAdGold = 10;
constexpr float kGameStartFade = 0.4f;
constexpr const char* kGameStartKey = "host_bridge_game_start";

// Returns a reference to the pointer, so getInstance and removeInstance can both replace what the
// slot holds. After a removal the slot is null and the next getInstance builds a new bridge.
HostBridge*& instanceSlot()
{
    static HostBridge* instance = nullptr;
    return instance;
}

// Apart from the instance, so that removing it leaves the installed host in place.
HostInterface*& hostSlot()
{
    static HostInterface* host = nullptr;
    return host;
}

std::vector<std::uint8_t> copyBytes(const std::uint8_t* bytes, int length)
{
    // A null pointer or a length of zero or less gives an empty vector; a negative length would
    // otherwise form a reversed range.
    if (bytes == nullptr || length <= 0) return {};
    return {bytes, bytes + length};
}

// Arguments a form does not use keep their defaults, 0 or empty, so a host can read the fields
// without meeting stale values.
HostRequest makeRequest(int code, HostRequest::Form form, std::array<int, 2> ints = {},
                        std::array<std::string, 3> texts = {}, std::vector<std::uint8_t> bytes = {})
{
    HostRequest r;
    r.code = code;
    r.form = form;
    r.ints = ints;
    r.texts = std::move(texts);
    r.bytes = std::move(bytes);
    return r;
}

GameManager* game() { return GameManager::getInstance(); }

PlayerInfo* player() { return PlayerInfo::getInstance(); }

// Gold never wraps around, whatever a host credits. The host counts a credit as delivered once
// this returns, so it is on disk by then.
void addGold(int amount)
{
    const int gold = player()->getGold();
    // Compares against INT_MAX - amount because gold + amount could itself overflow. With gold 5
    // below INT_MAX and amount 10 the test holds and gold becomes INT_MAX. The amount must not be
    // negative, or the subtraction would overflow instead.
    player()->setGold(gold > INT_MAX - amount ? INT_MAX : gold + amount);
    player()->commitSave();
}

// Leading decimal digits after optional blanks; 0 when there are none. Saturates instead of
// overflowing, and takes no sign: a reward is never negative.
int readLeadingNumber(const std::string& text)
{
    // For example " 250 gold" gives 250, while "-5" gives 0 because the scan stops at the sign.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    long long n = 0;
    // The cast to unsigned char matters: isdigit and isspace are undefined for negative char
    // values, which UTF-8 bytes can be.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        n = n * 10 + (text[i] - '0');
        // Checked after each digit, so n is at most INT_MAX before the next multiplication and the
        // long long cannot overflow however long the text is.
        if (n > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(n);
}

// isalpha follows the C locale and may accept bytes above 0x7F; the second test keeps the result
// to ASCII.
bool isAsciiLetter(std::uint8_t c) { return std::isalpha(c) != 0 && c < 0x80; }

// The opponent's country from the first two bytes of its info. Anything but letters gives "none"
// because the code ends up in image paths.
std::string readNational(const std::uint8_t* b, int lengthB)
{
    // The length test comes before the bytes are read. "us" followed by more bytes gives "us" with
    // its case kept; "u1" gives "none".
    if (b == nullptr || lengthB < 2 || !isAsciiLetter(b[0]) || !isAsciiLetter(b[1])) return "none";
    return {static_cast<char>(b[0]), static_cast<char>(b[1])};
}

// A request that asks the host for a match, directly or after signing in.
bool isVersusSearch(const HostRequest& request)
{
    switch (request.code) {
    case MSG_MULTI_QUICK:
    case MSG_MULTI_FRIENDS:
    case MSG_MULTI_INVITATIONS:
    case MSG_MULTI_REMATCH: return true;
    // Signing in counts as a search only when its int argument is MSG_MULTI_QUICK. A plain
    // send(MSG_SIGN_IN) leaves ints[0] at 0 and does not count.
    case MSG_SIGN_IN: return request.ints[0] == MSG_MULTI_QUICK;
    default: return false;
    }
}

// Does nothing outside versus mode, so a late result cannot end another kind of game. The result
// is stored before the finish flag, so code that sees the flag finds the result already set.
void finishVersus(int win)
{
    if (!game()->isCorrectMode(kModeVersus)) return;
    game()->setWin(win);
    game()->setGameFinish(true);
}

} // namespace

HostBridge* HostBridge::getInstance()
{
    HostBridge*& slot = instanceSlot();
    if (slot == nullptr) {
        slot = new HostBridge();
        // The slot's own reference, given back by release in removeInstance.
        slot->retain();
    }
    return slot;
}

void HostBridge::removeInstance()
{
    HostBridge*& slot = instanceSlot();
    if (slot == nullptr) return;
    // gameStart schedules its timer with this object as the target, so pending timers are dropped
    // before the reference is released.
    if (eng::Director::hasInstance()) eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(slot);
    slot->release();
    slot = nullptr;
}

void HostBridge::setHost(HostInterface* host) { hostSlot() = host; }

HostInterface* HostBridge::getHost() const { return hostSlot(); }

void HostBridge::forward(const HostRequest& request)
{
    // Cleared before the host sees the request, so the match answering this search is not refused
    // by gameStart because of an earlier cancel. It happens even when no host is installed.
    if (isVersusSearch(request)) game()->setSearchCancelled(false);
    if (hostSlot() == nullptr) return;
    hostSlot()->send(request);
}

std::string HostBridge::getText(HostText which)
{
    if (hostSlot() == nullptr) return {};
    return toValidUtf8(hostSlot()->getText(which));
}

using Form = HostRequest::Form;

// In all the overloads the Form tells the host which fields carry arguments; a single int always
// travels in ints[0].
void HostBridge::send(int code) { forward(makeRequest(code, Form::None)); }

void HostBridge::send(int code, int value) { forward(makeRequest(code, Form::Int, {value, 0})); }

void HostBridge::send(int code, const std::string& text) { forward(makeRequest(code, Form::Text, {}, {text})); }

void HostBridge::send(int code, const std::string& text, int value)
{
    forward(makeRequest(code, Form::TextInt, {value, 0}, {text}));
}

void HostBridge::send(int code, const std::string& text, int a, int b)
{
    forward(makeRequest(code, Form::TextIntInt, {a, b}, {text}));
}

void HostBridge::send(int code, const std::string& a, const std::string& b, const std::string& c)
{
    forward(makeRequest(code, Form::ThreeTexts, {}, {a, b, c}));
}

// The bytes are copied into the request, so the caller may reuse its buffer as soon as this
// returns.
void HostBridge::send(int code, const std::uint8_t* bytes, int length)
{
    forward(makeRequest(code, Form::Bytes, {}, {}, copyBytes(bytes, length)));
}

void HostBridge::send(int code, int value, const std::uint8_t* bytes, int length)
{
    forward(makeRequest(code, Form::IntBytes, {value, 0}, {}, copyBytes(bytes, length)));
}

void HostBridge::cancelVersusSearch()
{
    send(MSG_MULTI_LEAVE);
    // This flag makes gameStart return early. MSG_MULTI_LEAVE is not a search code, so forward
    // leaves the flag alone.
    game()->setSearchCancelled(true);
}

void HostBridge::receive(int code)
{
    switch (code) {
    case MSG_MULTI_READY: game()->setReadyForStart(true); break;
    case MSG_MULTI_VICTORY: finishVersus(1); break;
    case MSG_MULTI_WIN: finishVersus(-1); break;
    case MSG_MULTI_LOSE: finishVersus(1); break;
    // Answered at once with the player's own info, sent as MSG_MULTI_INFO in the bytes form.
    case MSG_MULTI_INFO_REQUEST: send(MSG_MULTI_INFO, player()->getMultiInfo(), player()->getMultiInfoLength()); break;
    case MSG_MULTI_ENEMY_BACK: game()->setEnemyLeft(false); break;
    case MSG_MULTI_ENEMY_LEFT:
        // The flag is set in any mode; finishVersus then ends the game as a win only if versus
        // mode is on.
        game()->setEnemyLeft(true);
        finishVersus(1);
        break;
    case MSG_SIGN_IN:
        game()->setSignin(true);
        player()->checkAchievements();
        break;
    case MSG_SIGN_OUT: game()->setSignin(false); break;
    case MSG_AD_REWARD_DONE: addGold(kRewardAdGold); break;
    case MSG_AD_REWARD_READY: game()->setRewardAdReady(true); break;
    default: break;
    }
}

void HostBridge::receive(int code, int value)
{
    switch (code) {
    case MSG_PURCHASE: setInappPurchase(value); break;
    case MSG_MULTI_CLOCK:
        // A negative clock is stored as 0.
        if (game()->isCorrectMode(kModeVersus)) game()->setRefereeClock(std::max(value, 0));
        break;
    case MSG_MULTI_RESULT:
        // Clamped to the three results the game knows, so 5 counts as 1 and -7 as -1.
        if (game()->isCorrectMode(kModeVersus)) finishVersus(std::clamp(value, -1, 1));
        break;
    case MSG_MULTI_LINK: game()->setLinkLost(value != 0); break;
    default: break;
    }
}

void HostBridge::receive(int code, const std::string& rawText)
{
    // Converted before the switch, so every case below works on well-formed text.
    const std::string text = toValidUtf8(rawText);
    switch (code) {
    case MSG_CLOUD_LOAD:
        // Written back and uploaded even when the remote copy was older: the host then holds ours.
        player()->load(text);
        player()->save(true);
        break;
    // Stores the number as the pending reward through setReward; the gold total is not changed
    // here.
    case MSG_OPEN_REWARD: player()->setReward(readLeadingNumber(text)); break;
    case MSG_PRICES: game()->setPrices(text); break;
    case MSG_ENEMY_NAME: game()->setEnemyName(text); break;
    default: break;
    }
}

void HostBridge::receive(int code, const std::uint8_t* bytes, int length)
{
    // A negative length is refused before the cast to size_t, which would turn -1 into a huge
    // size.
    if (code != MSG_MULTI_DATA || length < 0) return;
    const auto data = MULTI_DATA::fromBytes(bytes, static_cast<std::size_t>(length));
    // Bytes that fromBytes cannot turn into a MULTI_DATA are dropped and nothing is queued.
    if (!data) return;
    game()->pushMultiData(*data);
}

// This getter and the next three ask the host on every call; nothing is cached here.
std::string HostBridge::getAppName() { return getText(HostText::AppName); }

std::string HostBridge::getVersionName() { return getText(HostText::VersionName); }

std::string HostBridge::getLanguage() { return getText(HostText::Language); }

std::string HostBridge::getNational() { return getText(HostText::National); }

// Looks the key up in the game's own StringUtil texts and does not involve the host.
std::string HostBridge::getStr(const std::string& key) { return StringUtil::getInstance()->getText(key); }

int HostBridge::getWinCount() { return player()->getWinCount(); }

int HostBridge::getLoseCount() { return player()->getLoseCount(); }

int HostBridge::getMapLevel() { return player()->getLevel(); }

int HostBridge::getMode() { return 0; }

void HostBridge::callbackAchievement(const std::string& id) { player()->callbackAchievement(toValidUtf8(id)); }

// Indices 1 to 5 pick their own entry, so 3 credits 3600. Any other value, such as 0 or 9, credits
// the first entry, 200. addGold also saves.
void HostBridge::setInappPurchase(int index)
{
    static constexpr std::array<int, 6> kPackGold{200, 500, 1100, 3600, 6500, 15000};
    const bool known = index >= 1 && index < static_cast<int>(kPackGold.size());
    addGold(kPackGold[known ? static_cast<std::size_t>(index) : 0]);
}

void HostBridge::gameStart(bool first, const std::uint8_t*, int, const std::uint8_t* b, int lengthB)
{
    // Comes first so that a refused match leaves the mode and the match state untouched.
    if (game()->isSearchCancelled()) return;
    game()->setGameMode(kModeVersus);
    game()->setMyFirst(first);
    game()->setEnemyNational(readNational(b, lengthB));
    game()->resetMultiData();
    // A result or clock of the last match must not end or time this one.
    game()->setGameFinish(false);
    game()->setRefereed(false);
    game()->setLinkLost(false);

    // On the director's scheduler rather than the running screen's: a transition that is running
    // now would take the timer with it when it ends.
    eng::Director::getInstance()->getScheduler()->schedule([](float dt) { HostBridge::getInstance()->start(dt); }, this,
                                                           0, 0, 0, false, kGameStartKey);
}

void HostBridge::start(float)
{
    eng::RefPtr<eng::Scene> scene = GameSceneFactory::createGameScene();
    // Without a scene the current screen stays, though gameStart has already set versus mode.
    if (!scene) return;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kGameStartFade, scene));
}
