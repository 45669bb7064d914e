#pragma once
#include "engine/base/Ref.h"
#include "ui/VelPopup.h"

// QuitPopup: over the main menu: quit the application, more games, or stay. Asks the host for its
// quit ad when built and has it hidden when leaving. Owns its nodes through the tree.
class QuitPopup : public VelPopup {
public:
    enum Tag { TAG_NO = 1, TAG_YES = 3, TAG_MORE_GAMES = 21 };

    static eng::RefPtr<QuitPopup> create();
    bool init() override;
    void callback_btn(Button* button, TAG_BTN tag) override;
    void onExitTransitionDidStart() override;

    const char* getDescription() const override { return "QuitPopup"; }

private:
    void openMoreGames();
};
