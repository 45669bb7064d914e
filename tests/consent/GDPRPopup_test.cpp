// The consent popup of the settings panel: keeping consent, the withdrawal notice, and the end
// of the app after withdrawal.
#include "consent/GDPRPopup.h"
#include <gtest/gtest.h>
#include <set>
#include "ConsentFixture.h"
#include "consent/GdprArt.h"
#include "engine/nodes/Sprite.h"
#include "ui/VelLayer.h"

namespace {

const eng::Vec2 kClose = GdprArt::at(GdprArt::kCloseX, GdprArt::kCloseY);
const eng::Vec2 kLearnMore = GdprArt::at(GdprArt::kLearnMoreX, GdprArt::kLearnMoreY);
// The left and right places of the button row. The notice uses the same two, with yes on the left
// and no on the right, so the tests tap kAgree for yes and kDisagree for no.
const eng::Vec2 kAgree = GdprArt::at(0.26f, GdprArt::kButtonY);
const eng::Vec2 kDisagree = GdprArt::at(0.74f, GdprArt::kButtonY);

// Empty for null and for nodes that are not sprites, so callers need not check first.
std::string imageOf(eng::Node* node)
{
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    return sprite ? sprite->getImagePath() : std::string();
}

class GDPRPopupTest : public ConsentTest {
protected:
    void SetUp() override
    {
        ConsentTest::SetUp();
        // The popup is for players who have already consented. Without this, the checks that
        // closing keeps the consent would have nothing to keep.
        GdprManager::getInstance()->setAgree();
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        panel = eng::makeInitialized<VelLayer>();
        scene->addChild(panel);
        director()->runWithScene(scene);
        popup = GDPRPopup::create();
        panel->getPopupContainer()->addChild(popup, 100);
        step();
    }
    // The test's own reference keeps the popup alive after it closes, so its parent can still be
    // asked for.
    bool isOpen() const { return popup->getParent() != nullptr; }

    eng::RefPtr<VelLayer> panel;
    eng::RefPtr<GDPRPopup> popup;
};

TEST_F(GDPRPopupTest, ClosingKeepsTheConsent)
{
    const struct {
        const char* name;
        eng::Vec2 at;
        bool back;
    } cases[] = {{"close", kClose, false}, {"agree", kAgree, false}, {"back key", {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A closed popup is not opened again; each round makes a new one, and isOpen() follows the
        // pointer to it.
        popup = GDPRPopup::create();
        panel->getPopupContainer()->addChild(popup, 100);
        step();
        c.back ? pressBack() : tap(c.at);
        EXPECT_FALSE(isOpen());
        EXPECT_TRUE(storedAgree());
        EXPECT_FALSE(storedCheckOn());
    }
    // Closing asks nothing of the app's host.
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(GDPRPopupTest, LearnMoreOpensTheDetails)
{
    tap(kLearnMore);
    EXPECT_EQ(device.opened, std::vector<std::string>{ConsentServer::getDetailsUrl()});
    EXPECT_TRUE(isOpen());
}

TEST_F(GDPRPopupTest, DisagreeShowsTheNoticeAndNoKeepsTheConsent)
{
    tap(kDisagree);
    ASSERT_TRUE(popup->isNotice());
    EXPECT_TRUE(isOpen());
    std::set<std::string> shown;
    for (const auto& child : popup->getChildren()) {
        auto* b = dynamic_cast<Button*>(child.get());
        if (!child->isVisible()) continue;
        // A button is known by its normal sprite, any other child by its own image. Hidden
        // children were skipped above, so the set holds just what the player sees.
        shown.insert(imageOf(b ? b->getNormal() : child.get()));
    }
    for (const char* image : {"res/gdpr/title_notice.webp", "res/gdpr/content_notice.webp", "res/gdpr/bt_yes.webp",
                              "res/gdpr/bt_no.webp"}) {
        EXPECT_EQ(shown.count(image), 1u) << image;
    }
    for (const char* image : {"res/gdpr/title_gdpr.webp", "res/gdpr/content_gdpr.webp", "res/gdpr/bt_agree_b.webp",
                              "res/gdpr/bt_disagree.webp", GdprArt::kCloseImage}) {
        EXPECT_EQ(shown.count(image), 0u) << image;
    }
    // The hidden close button no longer answers, even where it was.
    tap(kClose);
    EXPECT_TRUE(isOpen());

    // This place now holds the no button.
    tap(kDisagree);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(storedAgree());
}

TEST_F(GDPRPopupTest, WithdrawalEndsTheAppShortlyAfter)
{
    tap(kDisagree);
    // Yes on the notice. The withdrawal is stored at once, before the app ends, and the check is
    // turned on again so that the next launch asks.
    tap(kAgree);
    EXPECT_FALSE(storedAgree());
    EXPECT_TRUE(storedCheckOn());
    // 15 frames are 0.25 s, too early for the end. The 4 frames further down make it 19, about
    // 0.32 s, so the delay must lie between the two.
    step(15);
    EXPECT_FALSE(director()->isEnding());
    // Nothing may close the popup before the end comes.
    pressBack();
    EXPECT_TRUE(isOpen());
    step(4);
    EXPECT_TRUE(director()->isEnding());
}

} // namespace
