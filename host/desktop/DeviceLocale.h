#pragma once
#include <string>

// DeviceLocale: the device language and country the desktop host reports, in the game's codes
// ("ko", "ja", "zhs", "zht", "in", ... and an upper-case country such as "KR"). Plain value.
struct DeviceLocale {
    std::string language;
    std::string country;

    // Given values win; the rest comes from a POSIX locale name such as "ko_KR.UTF-8" (LC_ALL,
    // else LANG; null or empty when unset). Anything that is not a plain code becomes empty.
    static DeviceLocale resolve(const std::string& language, const std::string& country, const char* lcAll,
                                const char* lang);
    static DeviceLocale fromEnvironment(const std::string& language, const std::string& country);
};
