#pragma once
#include <string>
#include <vector>
#include "engine/nodes/Sprite.h"
#include "popups/PopupFixture.h"

// The popups' fixture plus blank art of the daily and coupon reward popups at their real sizes,
// the reward texts, and a lookup of the images a popup shows.
class DailyPopupFixture : public PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({artDir().path(), dailyArtDir().path()});
        StringUtil::getInstance()->loadFromText("[REWARD_SUCCESS_TITLE]\nwon\n[REWARD_SUCCESS]\ngold is yours\n"
                                                "[REWARD_FAIL_TITLE]\nsorry\n[REWARD_FAIL]\nno coupon\n");
    }

    static const TempDir& dailyArtDir()
    {
        static TempDir art;
        static const bool written = (writeDailyArt(art), true);
        (void)written;
        return art;
    }

    static void writeDailyArt(const TempDir& art)
    {
        for (int day = 1; day <= 6; ++day) writeImage(art, "res/daily/day" + std::to_string(day) + ".webp", 150, 180);
        writeImage(art, "res/daily/day7.webp", 320, 180);
        writeImage(art, "res/daily/everyday.webp", 480, 90);
        writeImage(art, "res/daily/itemgetbg1.webp", 150, 180);
        writeImage(art, "res/daily/itemgetbg2.webp", 320, 180);
        writeImage(art, "res/daily/check.webp", 110, 90);
        writeImage(art, "res/reward_coinbox.webp", 170, 116);
        writeImage(art, "res/ingame/reward_coin.webp", 64, 64);
        writeImage(art, "res/ingame/num_top+.webp", 46, 64);
    }

    // The direct child sprites of the popup showing the image, in drawing order of insertion.
    static std::vector<const eng::Sprite*> spritesOf(const eng::Node* popup, const std::string& image)
    {
        std::vector<const eng::Sprite*> out;
        for (const auto& child : popup->getChildren()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            if (sprite && sprite->getImagePath() == image) out.push_back(sprite);
        }
        return out;
    }
};
