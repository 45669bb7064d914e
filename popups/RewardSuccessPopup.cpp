/*
 * Shows the outcome of a reward in a dimmed dialog and closes it on a button press. The amount
 * given to drawReward() picks the branch: one pays the gold and shows it with its pictures, the
 * other shows two texts. Both share the dimmer, the panel and the OK button, whose press comes
 * back through callback_btn().
 */
#include "popups/RewardSuccessPopup.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "core/util/LocalNum.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "popups/DialogFrame.h"
#include "popups/GoldCredit.h"
#include "ui/SpriteNumber.h"

namespace {

constexpr float kTitleSize = 40;
constexpr float kMessageSize = 30;
const eng::Size kMessageBox{630, 180};
const eng::Size kPanelSize{680, 415};

const std::string& text(const char* key) { return StringUtil::getInstance()->getText(key); }

void addTitle(eng::Node* parent, const char* key)
{
    DialogFrame::addText(parent, text(key), kTitleSize, {}, {360, 800}, DialogFrame::kContentZ)->enableBold();
}

void addImage(eng::Node* parent, const char* path, eng::Vec2 position)
{
    eng::RefPtr<eng::Sprite> image = eng::Sprite::create(path);
    image->setPosition(position);
    parent->addChild(image, DialogFrame::kContentZ);
}

} // namespace

void RewardSuccessPopup::drawReward(int amount)
{
    // The flag goes up before anything is drawn, so a second call can neither stack another dialog
    // nor credit the gold again.
    if (_drawn) return;
    _drawn = true;
    DialogFrame::addDimmer(this);
    DialogFrame::addPanel(this, kPanelSize, {360, 640}, DialogFrame::kPanelZ);
    if (amount > 0) {
        drawSuccess(amount);
    } else {
        drawFailure();
    }
    DialogFrame::addTagButton(*this, this, "res/popup/ok.webp", kTagOk, {360, 510}, DialogFrame::kContentZ);
}

void RewardSuccessPopup::drawSuccess(int amount)
{
    // The gold is paid here and not on OK, so the way the popup is closed has no bearing on it.
    creditGold(amount);
    addTitle(this, "REWARD_SUCCESS_TITLE");
    DialogFrame::addText(this, text("REWARD_SUCCESS"), kMessageSize, kMessageBox, {360, 730}, DialogFrame::kContentZ);
    addImage(this, "res/reward_coinbox.webp", {360, 625});
    addImage(this, "res/ingame/reward_coin.webp", {360, 632});
    eng::RefPtr<SpriteNumber> number =
        SpriteNumber::create(std::string("+").append(localSpriteNum(amount)), "res/ingame/num_top", "webp");
    number->setScale(kAmountScale);
    number->setPosition(360, 587);
    addChild(number, DialogFrame::kContentZ);
}

void RewardSuccessPopup::drawFailure()
{
    addTitle(this, "REWARD_FAIL_TITLE");
    DialogFrame::addText(this, text("REWARD_FAIL"), kMessageSize, kMessageBox, {360, 670}, DialogFrame::kContentZ);
}

void RewardSuccessPopup::callback_btn(Button*, TAG_BTN tag)
{
    // A further press after the first would replay the sounds and ask for the removal again.
    if (_closing) return;
    _closing = true;
    SoundManager* sound = SoundManager::getInstance();
    // BACK gives the back sound alone; OK gives the button sound as well.
    if (tag != TAG_BTN::BACK) sound->playEffect(SOUND_BUTTON);
    sound->playEffect(SOUND_BACK);
    removeFromParent();
}
