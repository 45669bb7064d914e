/*
 * Runs the consent popup in two states told apart by _notice. At first agree closes it and
 * disagree calls showNotice(), which swaps the images; after that the same two tags mean the
 * opposite, agree withdrawing the consent and disagree closing.
 */
#include "consent/GDPRPopup.h"
#include "consent/GdprArt.h"
#include "consent/GdprManager.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"

namespace {

constexpr int kButtonZ = 10;
// 204 of 255 is 80 percent, so what lies below still shows through.
constexpr uint8_t kDimOpacity = 204;

} // namespace

bool GDPRPopup::init()
{
    if (!VelPopup::init()) return false;
    GdprArt::addBackground(this, {0, 0, 0, kDimOpacity});
    const GdprArt art = GdprArt::addTo(this);
    _title = art.title;
    _content = art.content;
    _close = GdprArt::addButton(this, GdprArt::kCloseImage, kTagClose, GdprArt::at(GdprArt::kCloseX, GdprArt::kCloseY),
                                kButtonZ);
    GdprArt::addButton(this, GdprArt::kLearnMoreImage, kTagLearnMore,
                       GdprArt::at(GdprArt::kLearnMoreX, GdprArt::kLearnMoreY), kButtonZ);
    _agree = GdprArt::addButton(this, "res/gdpr/bt_agree_b.webp", kTagAgree, GdprArt::at(0.26f, GdprArt::kButtonY),
                                kButtonZ);
    _disagree = GdprArt::addButton(this, "res/gdpr/bt_disagree.webp", kTagDisagree,
                                   GdprArt::at(0.74f, GdprArt::kButtonY), kButtonZ);
    return true;
}

void GDPRPopup::callback_btn(Button*, TAG_BTN tag)
{
    // Once withdrawal has begun each press is ignored, BACK included, until the app ends.
    if (_withdrawing) return;
    switch (static_cast<int>(tag)) {
    case kTagLearnMore:
        // The sound follows the outcome: SOUND_BACK when the popup closes, SOUND_BUTTON otherwise.
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        GdprManager::getInstance()->goDetailView();
        break;
    case kTagDisagree:
        if (_notice) {
            SoundManager::getInstance()->playEffect(SOUND_BACK);
            close();
        } else {
            SoundManager::getInstance()->playEffect(SOUND_BUTTON);
            showNotice();
        }
        break;
    case kTagAgree:
        if (_notice) {
            SoundManager::getInstance()->playEffect(SOUND_BUTTON);
            withdraw();
        } else {
            SoundManager::getInstance()->playEffect(SOUND_BACK);
            close();
        }
        break;
    case static_cast<int>(TAG_BTN::BACK):
        SoundManager::getInstance()->playEffect(SOUND_BACK);
        close();
        break;
    default: break;
    }
}

void GDPRPopup::showNotice()
{
    _title->setTexture("res/gdpr/title_notice.webp");
    _content->setTexture("res/gdpr/content_notice.webp");
    if (_agree) _agree->setButton("res/gdpr/bt_yes.webp", "");
    if (_disagree) _disagree->setButton("res/gdpr/bt_no.webp", "");
    // The close button shares the agree tag, so in the notice state a press on it would withdraw
    // the consent; it has to be hidden.
    if (_close) _close->setVisible(false);
    _notice = true;
}

void GDPRPopup::withdraw()
{
    _withdrawing = true;
    GdprManager::getInstance()->setDisAgree();
    // The delayed end is scheduled on the popup itself, so the popup has to stay until it fires.
    scheduleOnce([](float) { eng::Director::getInstance()->end(); }, kEndDelay, "gdpr_end_app");
}

// May release the last reference to the popup, so callers touch no member afterwards.
void GDPRPopup::close() { removeFromParent(); }
