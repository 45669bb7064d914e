/*
 * Renders popups through a real GL ES backend in an offscreen window and compares single pixels
 * with the colours expected there. Each test opens a popup, calls shoot to draw and read back one
 * frame, then calls expectLayout to probe it. The probes read the pixels kept from the last shoot,
 * so a change to the popup is seen only after another one. Where the art or the GL context is
 * missing, the tests are skipped and do not fail.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/RenderContext.h"
#include "popups/AlertPopup.h"
#include "popups/ChoicePopup.h"
#include "popups/DialogFrame.h"
#include "popups/PausePopup.h"
#include "popups/PopupFixture.h"
#include "popups/QuitPopup.h"
#include "popups/ShopPopup.h"

// Each popup drawn with the built art over a plain blue screen, written as a PNG under the build
// tree (popup-shots/) for a look, and probed where its panel and buttons must be.
namespace {

const std::string kBuildDir = TESS_BUILD_DIR "/";
// A plain opaque colour, so the shade under a dimmer can be calculated in dimmed instead of being
// measured.
const eng::Color4B kScreenColor{70, 140, 200, 255};

// Puts a window and a render backend around the plain popup fixture. Both must exist before the
// base SetUp runs and outlast the base TearDown.
class PopupScreenshotTest : public PopupFixture {
protected:
    // The order matters: the window brings the GL context, the backend is made in it, and the base
    // fixture starts only when both are in place. A skip leaves at once, before the base SetUp has
    // run.
    void SetUp() override
    {
        if (!std::filesystem::exists(kBuildDir + "res/popup_bg.webp")) GTEST_SKIP() << "art not built";
        window = eng::Window::open({"shots", 720, 1280, true});
        if (!window) GTEST_SKIP() << "no offscreen GL ES context";
        backend = eng::GLES2Backend::create();
        ASSERT_TRUE(backend);
        eng::RenderContext::setBackend(backend.get());
        PopupFixture::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({kBuildDir});
        host.texts[HostText::Language] = "en";
        StringUtil::getInstance()->loadTxt("en");
        director()->setRenderBackend(backend.get());
        // The order of -1 keeps the coloured layer behind the popups added later.
        sceneRoot->addChild(eng::LayerColor::create(kScreenColor), -1);
    }
    void TearDown() override
    {
        // TearDown runs after a skip too. The window is then still null and the base fixture was
        // never set up, so there is nothing to take down.
        if (!window) return;
        PopupFixture::TearDown();
        // The context holds a bare pointer, so it is cleared before the backend is destroyed. The
        // backend in turn goes before the window, whose GL context it was made in.
        eng::RenderContext::setBackend(nullptr);
        backend.reset();
        window.reset();
    }

    // Draws the frame, keeps it as popup-shots/<name>.png and reads it back.
    void shoot(const std::string& name)
    {
        step();
        std::filesystem::create_directories(kBuildDir + "popup-shots");
        ASSERT_TRUE(eng::saveScreenshot(*director(), kBuildDir + "popup-shots/" + name + ".png"));
        ASSERT_TRUE(backend->readPixels(pixels, width, height));
    }
    // Scene y grows upwards while the picture's rows start at the top, so y is turned over: in a
    // picture 1280 high and 720 wide, (10, 1270) is row 9, and its bytes start at (9 * 720 + 10) *
    // 4 = 25960. The point must lie inside the picture, as the index is not checked.
    eng::Color4B pixelAt(eng::Vec2 at) const
    {
        const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue separately and ignores alpha. The tolerance leaves room for
    // rounding in the blending.
    static bool same(eng::Color4B a, eng::Color4B b, int tolerance = 6)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // The dimmer over the screen, then the panel at panelProbe, then each button unlike the panel.
    void expectLayout(const eng::Node* popup, eng::Color4B around, eng::Vec2 panelProbe, const std::vector<int>& tags)
    {
        EXPECT_TRUE(same(pixelAt({10, 1270}), around)) << "outside the panel";
        // The panel's colour is sampled, not fixed, so new art does not break the test. The probe
        // point must be free of buttons and text, since every button is compared with it.
        const eng::Color4B panel = pixelAt(panelProbe);
        EXPECT_FALSE(same(panel, around)) << "the panel is drawn at " << panelProbe.x << "," << panelProbe.y;
        for (const int tag : tags) {
            const Button* button = findButton(popup, tag);
            ASSERT_NE(button, nullptr) << tag;
            EXPECT_FALSE(same(pixelAt(centreOf(button)), panel)) << "button " << tag << " is drawn";
        }
    }

    // The screen under `layers` dimmers.
    static eng::Color4B dimmed(int layers = 1)
    {
        // Applies the dimmer once per layer and rounds down each time, as layers blended one after
        // the other would. With an opacity of 128, for example, a value of 200 becomes 99 after
        // one layer and 49 after two.
        const auto dim = [layers](uint8_t c) {
            for (int i = 0; i < layers; ++i) c = static_cast<uint8_t>(c * (255 - DialogFrame::kDimOpacity) / 255);
            return c;
        };
        return {dim(kScreenColor.r), dim(kScreenColor.g), dim(kScreenColor.b), 255};
    }

    // Declared before the backend, so that even without TearDown the backend is destroyed first,
    // members being destroyed in reverse order.
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::GLES2Backend> backend;
    // Four bytes per pixel, filled together with width and height by shoot.
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(PopupScreenshotTest, Dialogs)
{
    struct Shot {
        const char* name;
        // A function and not a finished popup, so each one is built only when its turn comes,
        // after the one before has been removed.
        std::function<eng::RefPtr<VelPopup>()> make;
        std::vector<int> tags;
    };
    const Shot shots[] = {
        {"alert_gold", [] { return AlertPopup::create(ALERT_NOT_ENOUGH_GOLD); }, {10}},
        {"alert_disconnect", [] { return AlertPopup::create(ALERT_MULTI_DISCONNECT); }, {46}},
        {"choice_restart", [] { return ChoicePopup::create(CHOICE_RESTART); }, {1, 48}},
        {"choice_resume_stage", [] { return ChoicePopup::create(CHOICE_RESUME_STAGE); }, {84, 50}},
        {"choice_resume_classic", [] { return ChoicePopup::create(CHOICE_RESUME_CLASSIC); }, {83, 50}},
        {"quit", [] { return QuitPopup::create(); }, {1, 21, 3}},
        {"pause", [] { return PausePopup::create(); }, {35, 46, 48, 50}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        VelPopup* popup = open(shot.make());
        shoot(shot.name);
        expectLayout(popup, dimmed(), {110, 190}, shot.tags);
        // A popup left open would add its dimmer to the next picture, and the colour outside the
        // panel would no longer match one layer.
        popup->removeFromParent();
    }
}

TEST_F(PopupScreenshotTest, Shop)
{
    GameManager::getInstance()->setPrices("$0.99|$1.99|$3.99|$9.99|$14.99|$29.99");
    PlayerInfo::getInstance()->setGold(12345);
    ShopPopup* shop = open(ShopPopup::create());
    shoot("shop_gold");
    expectLayout(shop, dimmed(), {50, 600}, {1, 10, 11, 12, 13, 14, 15, 16, 17});

    // The same shop is kept and only its tab changes, so buttons 1, 10 and 11 are expected in both
    // pictures and the others differ.
    shop->showItemTab();
    shoot("shop_items");
    expectLayout(shop, dimmed(), {50, 600}, {1, 10, 11, 18, 19, 20});

    // With no gold left, pressing button 18 brings up the message instead of buying. Its own
    // button 9 is then looked up through the shop.
    PlayerInfo::getInstance()->setGold(0);
    shop->callback_btn(nullptr, static_cast<TAG_BTN>(18));
    shoot("shop_not_enough_gold");
    // The message dims the shop, which stays in sight under it.
    expectLayout(shop, dimmed(2), {110, 190}, {9});
    EXPECT_FALSE(same(pixelAt({360, 1033}), {0, 0, 0, 255}, 3)) << "the shop's tabs show through";
}

} // namespace
