/*
 * Lays out the band, the ring and the text around the node's own position, then starts two
 * independent actions: the ring turns without end, and the node waits and removes itself. The name
 * given in init is how the menu finds an earlier sign to replace.
 */
#include "menus/VersusSearching.h"

#include <cmath>
#include "core/StringUtil.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
const eng::Vec2 kAt(360, 600);
const eng::Size kBand(720, 190);
const eng::Color4B kBandColour(16, 18, 40, 220);
const eng::Color4B kDotColour(255, 214, 64, 255);
constexpr float kRingY = 40, kRingRadius = 28, kDotSize = 12;
constexpr float kTurnTime = 1.2f;
constexpr float kPi = 3.14159265f;
constexpr float kTextY = -45, kTextSize = 30;

} // namespace

eng::RefPtr<VersusSearching> VersusSearching::create() { return eng::makeInitialized<VersusSearching>(); }

bool VersusSearching::init()
{
    if (!eng::Node::init()) return false;
    setName(kName);
    setPosition(kAt);
    addChild(eng::ColorRect::create(kBandColour, kBand));

    eng::RefPtr<eng::Node> ring = eng::Node::create();
    ring->setPosition(0, kRingY);
    // Dots fading round the ring read as a turning wheel.
    for (int i = 0; i < kDots; ++i) {
        // Eight dots stand 45 degrees apart; dot 2 is at 90 degrees, straight above the centre at
        // (0, 28).
        const float angle = 2.0f * kPi * static_cast<float>(i) / kDots;
        eng::RefPtr<eng::ColorRect> dot = eng::ColorRect::create(kDotColour, kDotSize, kDotSize);
        dot->setPosition(kRingRadius * std::cos(angle), kRingRadius * std::sin(angle));
        // Runs from 60 to 255: dot 3 gets 60 + 585 / 7 = 143. Multiplying before the integer
        // division matters, as i / 7 alone would be 0 until the last dot. It needs at least two
        // dots.
        dot->setOpacity(static_cast<uint8_t>(60 + 195 * i / (kDots - 1)));
        ring->addChild(dot);
    }
    ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurnTime, -360)));
    addChild(ring);
    _ring = ring;

    eng::RefPtr<eng::Label> text =
        eng::Label::createWithSystemFont(StringUtil::getInstance()->getText("VERSUS_SEARCHING"), kFont, kTextSize,
                                         eng::Size(660, 60), eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    text->setPosition(0, kTextY);
    addChild(text);

    // The timer belongs to this node, so removing the sign early drops the timer with it.
    runAction(eng::Sequence::create(eng::DelayTime::create(kShownTime), eng::RemoveSelf::create()));
    return true;
}
