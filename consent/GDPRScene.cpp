/*
 * Shows the consent page before the intro and, when needed, hides it until the IP check has
 * answered. init() builds the whole page first; addLoading() then lays a cover over it and polls
 * through waitForIpCheck, which either uncovers the page or goes on to the intro. Agreeing stores
 * the consent and opens the intro, while closing or BACK ends the app.
 */
#include "consent/GDPRScene.h"
#include "consent/GdprArt.h"
#include "consent/GdprManager.h"
#include "consent/IntroSceneFactory.h"
#include "consent/ScreenScene.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/director/Director.h"
#include "engine/nodes/ColorRect.h"

namespace {

constexpr int kButtonZ = 10;
constexpr const char* kWaitKey = "gdpr_wait_ip_check";

} // namespace

eng::RefPtr<eng::Scene> GDPRScene::createScene() { return makeScreenScene(create()); }

bool GDPRScene::init()
{
    if (!VelLayer::init()) return false;
    HostBridge::getInstance()->send(MSG_AD_BANNER_HIDE);
    HostBridge::getInstance()->send(MSG_AD_POPUP_HIDE);
    GdprArt::addBackground(this, {0, 0, 0, 255});
    GdprArt::addTo(this);
    GdprArt::addButton(this, GdprArt::kCloseImage, kTagClose, GdprArt::at(GdprArt::kCloseX, GdprArt::kCloseY),
                       kButtonZ);
    GdprArt::addButton(this, GdprArt::kLearnMoreImage, kTagLearnMore,
                       GdprArt::at(GdprArt::kLearnMoreX, GdprArt::kLearnMoreY), kButtonZ);
    GdprArt::addButton(this, "res/gdpr/bt_agree_a.webp", kTagAgree, GdprArt::at(0.5f, GdprArt::kButtonY), kButtonZ);
    const GdprManager& gdpr = *GdprManager::getInstance();
    // The cover needs both conditions: with a known country the page shows at once, even while the
    // check is still running.
    if (gdpr.isCountryUnknown() && gdpr.isIpCheckPending()) addLoading();
    return true;
}

void GDPRScene::addLoading()
{
    const eng::Size win = eng::Director::getInstance()->getVisibleSize();
    eng::RefPtr<eng::ColorRect> cover = eng::ColorRect::create({0, 0, 0, 255}, win);
    cover->setTag(kTagLoading);
    eng::RefPtr<eng::Sprite> spinner = eng::Sprite::create("res/gdpr/loading.webp");
    spinner->setPosition(win.width / 2, win.height / 2);
    // One full turn of 360 degrees every kLoadingTurnSeconds, repeated for as long as the cover
    // exists.
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(kLoadingTurnSeconds, 360)));
    cover->addChild(spinner);
    // A button without callback: as the topmost one it swallows every press.
    eng::RefPtr<Button> loading = Button::create(cover, nullptr);
    loading->setPosition(GdprArt::at(0.5f, 0.5f));
    addChild(loading, kLoadingZ);
    addButton(loading);
    _loading = loading;
    // Polls the manager's state on each scheduler call, so the check needs no callback into this
    // scene.
    schedule([this](float dt) { waitForIpCheck(dt); }, kWaitKey);
}

void GDPRScene::waitForIpCheck(float)
{
    const GdprManager& gdpr = *GdprManager::getInstance();
    if (gdpr.isIpCheckPending()) return;
    // Unscheduled before acting on the answer, so the intro is not requested again on a later
    // tick.
    unschedule(kWaitKey);
    if (gdpr.isShowConsent()) {
        // The page is already built underneath, so hiding the cover is enough to show it.
        _loading->setVisible(false);
        return;
    }
    IntroSceneFactory::replaceWithIntro();
}

void GDPRScene::callback_btn(Button*, TAG_BTN tag)
{
    switch (static_cast<int>(tag)) {
    case kTagLearnMore:
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        GdprManager::getInstance()->goDetailView();
        break;
    case static_cast<int>(TAG_BTN::BACK):
    // Unlike in GDPRPopup, where closing keeps a consent already given, leaving here without
    // agreeing ends the app.
    case kTagClose:
        SoundManager::getInstance()->playEffect(SOUND_BACK);
        eng::Director::getInstance()->end();
        break;
    case kTagAgree:
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        // The consent is recorded before the intro replaces this scene.
        GdprManager::getInstance()->setAgree();
        IntroSceneFactory::replaceWithIntro();
        break;
    default: break;
    }
}
