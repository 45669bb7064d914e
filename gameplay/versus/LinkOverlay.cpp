/*
 * Covers the board with a dimmed square, a band and a line of text while a link is lost. show
 * builds the nodes at the first loss and from then on just switches their visibility, so it can be
 * called on each clock tick.
 */
#include "gameplay/versus/LinkOverlay.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "gameplay/GameScene.h"
#include "gameplay/feel/ClearCheer.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kTextSize = 40;
// The board: 8 squares of 82 units from its bottom-left corner at (31, 230).
constexpr float kBoardSide = 8 * 82;
// Works out to (31 + 328, 230 + 328) = (359, 558). Dim, band and label share this position.
const eng::Vec2 kBoardCentre(31 + kBoardSide / 2, 230 + kBoardSide / 2);
const eng::Color4B kDim(0, 0, 0, 170);
const eng::Color4B kBand(20, 24, 48, 230);
constexpr float kBandHeight = 120;

} // namespace

void LinkOverlay::build(GameScene& scene)
{
    eng::RefPtr<eng::Node> root = eng::Node::create();
    root->setName(kName);
    eng::RefPtr<eng::ColorRect> dim = eng::ColorRect::create(kDim, kBoardSide, kBoardSide);
    dim->setPosition(kBoardCentre);
    root->addChild(dim);
    eng::RefPtr<eng::ColorRect> band = eng::ColorRect::create(kBand, kBoardSide, kBandHeight);
    band->setPosition(kBoardCentre);
    root->addChild(band);
    eng::RefPtr<eng::Label> label =
        eng::Label::createWithSystemFont(kText, kFont, kTextSize, eng::Size(kBoardSide, kBandHeight),
                                         eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    label->enableBold(true);
    label->setPosition(kBoardCentre);
    root->addChild(label);
    // Over the board and its effects, under the popups (the results open over it).
    scene.addChild(root, ClearCheer::kZ);
    // The scene's reference from addChild keeps the node alive once root goes out of scope.
    _node = root.get();
}

void LinkOverlay::show(GameScene& scene, bool lost)
{
    // Hiding before a first loss builds nothing, so a match without a lost link creates no nodes.
    if (lost && !_node) build(scene);
    if (_node) _node->setVisible(lost);
}

bool LinkOverlay::isShown() const { return _node && _node->isVisible(); }
