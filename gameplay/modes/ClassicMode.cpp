#include "gameplay/modes/ClassicMode.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "gameplay/GameScene.h"
#include "gameplay/modes/ClassicCoins.h"
#include "gameplay/modes/HudNodes.h"

namespace {

constexpr float kRowY = 1085;
constexpr float kScoreScale = 0.51f;

} // namespace

std::unique_ptr<GamePart> ClassicMode::create(GameScene&)
{
    if (!GameManager::getInstance()->isCorrectMode(GameScene::kModeClassic)) return nullptr;
    return std::make_unique<ClassicMode>();
}

bool ClassicMode::startGame(GameScene& scene)
{
    scene.loadClassicInfo(scene.getScore());
    scene.setCreateAbleBlockList();
    scene.createDPBlock(false);
    return true;
}

void ClassicMode::drawClassicUI(GameScene& scene)
{
    eng::Node* top = scene.getTopUi();
    addHudSprite(top, "res/ingame/2classic/classic_coin.webp", eng::Vec2(75, kRowY));
    _coinNumber = addHudNumber(top, groupedNumber(scene.getEarnedCoins()), eng::Vec2(75, 1062), 0.3f);
    // The best score stays as it was when the game began; the results popup raises it.
    _bestNumber = addHudNumber(top, groupedNumber(PlayerInfo::getInstance()->getClassicBest()), eng::Vec2(330, kRowY),
                               kScoreScale, SpriteNumber::RIGHT);
    addHudSprite(&scene, "res/ingame/2classic/classic_trophy.webp", eng::Vec2(360, kRowY));
    _scoreNumber = addHudNumber(top, groupedNumber(scene.getScore()), eng::Vec2(390, kRowY), kScoreScale,
                                SpriteNumber::LEFT);
}

void ClassicMode::onDrop(GameScene& scene, const tess::rules::DropResult&) { refreshClassicUI(scene); }

void ClassicMode::refreshClassicUI(GameScene& scene)
{
    if (_scoreNumber) _scoreNumber->setNum(groupedNumber(scene.getScore()));
    const int level = scene.classicTable().levelForScore(scene.getScore());
    if (level != scene.getBlockLevel()) scene.loadBlockLevelInfo(level);
}

void ClassicMode::createClassicCoin(GameScene& scene)
{
    std::array<int, 3> counts{};
    for (int slot = 0; slot < 3; ++slot) counts[static_cast<size_t>(slot)] = scene.getCandidate(slot)->getCellCount();
    const CoinDeal deal = handOutCoins(scene.getScore(), scene.getCoinScore(), counts, scene.random());
    scene.setCoinScore(deal.coinScore);
    for (int slot : deal.slots) scene.getCandidate(slot)->setGold(true);
}

void ClassicMode::onEarnedGold(GameScene& scene, bool)
{
    if (_coinNumber) _coinNumber->setNum(groupedNumber(scene.getEarnedCoins()));
}
