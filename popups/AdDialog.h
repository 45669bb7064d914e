#pragma once
#include "ui/VelPopup.h"

// AdDialog: a popup that keeps the host's ads in step with it: the banner hidden and the popup ad
// shown while it is on screen; on leaving, the popup ad hidden and then leavingCode() sent.
// Base of the alert, choice and pause popups; holds no state of its own.
class AdDialog : public VelPopup {
public:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

protected:
    // The message that tells the host what to show once the dialog is gone.
    virtual int leavingCode() const = 0;
};
