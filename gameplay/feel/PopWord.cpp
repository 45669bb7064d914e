/*
 * Shows a short-lived word made of two labels under one node, so that a single action moves and
 * scales both. The word grows in, stays for `hold` seconds, then rises and fades before removing
 * itself.
 */
#include "gameplay/feel/PopWord.h"

#include <utility>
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
constexpr float kWidth = 680;
const eng::Color4B kGold(255, 214, 64, 255);
const eng::Color4B kShade(60, 24, 0, 200);

} // namespace

eng::Node* popWord(eng::Node* parent, const std::string& text, float size, eng::Vec2 at, const char* name, int zOrder,
                   float hold)
{
    // A parent keeps one word per name: the old one goes at once, even in mid-animation, while
    // words under other names stay.
    if (eng::Node* old = parent->getChildByName(name)) old->removeFromParent();
    eng::RefPtr<eng::Node> word = eng::Node::create();
    word->setName(name);
    word->setPosition(at);
    // The box grows with the font: size 60 gives a height of 84.
    const eng::Size box(kWidth, size * 1.4f);
    // The shade is added first so that the gold text is drawn over it, leaving a dark edge 3 to
    // the right and 4 below.
    for (const auto& [offset, colour] : {std::pair{eng::Vec2(3, -4), kShade}, std::pair{eng::Vec2(), kGold}}) {
        eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(
            text, kFont, size, box, eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        label->setTextColor(colour);
        label->enableBold(true);
        label->setPosition(offset);
        word->addChild(label);
    }
    // Set before the action starts, so the word grows from 0.3 to full size; the back ease
    // overshoots slightly before settling.
    word->setScale(0.3f);
    parent->addChild(word, zOrder);
    // The steps last 0.25 + hold + 0.35 seconds in all. RemoveSelf comes last, so callers must not
    // use the returned pointer beyond that time unless they hold their own reference.
    word->runAction(eng::Sequence::create(
        eng::EaseBackOut(eng::ScaleTo::create(0.25f, 1.0f)), eng::DelayTime::create(hold),
        eng::Spawn::create(eng::MoveBy::create(0.35f, eng::Vec2(0, 40)), eng::FadeTo::create(0.35f, 0)),
        eng::RemoveSelf::create()));
    return word;
}
