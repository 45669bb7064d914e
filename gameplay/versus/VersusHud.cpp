/*
 * Builds the versus display once and then updates the few nodes that change. The clock hangs on
 * the scene itself, the players' flags, names and lives on its top UI node. build has to run
 * before the other methods, since they use the stored pointers without a null check. The life
 * numbers also serve as the record of what was last shown, and showMyLife works out a hit from the
 * difference.
 */
#include "gameplay/versus/VersusHud.h"
#include <cmath>
#include "core/GameManager.h"
#include "core/StringUtil.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GameScene.h"

namespace {

constexpr int kHudZ = 10;
constexpr const char* kDigits = "res/ingame/num_top";
constexpr const char* kDigitExt = "webp";
constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kNameSize = 18;
const eng::Size kNameBox(260, 50);
constexpr float kFlagScale = 1.12f;
constexpr float kLifeScale = 0.64f;
constexpr float kLifeY = 975;
// The word over each life, so the falling numbers read as lives.
constexpr float kLifeWordY = 1013, kLifeWordSize = 17;
const eng::Color4B kLifeWordColour(255, 214, 64, 255);
// A hit: its points in red, rising and fading beside the life, which jolts bigger and back.
constexpr float kHitOffsetX = 80, kHitSize = 34, kHitRise = 45, kJoltScale = 0.84f, kJoltTime = 0.12f;
const eng::Color4B kHitColour(255, 86, 92, 255);

// Returns a plain pointer that stays good as long as the parent keeps the child, so callers can
// store it or add children to it.
eng::Node* addTo(eng::Node* parent, eng::RefPtr<eng::Node> node, eng::Vec2 position, float scale = 1.0f)
{
    node->setPosition(position);
    node->setScale(scale);
    parent->addChild(node, kHudZ);
    return node;
}

eng::RefPtr<eng::Sprite> flag(const std::string& national)
{
    return eng::Sprite::create("res/flag_middle/" + national + ".webp");
}

eng::RefPtr<eng::Label> name(const std::string& text, eng::TextHAlignment align)
{
    return eng::Label::createWithSystemFont(text, kFont, kNameSize, kNameBox, align, eng::TextVAlignment::TOP);
}

// The word is fixed once placed; the number is returned because its value changes during the
// match.
SpriteNumber* addLife(eng::Node* parent, std::int32_t life, float x)
{
    eng::RefPtr<eng::Label> word =
        eng::Label::createWithSystemFont(StringUtil::getInstance()->getText("VERSUS_LIFE"), kFont, kLifeWordSize,
                                         eng::Size(150, 26), eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    word->enableBold();
    word->setTextColor(kLifeWordColour);
    addTo(parent, word, eng::Vec2(x, kLifeWordY));
    eng::RefPtr<SpriteNumber> number = SpriteNumber::create(life, kDigits, kDigitExt);
    addTo(parent, number, eng::Vec2(x, kLifeY), kLifeScale);
    return number;
}

// Expects points above 0: 12 becomes "-12". The label rises 45 units while it fades over 0.8 s,
// then removes itself, so hits in quick succession each have their own label and need no cleanup.
void popHit(eng::Node* parent, std::int32_t points, eng::Vec2 at)
{
    std::string text = std::to_string(points);
    text.insert(text.begin(), '-');
    eng::RefPtr<eng::Label> hit = eng::Label::createWithSystemFont(text, kFont, kHitSize);
    hit->setName(VersusHud::kHitName);
    hit->enableBold();
    hit->setTextColor(kHitColour);
    addTo(parent, hit, at);
    hit->runAction(eng::Sequence::create({eng::Spawn::create(eng::MoveBy::create(VersusHud::kHitTime, {0, kHitRise}),
                                                             eng::FadeTo::create(VersusHud::kHitTime, 0)),
                                          eng::RemoveSelf::create()}));
}

} // namespace

void VersusHud::build(GameScene& scene, std::int32_t myLife, std::int32_t enemyLife)
{
    buildClock(scene);
    buildPlayers(scene, myLife, enemyLife);
}

void VersusHud::buildClock(GameScene& scene)
{
    eng::RefPtr<eng::Sprite> frame = eng::Sprite::create("res/ingame/3multi/multi_time.webp");
    addTo(&scene, frame, eng::Vec2(360, 1085));
    // Gauge and seconds are children of the frame, so their positions are relative to it and half
    // its height lines both up with its middle.
    const float middle = frame->getContentSize().height / 2;

    eng::RefPtr<eng::ProgressTimer> gauge =
        eng::ProgressTimer::create(eng::Sprite::create("res/ingame/3multi/multi_time_gage.webp"));
    gauge->setReverseDirection(true);
    gauge->setPercentage(100);
    addTo(frame, gauge, eng::Vec2(33, middle));
    _timeGauge = gauge;

    eng::RefPtr<SpriteNumber> seconds = SpriteNumber::create(static_cast<int>(kFullTime), kDigits, kDigitExt);
    addTo(frame, seconds, eng::Vec2(120, middle), 0.5f);
    _timeNumber = seconds;
}

// The two sides mirror each other around x = 360: flags at 70 and 650, names at 165 and 555, lives
// at 190 and 530.
void VersusHud::buildPlayers(GameScene& scene, std::int32_t myLife, std::int32_t enemyLife)
{
    GameManager* manager = GameManager::getInstance();
    eng::Node* top = scene.getTopUi();
    addTo(top, flag(manager->getMyNational()), eng::Vec2(70, 975), kFlagScale);
    addTo(top, name(StringUtil::getInstance()->getText("VERSUS_ME"), eng::TextHAlignment::LEFT), eng::Vec2(165, 915));
    _myLifeNumber = addLife(top, myLife, 190);
    addTo(top, eng::Sprite::create("res/ingame/3multi/vs.webp"), eng::Vec2(360, 960));
    addTo(top, flag(manager->getEnemyNational()), eng::Vec2(650, 975), kFlagScale);
    addTo(top, name(manager->getEnemyName(), eng::TextHAlignment::RIGHT), eng::Vec2(555, 915));
    // VersusMode.cpp flies its attack image to (530, 975), where this number stands. Move one and
    // the other has to follow.
    _enemyLifeNumber = addLife(top, enemyLife, 530);
}

void VersusHud::showMyLife(std::int32_t life)
{
    SpriteNumber* number = _myLifeNumber;
    // The old number has to be read before setNum replaces it. With 100 shown and a new life of 88
    // the hit is 12 points; an equal or higher life just sets the number.
    const std::int32_t points = number->getNum() - life;
    number->setNum(life);
    if (points <= 0) return;
    popHit(number->getParent(), points, number->getPosition() + eng::Vec2(kHitOffsetX, 0));
    // A hit can land while the last jolt, 0.24 s long, still runs. Stopping it and resetting the
    // scale keeps two jolts from pulling at the number together and starts this one from the
    // normal size.
    number->stopAllActions();
    number->setScale(kLifeScale);
    number->runAction(eng::Sequence::create(eng::ScaleTo::create(kJoltTime, kJoltScale),
                                            eng::ScaleTo::create(kJoltTime, kLifeScale)));
}

void VersusHud::showTime(float timeLeft)
{
    const float left = std::max(timeLeft, 0.0f);
    // 45 s left gives 45 / 60 * 100 = 75 percent.
    _timeGauge->setPercentage(left / kFullTime * 100);
    // The cast drops the fraction: 59.9 shows 59, and 0.9 already shows 0 while the game still
    // runs.
    _timeNumber->setNum(static_cast<int>(left));
}
