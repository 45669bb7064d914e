/*
 * Draws placeholder areas for ads and system screens from one fixed table of looks. The Area value
 * indexes that table as well as the shown nodes and their texts, so all three must keep the enum's
 * order. show() builds a fresh node under the root and hide() removes it again, while the director
 * only gets the root through install(). An area that is not shown has a null node and an empty
 * text.
 */
#include "host/desktop/AdOverlay.h"
#include "core/bridge/Utf8.h"
#include "engine/director/Director.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kBorder = 4;

struct AreaLook {
    const char* name;
    const char* title;
    eng::Rect rect; // design units, bottom-left origin
    eng::Color4B fill;
    int z;
};

const eng::Color4B kAdFill{46, 40, 24, 235};
const eng::Color4B kHostFill{22, 30, 58, 235};
const eng::Color4B kFrame{255, 196, 0, 255};

constexpr float kBand = AdOverlay::kBannerHeight;

// One entry for each Area, in enum order. Where areas overlap, z decides: the popup covers y 700
// to 980 and the quit ad 920 to 1200, so with both shown the quit ad (3) covers the popup (2).
const std::array<AreaLook, AdOverlay::kAreaCount> kLooks{{
    {"host_ad_banner", "AD  banner", {0, -kBand, 720, kBand}, kAdFill, 1},
    // The pause, alert, choice and quit dialogs and the shop's message all end below y 650.
    {"host_ad_popup", "AD  rectangle", {60, 700, 600, 280}, kAdFill, 2},
    {"host_ad_quit", "AD  quit", {60, 920, 600, 280}, kAdFill, 3},
    // Full-screen ads take the banner's band too.
    {"host_ad_interstitial", "AD  interstitial", {0, -kBand, 720, 1280 + kBand}, kAdFill, 5},
    {"host_ad_rewarded", "AD  rewarded video", {0, -kBand, 720, 1280 + kBand}, kAdFill, 6},
    {"host_panel", "GAME SERVICE", {50, 190, 620, 900}, kHostFill, 4},
    {"host_notice", "HOST", {40, 1100, 640, 120}, kHostFill, 7},
}};

std::size_t indexOf(AdOverlay::Area area) { return static_cast<std::size_t>(area); }

eng::RefPtr<eng::Node> buildArea(const AreaLook& look, const std::string& text)
{
    const eng::Size size = look.rect.size;
    auto frame = eng::ColorRect::create(kFrame, size);
    frame->setName(look.name);
    // The position is the rectangle's centre, so half the size is added to its origin: the banner
    // at (0, -96) sized 720 x 96 goes to (360, -48).
    frame->setPosition(look.rect.origin.x + size.width / 2, look.rect.origin.y + size.height / 2);

    // The fill is smaller by the border on both sides, which leaves a 4 unit rim of the frame
    // colour visible.
    const eng::Size inner(size.width - 2 * kBorder, size.height - 2 * kBorder);
    auto fill = eng::ColorRect::create(look.fill, inner);
    fill->setPosition(size.width / 2, size.height / 2);
    frame->addChild(fill);

    const std::string body = text.empty() ? look.title : std::string(look.title) + "\n" + toValidUtf8(text);
    auto label =
        eng::Label::createWithSystemFont(body, kFont, 24, eng::Size(inner.width - 24, 0), eng::TextHAlignment::CENTER);
    // Without a label the area still appears as a plain framed box.
    if (label) {
        label->setPosition(size.width / 2, size.height / 2);
        frame->addChild(label);
    }
    return frame;
}

} // namespace

AdOverlay::AdOverlay() : _root(eng::Node::create())
{
    _root->setName("host_overlay");
    _root->setContentSize(eng::Size(720, 1280));
}

AdOverlay::~AdOverlay() { uninstall(); }

void AdOverlay::install() { eng::Director::getInstance()->setOverlayNode(_root.get()); }

void AdOverlay::uninstall()
{
    // The destructor comes through here too, possibly after the director is gone; then there is
    // nothing to detach from.
    if (!eng::Director::hasInstance()) return;
    eng::Director* director = eng::Director::getInstance();
    if (director->getOverlayNode() == _root.get()) director->setOverlayNode(nullptr);
}

void AdOverlay::show(Area area, const std::string& text)
{
    // Removing the old node first keeps one node per area, as _areas can remember only one to
    // remove later.
    hide(area);
    const std::size_t i = indexOf(area);
    eng::RefPtr<eng::Node> node = buildArea(kLooks[i], text);
    _root->addChild(node.get(), kLooks[i].z);
    // A plain pointer: once the local reference ends, the node lives on as a child of the root.
    // The text is kept as given, not in the form cleaned for the label.
    _areas[i] = node.get();
    _texts[i] = text;
}

void AdOverlay::hide(Area area)
{
    const std::size_t i = indexOf(area);
    // Hiding a hidden area does nothing, so show() and late timers may call this without checking.
    if (_areas[i] == nullptr) return;
    _areas[i]->removeFromParent();
    _areas[i] = nullptr;
    _texts[i].clear();
}

bool AdOverlay::isShown(Area area) const { return _areas[indexOf(area)] != nullptr; }

std::string AdOverlay::getText(Area area) const { return _texts[indexOf(area)]; }

eng::Rect AdOverlay::getAreaRect(Area area) { return kLooks[indexOf(area)].rect; }

const char* AdOverlay::getAreaName(Area area) { return kLooks[indexOf(area)].name; }
