#pragma once
#include <array>
#include <deque>
#include <string>
#include <utility>

#include "core/MultiData.h"

// GameManager: state that lives only while the app runs (mode, versus match and its message
// queue, device language and country, prices, ad pacing). Singleton; nothing is saved. Texts
// from the host are cut to their field sizes, never inside a UTF-8 character.
class GameManager {
public:
    static constexpr int kPriceCount = 6;
    static constexpr std::size_t kEnemyNameMax = 256;
    static constexpr std::size_t kNationalMax = 7;
    static constexpr std::size_t kLanguageMax = 15;
    static constexpr std::size_t kPriceMax = 63;
    static constexpr std::size_t kPriceListMax = 511;
    // Records waiting for the versus game; beyond this an attack is added to the newest one.
    static constexpr std::size_t kMultiDataMax = 64;

    static GameManager* getInstance();
    // Test hook: the initial values; pointers stay valid.
    static void reset();

    void setGameMode(int mode) { _gameMode = mode; }
    int getGameMode() const { return _gameMode; }
    bool isCorrectMode(int mask) const { return (_gameMode & mask) != 0; }

    void setSignin(bool signedIn) { _signin = signedIn; }
    bool isSignin() const { return _signin; }
    void setWin(int win) { _win = win; }
    int getWin() const { return _win; }
    bool isWin() const { return _win == 1; }
    void setGameFinish(bool finished) { _gameFinish = finished; }
    bool isGameFinish() const { return _gameFinish; }
    void setEnemyLeft(bool left) { _enemyLeft = left; }
    bool isEnemyLeft() const { return _enemyLeft; }
    void setReadyForStart(bool ready) { _readyForStart = ready; }
    bool isReadyForStart() const { return _readyForStart; }
    // The player took back a versus search: a match the host forms for it is not opened.
    void setSearchCancelled(bool cancelled) { _searchCancelled = cancelled; }
    bool isSearchCancelled() const { return _searchCancelled; }
    void setMyFirst(bool first) { _myFirst = first; }
    bool isMyFirst() const { return _myFirst; }

    // Online versus with a referee: its latest clock (tenths of a second left, taken once; -1
    // when none came since) and whether a side's link is lost. A match ends only by its result.
    void setRefereeClock(int tenths)
    {
        _refereeClock = tenths;
        _refereed = true;
    }
    int takeRefereeClock() { return std::exchange(_refereeClock, -1); }
    void setRefereed(bool refereed) { _refereed = refereed; }
    bool isRefereed() const { return _refereed; }
    void setLinkLost(bool lost) { _linkLost = lost; }
    bool isLinkLost() const { return _linkLost; }

    void setEnemyName(const std::string& name);
    const std::string& getEnemyName() const { return _enemyName; }
    void setEnemyNational(const std::string& national);
    const std::string& getEnemyNational() const { return _enemyNational; }

    // Only attacks are queued: a flood of junk never stands between the game and a real one.
    void pushMultiData(const MULTI_DATA& data);
    // The oldest record, or type 0 / value 0 when the queue is empty.
    MULTI_DATA getMultiData();
    void resetMultiData() { _multiData.clear(); }
    std::size_t getMultiDataCount() const { return _multiData.size(); }

    // Asked of the host while the stored value is still the initial one.
    const std::string& getMyLanguage();
    const std::string& getMyNational();

    void setFacebookBtnSlide(bool slide) { _facebookBtnSlide = slide; }
    bool isFacebookBtnSlide() const { return _facebookBtnSlide; }

    void setPrices(const std::string& list);
    // Index 0..5; any other index gives the first label's default.
    const std::string& getPrices(int index) const;

    void setRewardAdReady(bool ready) { _rewardAdReady = ready; }
    bool isRewardAdReady() const { return _rewardAdReady; }
    void setContinueCount(int count) { _continueCount = count; }
    int getContinueCount() const { return _continueCount; }
    void setMenuAdCount(int count) { _menuAdCount = count; }
    int getMenuAdCount() const { return _menuAdCount; }
    void setNextAdCount(int count) { _nextAdCount = count; }
    int getNextAdCount() const { return _nextAdCount; }
    void setRetryAdCount(int count) { _retryAdCount = count; }
    int getRetryAdCount() const { return _retryAdCount; }

private:
    int _gameMode = 0;
    bool _signin = false;
    int _win = 0;
    bool _gameFinish = false;
    bool _enemyLeft = true;
    bool _readyForStart = false;
    bool _searchCancelled = false;
    bool _myFirst = false;
    bool _refereed = false;
    int _refereeClock = -1;
    bool _linkLost = false;
    std::string _enemyName = "Player";
    std::string _enemyNational = "none";
    std::deque<MULTI_DATA> _multiData;
    std::string _language = "en";
    std::string _national = "none";
    bool _facebookBtnSlide = false;
    std::array<std::string, kPriceCount> _prices{"BUY", "BUY", "BUY", "BUY", "BUY", "BUY"};
    bool _rewardAdReady = false;
    int _continueCount = 0;
    int _menuAdCount = 0;
    int _nextAdCount = 0;
    int _retryAdCount = 0;
};
