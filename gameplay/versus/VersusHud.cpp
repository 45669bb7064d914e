/*
 * Builds the versus display once and then updates only its changing parts. The clock hangs on the
 * scene itself, while flags, names and lives hang on the scene's top UI. The nodes belong to that
 * tree, and the plain pointers kept here stay null until build has run, so build comes before any
 * of the show or shown calls.
 */
#include "gameplay/versus/VersusHud.h"
#include <cmath>
#include "core/GameManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GameScene.h"

namespace {

constexpr int kHudZ = 10;
constexpr const char* kDigits = "res/ingame/num_top";
constexpr const char* kDigitExt = "webp";
constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kNameSize = 15;
const eng::Size kNameBox(260, 50);
constexpr float kFlagScale = 1.12f;
constexpr float kLifeScale = 0.64f;

eng::Node* addTo(eng::Node* parent, eng::RefPtr<eng::Node> node, eng::Vec2 position, float scale = 1.0f)
{
    node->setPosition(position);
    node->setScale(scale);
    parent->addChild(node, kHudZ);
    // The parent keeps the node alive after the local reference ends, so a plain pointer can be
    // handed back.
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

SpriteNumber* addLife(eng::Node* parent, std::int32_t life, eng::Vec2 position)
{
    eng::RefPtr<SpriteNumber> number = SpriteNumber::create(life, kDigits, kDigitExt);
    addTo(parent, number, position, kLifeScale);
    return number;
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
    const float middle = frame->getContentSize().height / 2;

    eng::RefPtr<eng::ProgressTimer> gauge =
        eng::ProgressTimer::create(eng::Sprite::create("res/ingame/3multi/multi_time_gage.webp"));
    gauge->setReverseDirection(true);
    gauge->setPercentage(100);
    // Children of the frame are placed from the frame's corner, not the screen's, which is why x
    // is 33 here and 360 above.
    addTo(frame, gauge, eng::Vec2(33, middle));
    _timeGauge = gauge;

    eng::RefPtr<SpriteNumber> seconds = SpriteNumber::create(static_cast<int>(kFullTime), kDigits, kDigitExt);
    addTo(frame, seconds, eng::Vec2(120, middle), 0.5f);
    _timeNumber = seconds;
}

void VersusHud::buildPlayers(GameScene& scene, std::int32_t myLife, std::int32_t enemyLife)
{
    GameManager* manager = GameManager::getInstance();
    eng::Node* top = scene.getTopUi();
    // The two sides mirror each other about x = 360: flags at 70 and 650, names at 165 and 555,
    // lives at 190 and 530 each add up to 720.
    addTo(top, flag(manager->getMyNational()), eng::Vec2(70, 975), kFlagScale);
    addTo(top, name("ME", eng::TextHAlignment::LEFT), eng::Vec2(165, 915));
    _myLifeNumber = addLife(top, myLife, eng::Vec2(190, 975));
    addTo(top, eng::Sprite::create("res/ingame/3multi/vs.webp"), eng::Vec2(360, 960));
    addTo(top, flag(manager->getEnemyNational()), eng::Vec2(650, 975), kFlagScale);
    addTo(top, name(manager->getEnemyName(), eng::TextHAlignment::RIGHT), eng::Vec2(555, 915));
    _enemyLifeNumber = addLife(top, enemyLife, eng::Vec2(530, 975));
}

void VersusHud::showTime(float timeLeft)
{
    const float left = std::max(timeLeft, 0.0f);
    _timeGauge->setPercentage(left / kFullTime * 100);
    // The cast drops the fraction, so the digits reach 0 before the gauge is empty: with 0.9 s
    // left they show 0 and the gauge 1.5 percent.
    _timeNumber->setNum(static_cast<int>(left));
}
