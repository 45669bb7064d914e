/*
 * Works through CrossManager's queue of promotion images one at a time. init() lays down the
 * dimmer and asks checkPopUpProcess() for a first picture; a press on either button comes back
 * through callback_btn() and asks for another. The position in the queue lives in the manager and
 * moves on as soon as an entry is handled, so while a picture is on screen the index already
 * points past it.
 */
#include "menus/CrossPopup.h"
#include <algorithm>
#include "core/SoundManager.h"
#include "core/bridge/CrossBridge.h"
#include "core/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Sprite.h"
#include "menus/CrossManager.h"
#include "menus/PromoImageCache.h"
#include "ui/Button.h"

namespace {

constexpr int kZImage = 10, kZClose = 15;
constexpr int kStoreKind = 4;
constexpr uint8_t kDimOpacity = 204;

CrossManager* manager() { return CrossManager::getInstance(); }

} // namespace

eng::RefPtr<CrossPopup> CrossPopup::create() { return eng::makeInitialized<CrossPopup>(); }

bool CrossPopup::init()
{
    if (!VelPopup::init()) return false;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    auto dim = eng::ColorRect::create(eng::Color4B(0, 0, 0, kDimOpacity), 720, 1280);
    dim->setPosition(visible.width / 2, visible.height / 2);
    addChild(dim, 0);
    return checkPopUpProcess();
}

void CrossPopup::onEnter()
{
    VelPopup::onEnter();
    HostBridge::getInstance()->send(MSG_AD_BANNER_HIDE);
}

bool CrossPopup::checkPopUpProcess()
{
    // Each pass either returns or moves the index on by one, and moveOn() clears the flag at the
    // end of the list, so a run of images that do not load still ends.
    for (;;) {
        forgetImage();
        if (!manager()->getCrossOn()) {
            manager()->setCrossCDNEnable(false);
            return false;
        }
        const int index = manager()->getCrossIndex();
        const std::string url = manager()->getCrossUrl(index);
        const std::string path = PromoImageCache::pathFor(url);
        const bool shown = PromoImageCache::loads(path);
        if (shown) showImage(path);
        moveOn();
        if (shown) {
            // Uses the index read before moveOn(), which has since changed the manager's.
            manager()->sendShowAnalytics(manager()->getCrossPackage(index));
            return true;
        }
    }
}

void CrossPopup::moveOn()
{
    const int next = manager()->getCrossIndex() + 1;
    manager()->setCrossIndex(next);
    // Goes off while the last entry is still showing: with two entries, showing entry 1 makes next
    // 2, and the following check finds nothing left.
    if (next >= manager()->getCrossCnt()) manager()->setCrossOn(false);
}

void CrossPopup::forgetImage()
{
    for (Button** button : {&_currentImage, &_closeButton}) {
        if (*button == nullptr) continue;
        // Unregistered first, while the pointer is still good: leaving the tree may free the
        // button.
        removeButton(*button);
        (*button)->removeFromParent();
        *button = nullptr;
    }
}

void CrossPopup::showImage(const std::string& path)
{
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    auto picture = eng::Sprite::create(path);
    const eng::Size size = picture->getContentSize();
    // The push feed's images are made for the screen; the notification feed's are fitted to it.
    const float k =
        manager()->isCrossKindPush() ? 1.0f : std::min(visible.width / size.width, visible.height / size.height);
    picture->setScale(k);
    auto image = Button::create(picture, [this](Button* b) { callback_btn(b, static_cast<TAG_BTN>(kTagImage)); });
    image->setPosition(visible.width / 2, visible.height / 2);
    addChild(image, kZImage);

    auto cross = eng::Sprite::create(kCloseImage);
    cross->setScale(k);
    const eng::Size closeSize = cross->getContentSize();
    auto close = Button::create(cross, [this](Button* b) { callback_btn(b, TAG_BTN::BACK); });
    // Puts the close button inside the picture's upper right corner. On a 720 wide screen a 600
    // wide picture with k 1.2 covers 720; a 50 wide cross becomes 60 and gets x (720 + 720 - 60) /
    // 2 = 690, its right edge at 720.
    close->setPosition((visible.width + size.width * k - closeSize.width * k) / 2,
                       (visible.height + size.height * k - closeSize.height * k) / 2);
    addChild(close, kZClose);

    _currentImage = image;
    _closeButton = close;
    addButton(image);
    addButton(close);
}

void CrossPopup::cross_ok()
{
    // The index is one past the entry on screen: with entry 0 showing it is 1, so 1 - 1 finds the
    // package. This has to run before the next checkPopUpProcess().
    const std::string package = manager()->getCrossPackage(manager()->getCrossIndex() - 1);
    cross_goMarketApp(kStoreKind, package);
    manager()->sendClickAnalytics(package);
}

void CrossPopup::callback_btn(Button*, TAG_BTN tag)
{
    if (tag == TAG_BTN::BACK) {
        SoundManager::getInstance()->playEffect(SOUND_BACK);
    } else if (static_cast<int>(tag) == kTagImage) {
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        cross_ok();
    } else {
        return;
    }
    if (!checkPopUpProcess()) removeFromParent();
}
