#pragma once
#include "engine/base/Ref.h"
#include "ui/VelPopup.h"

class Button;

// CrossPopup: shows the next queued cross-promotion image over a dimmer; the image opens the
// app's store page, close moves on to the next image, and the popup leaves when none is left.
// create() gives nothing when there is nothing to show. Owns its image and close buttons.
class CrossPopup : public VelPopup {
public:
    static constexpr int kTagImage = 53;
    static constexpr const char* kCloseImage = "res/etc/cross_close.webp";

    static eng::RefPtr<CrossPopup> create();
    bool init() override;
    void onEnter() override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    // Shows the next entry that loads, skipping the rest; false when nothing is shown.
    bool checkPopUpProcess();
    // The shown entry's store page and click analytics.
    void cross_ok();

    Button* getCurrentImage() const { return _currentImage; }
    Button* getCloseButton() const { return _closeButton; }
    const char* getDescription() const override { return "CrossPopup"; }

private:
    void forgetImage();
    void showImage(const std::string& path);
    void moveOn();

    Button* _currentImage = nullptr;
    Button* _closeButton = nullptr;
};
