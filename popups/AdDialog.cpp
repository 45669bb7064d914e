#include "popups/AdDialog.h"
#include "core/bridge/Message.h"
#include "popups/DialogFrame.h"

void AdDialog::onEnterTransitionDidFinish()
{
    VelPopup::onEnterTransitionDidFinish();
    DialogFrame::sendAd({MSG_AD_BANNER_HIDE, MSG_AD_POPUP_SHOW});
}

// Popups opened on top leave first, so the host hears their codes before these.
void AdDialog::onExitTransitionDidStart()
{
    VelPopup::onExitTransitionDidStart();
    DialogFrame::sendAd({MSG_AD_POPUP_HIDE, leavingCode()});
}
