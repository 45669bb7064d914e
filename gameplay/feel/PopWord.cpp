/*
 * Builds outlined text out of stacked labels and runs it as a short-lived effect. ringedWord adds
 * ten copies of the same text to one plain node: the shade, eight ring copies and the gold face.
 * popWord names that node, places it on the parent and gives it an action that ends by removing
 * it, so the caller has nothing to clean up.
 */
#include "gameplay/feel/PopWord.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Label.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
const eng::Color4B kGold(255, 214, 64, 255);
const eng::Color4B kShade(60, 24, 0, 200);
// A dark ring around every letter keeps the gold apart from the yellow and orange blocks.
const eng::Color4B kRing(70, 28, 0, 255);
constexpr float kRingWidth = 3.5f;
const eng::Vec2 kShadeOffset(3, -6);

// The box is 1.4 times the font size high, so size 60 gets a box 84 high; every layer shares the
// same box and differs only in offset and colour.
void addLayer(eng::Node* word, const std::string& text, float size, float width, eng::Vec2 offset, eng::Color4B colour)
{
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(
        text, kFont, size, eng::Size(width, size * 1.4f), eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setTextColor(colour);
    label->enableBold(true);
    label->setPosition(offset);
    word->addChild(label);
}

} // namespace

eng::RefPtr<eng::Node> ringedWord(const std::string& text, float size, float width)
{
    eng::RefPtr<eng::Node> word = eng::Node::create();
    addLayer(word, text, size, width, kShadeOffset, kShade);
    // 0.7071 is about 1/√2: the diagonal copies move 2.47 on each axis, which puts them 3.5 from
    // the centre like the straight ones.
    constexpr float kD = kRingWidth * 0.7071f;
    for (const eng::Vec2 ring :
         {eng::Vec2(-kRingWidth, 0), eng::Vec2(kRingWidth, 0), eng::Vec2(0, -kRingWidth), eng::Vec2(0, kRingWidth),
          eng::Vec2(-kD, -kD), eng::Vec2(kD, kD), eng::Vec2(-kD, kD), eng::Vec2(kD, -kD)})
        addLayer(word, text, size, width, ring, kRing);
    // Added last, because callers may rely on the last child being the gold face.
    addLayer(word, text, size, width, eng::Vec2(), kGold);
    return word;
}

eng::Node* popWord(eng::Node* parent, const std::string& text, float size, eng::Vec2 at, const char* name, int zOrder,
                   float hold)
{
    if (eng::Node* old = parent->getChildByName(name)) old->removeFromParent();
    eng::RefPtr<eng::Node> word = ringedWord(text, size, kPopWidth);
    word->setName(name);
    word->setPosition(at);
    word->setScale(0.3f);
    parent->addChild(word, zOrder);
    // With the default hold the word lives 0.25 + 0.45 + 0.35 = 1.05 seconds. After that the
    // parent no longer holds it, so the returned pointer must not be kept longer without a
    // reference.
    word->runAction(eng::Sequence::create(
        eng::easeBackOut(eng::ScaleTo::create(0.25f, 1.0f)), eng::DelayTime::create(hold),
        eng::Spawn::create(eng::MoveBy::create(0.35f, eng::Vec2(0, 40)), eng::FadeTo::create(0.35f, 0)),
        eng::RemoveSelf::create()));
    return word;
}
