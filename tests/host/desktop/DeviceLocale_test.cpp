/*
 * Checks with a table of cases how DeviceLocale combines the given options with the LC_ALL and
 * LANG values.
 */
#include "host/desktop/DeviceLocale.h"
#include <gtest/gtest.h>

namespace {

TEST(DeviceLocaleTest, OptionsWinAndTheEnvironmentFillsTheRest)
{
    struct Case {
        const char *language, *country, *lcAll, *lang;
        const char *wantLanguage, *wantCountry;
    };
    // An empty LC_ALL counts as unset, so LANG decides. Chinese splits by country into zht for TW
    // and zhs for CN, and id becomes in. A malformed option such as "../x" gives an empty result
    // and does not fall back to ko_KR.
    const Case cases[] = {
        {"", "", nullptr, "ko_KR.UTF-8", "ko", "KR"},
        {"", "", "ja_JP.UTF-8", "ko_KR.UTF-8", "ja", "JP"},
        {"", "", "", "de_DE@euro", "de", "DE"},
        {"fr", "", nullptr, "ko_KR.UTF-8", "fr", "KR"},
        {"", "us", nullptr, "ko_KR.UTF-8", "ko", "US"},
        {"", "", nullptr, "zh_TW.UTF-8", "zht", "TW"},
        {"", "", nullptr, "zh_CN.UTF-8", "zhs", "CN"},
        {"", "", nullptr, "id_ID.UTF-8", "in", "ID"},
        {"", "", nullptr, "C.UTF-8", "", ""},
        {"", "", nullptr, "POSIX", "", ""},
        {"", "", nullptr, nullptr, "", ""},
        {"../x", "K/", nullptr, "ko_KR", "", ""},
    };
    for (const Case& c : cases) {
        const DeviceLocale locale = DeviceLocale::resolve(c.language, c.country, c.lcAll, c.lang);
        EXPECT_EQ(locale.language, c.wantLanguage) << c.language << "|" << (c.lang ? c.lang : "");
        EXPECT_EQ(locale.country, c.wantCountry) << c.country << "|" << (c.lang ? c.lang : "");
    }
}

} // namespace
