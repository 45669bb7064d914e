/*
 * Builds a rectangle outline from four coloured bars under one node, each bar running its own
 * endless fade. The bars start together with equal times, so they pulse as one.
 */
#include "gameplay/feel/PulsingFrame.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorRect.h"

namespace {

constexpr float kPulseTime = 0.45f;
constexpr uint8_t kBright = 230, kDim = 60;

} // namespace

eng::RefPtr<eng::Node> pulsingFrame(const eng::Rect& area, eng::Color4B colour, float thickness)
{
    eng::RefPtr<eng::Node> frame = eng::Node::create();
    const float midX = area.getMidX(), midY = area.getMidY();
    // Each entry is the midpoint of one edge and the bar's size: top, bottom, left, right.
    const struct {
        float x, y, w, h;
    } bars[] = {
        {midX, area.getMaxY(), area.size.width, thickness},
        {midX, area.getMinY(), area.size.width, thickness},
        {area.getMinX(), midY, thickness, area.size.height},
        {area.getMaxX(), midY, thickness, area.size.height},
    };
    for (const auto& b : bars) {
        eng::RefPtr<eng::ColorRect> bar = eng::ColorRect::create(colour, b.w, b.h);
        bar->setPosition(b.x, b.y);
        bar->setOpacity(kBright);
        // One pulse takes 0.9 seconds; it starts from the opacity set above and returns to it, so
        // the loop has no jump.
        bar->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(kPulseTime, kDim), eng::FadeTo::create(kPulseTime, kBright))));
        frame->addChild(bar);
    }
    return frame;
}
