/*
 * Places the three still parts provisionally, measures them, shifts them together, then lays the
 * animation on the coin's final spot.
 */
#include "popups/ResultsCoinLine.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "gameplay/modes/HudNodes.h"

namespace {
constexpr float kLineY = 535;
constexpr float kNumberScale = 0.6f;
} // namespace

void drawCoinLine(eng::Node* parent, int coins)
{
    if (!parent) return;
    eng::Sprite* coin = addHudSprite(parent, "res/ingame/reward_coin.webp", {275, kLineY});
    eng::Sprite* cross = addHudSprite(parent, "res/ingame/reward_x.webp", {350, kLineY});
    SpriteNumber* amount = addHudNumber(parent, groupedNumber(coins), {370, kLineY}, kNumberScale, SpriteNumber::LEFT);

    // Whole units, as the line was laid out from image sizes.
    const int a = static_cast<int>(coin->getContentSize().width + 25);
    const int b = static_cast<int>(static_cast<float>(a) + cross->getContentSize().width);
    // With a coin 50 wide, a cross 25 and a number 100, a is 75, b is 100 and h is 100, so the
    // parts land at x 300, 375 and 395.
    const float h = static_cast<float>(static_cast<int>((static_cast<float>(b) + amount->getNumWidth()) * 0.5f));
    // The gaps of 75 and 20 are those of the first placement; a wider number moves the whole line
    // left by about half the extra width.
    coin->setPositionX(400 - h);
    cross->setPositionX(475 - h);
    amount->setPositionX(495 - h);

    eng::RefPtr<eng::SkeletonAnimation> spin =
        eng::SkeletonAnimation::createWithFile("res/spine/classic_coin.json", "res/spine/classic_coin.atlas", 1.0f);
    // Without the animation the still coin remains, so the line is complete either way.
    if (!spin) return;
    spin->setPosition(coin->getPosition());
    spin->setAnimation(0, "animation", true);
    parent->addChild(spin, kHudZ);
}
