/*
 * Keeps the per-run state and trims host text to its field limits before storing it. Versus
 * attacks pass through a bounded first-in, first-out queue, filled by pushMultiData() and drained
 * by getMultiData(). Language and country are fetched from the host on demand, their initial
 * values doubling as the mark for not yet known.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cstdint>

#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"

GameManager* GameManager::getInstance()
{
    static GameManager instance;
    return &instance;
}

void GameManager::reset() { *getInstance() = GameManager(); }

void GameManager::setEnemyName(const std::string& name) { _enemyName = StringUtil::cutText(name, kEnemyNameMax); }

void GameManager::setEnemyNational(const std::string& national)
{
    _enemyNational = StringUtil::cutText(national, kNationalMax);
}

// A full queue folds the attack into the newest record (saturating), so no damage is lost.
void GameManager::pushMultiData(const MULTI_DATA& data)
{
    if (!data.isAttack()) return;
    if (_multiData.size() < kMultiDataMax) {
        _multiData.push_back(data);
        return;
    }
    MULTI_DATA& newest = _multiData.back();
    // Summed in 64 bits, since two int32 values can overflow: 2147483647 + 10 is then capped at
    // 2147483647.
    const std::int64_t sum = std::int64_t{newest.getValue()} + data.getValue();
    newest =
        MULTI_DATA::make(MULTI_DATA::kAttackType, static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX)));
}

MULTI_DATA GameManager::getMultiData()
{
    if (_multiData.empty()) {
        return {};
    }
    const MULTI_DATA front = _multiData.front();
    _multiData.pop_front();
    return front;
}

// An English device asks every time: "en" is both the initial value and a real answer.
const std::string& GameManager::getMyLanguage()
{
    if (_language == "en") {
        _language = StringUtil::cutText(HostBridge::getInstance()->getLanguage(), kLanguageMax);
    }
    return _language;
}

const std::string& GameManager::getMyNational()
{
    if (_national == "none") {
        const std::string answer = StringUtil::cutText(HostBridge::getInstance()->getNational(), kNationalMax);
        // An empty answer is stored as "none", so the next call asks the host again.
        _national = answer.empty() ? "none" : answer;
    }
    return _national;
}

void GameManager::setPrices(const std::string& list)
{
    const std::string text = StringUtil::cutText(list, kPriceListMax);
    int index = 0;
    std::size_t start = 0;
    while (index < kPriceCount && start <= text.size()) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Empty pieces use up no slot: "1.99||2.99" fills slots 0 and 1, and slots 2 to 5 keep
        // their earlier labels.
        if (end > start) {
            _prices[static_cast<std::size_t>(index++)] =
                StringUtil::cutText(text.substr(start, end - start), kPriceMax);
        }
        // After the last piece this passes text.size(), which ends the loop.
        start = end + 1;
    }
}

const std::string& GameManager::getPrices(int index) const
{
    if (index < 0 || index >= kPriceCount) {
        // Static, so the returned reference stays valid after the call.
        static const std::string fallback = "BUY";
        return fallback;
    }
    return _prices[static_cast<std::size_t>(index)];
}
