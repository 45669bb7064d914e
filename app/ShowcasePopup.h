#pragma once
#include <functional>
#include "engine/base/Ref.h"
#include "ui/VelPopup.h"

// ShowcasePopup: a dimmed panel with a message and an OK button; OK or the back key closes it.
class ShowcasePopup : public VelPopup {
public:
    static eng::RefPtr<ShowcasePopup> create();
    bool init() override;
    void callback_btn(Button* button, TAG_BTN tag) override;
};
