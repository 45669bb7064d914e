#include "gameplay/modes/ClassicMode.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/StringUtil.h"
#include "engine/nodes/Label.h"
#include "gameplay/GameScene.h"
#include "gameplay/feel/ClearCheer.h"
#include "gameplay/feel/PopWord.h"
#include "gameplay/modes/ClassicCoins.h"
#include "gameplay/modes/HudNodes.h"

namespace {

constexpr float kRowY = 1085;
// The score is what the player watches: large in the middle; the best sits small at the side
// under its label.
constexpr float kScoreScale = 0.9f;
const eng::Vec2 kScoreAt(300, kRowY);
constexpr float kBestScale = 0.36f;
const eng::Vec2 kBestAt(555, 1070);
const eng::Vec2 kBestLabelAt(555, 1110);
const eng::Vec2 kTrophyAt(478, kRowY);
constexpr float kTrophyScale = 0.8f;
constexpr float kLabelSize = 22;
const eng::Size kLabelBox(150, 30);
const eng::Color4B kLabelColour(200, 210, 255, 255);
constexpr const char* kFont = "fonts/arial.ttf";
const eng::Vec2 kNewBestAt(360, 820);
constexpr float kNewBestSize = 64;
constexpr float kNewBestHold = 0.9f;
constexpr const char* kGoldRefreshKey = "classicGold";

} // namespace

std::unique_ptr<GamePart> ClassicMode::create(GameScene&)
{
    if (!GameManager::getInstance()->isCorrectMode(GameScene::kModeClassic)) return nullptr;
    return std::make_unique<ClassicMode>();
}

bool ClassicMode::startGame(GameScene& scene)
{
    // The score's data is loaded before the block list is made, and the deal comes last so that it
    // finds both ready.
    scene.loadClassicInfo(scene.getScore());
    scene.setCreateAbleBlockList();
    scene.createDPBlock(false);
    return true;
}

void ClassicMode::drawClassicUI(GameScene& scene)
{
    eng::Node* top = scene.getTopUi();
    addHudSprite(top, "res/ingame/2classic/classic_coin.webp", eng::Vec2(75, kRowY));
    _coinsShown = scene.getEarnedCoins();
    _coinNumber = addHudNumber(top, groupedNumber(shownGold()), eng::Vec2(75, 1062), 0.3f);
    // The gold can change under the game too (the shop sells items for it).
    scene.schedule([this](float) { refreshGold(); }, kGoldRefreshKey);
    // The stored best is raised by the results popup; the bar shows the score once it passes it.
    _best = PlayerInfo::getInstance()->getClassicBest();
    _bestNumber = addHudNumber(top, groupedNumber(_best), kBestAt, kBestScale);
    addHudSprite(top, "res/ingame/2classic/classic_trophy.webp", kTrophyAt, kTrophyScale);
    eng::RefPtr<eng::Label> label =
        eng::Label::createWithSystemFont(StringUtil::getInstance()->getText("SCORE_BEST"), kFont, kLabelSize, kLabelBox,
                                         eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setTextColor(kLabelColour);
    label->enableBold(true);
    label->setPosition(kBestLabelAt);
    top->addChild(label, kHudZ);
    _bestLabel = label;
    _scoreNumber = addHudNumber(top, groupedNumber(scene.getScore()), kScoreAt, kScoreScale);
    // A game resumed past the best has had its moment.
    _newBestShown = _best <= 0 || scene.getScore() > _best;
}

void ClassicMode::onDrop(GameScene& scene, const tess::rules::DropResult& drop)
{
    refreshClassicUI(scene);
    if (_newBestShown || scene.getScore() <= _best) return;
    _newBestShown = true;
    const eng::Vec2 at(kNewBestAt.x, ClearCheer::secondWordY(drop, kNewBestAt.y));
    popWord(&scene, StringUtil::getInstance()->getText("SCORE_NEW_BEST"), kNewBestSize, at, kNewBestName,
            ClearCheer::kZ, kNewBestHold);
}

void ClassicMode::refreshClassicUI(GameScene& scene)
{
    if (_scoreNumber) _scoreNumber->setNum(groupedNumber(scene.getScore()));
    if (_bestNumber) _bestNumber->setNum(groupedNumber(std::max(_best, scene.getScore())));
    const int level = scene.classicTable().levelForScore(scene.getScore());
    if (level != scene.getBlockLevel()) scene.loadBlockLevelInfo(level);
}

// Must run after the tray is dealt, since it reads the new pieces' cell counts. From score 120 and
// coinScore 0, two coins go to the two largest pieces and coinScore becomes 100; the other 20
// points wait for the next deal.
void ClassicMode::createClassicCoin(GameScene& scene)
{
    std::array<int, 3> counts{};
    for (int slot = 0; slot < 3; ++slot) counts[static_cast<size_t>(slot)] = scene.getCandidate(slot)->getCellCount();
    const CoinDeal deal = handOutCoins(scene.getScore(), scene.getCoinScore(), counts, scene.random());
    // Stored even when no coin was due; the value is then unchanged.
    scene.setCoinScore(deal.coinScore);
    for (int slot : deal.slots) scene.getCandidate(slot)->setGold(true);
}

// The counter goes up coin by coin as they land, behind the count the game keeps.
void ClassicMode::onEarnedGold(GameScene&, bool)
{
    ++_coinsShown;
    refreshGold();
}

// The player's gold with the coins this game has brought in so far (paid with the results).
int ClassicMode::shownGold() const { return PlayerInfo::getInstance()->getGold() + _coinsShown; }

void ClassicMode::refreshGold()
{
    const std::string shown = groupedNumber(shownGold());
    if (_coinNumber && _coinNumber->getText() != shown) _coinNumber->setNum(shown);
}
