/*
 * Turns given codes or a POSIX locale name into the game's language and country codes.
 * fromEnvironment() reads the variables and resolve() does the rest without touching them, so it
 * can be called with fixed values. Each part is cleaned on its own, and one that fails becomes
 * empty.
 */
#include "host/desktop/DeviceLocale.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr std::size_t kLanguageMax = 15;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Language codes may carry a script or region ("zh-hant", "pt_BR"); they end up in file names.
std::string cleanLanguage(const std::string& s)
{
    // The size is tested before s[0] is read. Only letters, '-' and '_' pass, so path separators
    // and dots are refused, and so are digits: "es-419" becomes empty.
    const bool plain = !s.empty() && s.size() <= kLanguageMax && isAsciiLetter(s[0]) &&
                       std::all_of(s.begin(), s.end(), [](char c) { return isAsciiLetter(c) || c == '-' || c == '_'; });
    return plain ? lower(s) : std::string();
}

std::string cleanCountry(const std::string& s)
{
    // "kr" becomes "KR", while "KOR" becomes empty.
    const bool plain = s.size() == 2 && isAsciiLetter(s[0]) && isAsciiLetter(s[1]);
    return plain ? upper(s) : std::string();
}

// The game names Chinese by script and Indonesian by its old code, as the phone host does.
std::string gameLanguage(const std::string& language, const std::string& country)
{
    if (language == "zh") return (country == "TW" || country == "HK" || country == "MO") ? "zht" : "zhs";
    if (language == "id") return "in";
    return language;
}

struct PosixLocale {
    std::string language, country;
};

// "ll_CC.codeset@modifier"; "C" and "POSIX" name no language.
PosixLocale parsePosix(const char* name)
{
    if (name == nullptr) return {};
    std::string s(name);
    // "zh_TW.UTF-8" is cut to "zh_TW", then split into "zh" and "TW". Without a '.' or '@' the
    // whole name is kept.
    s = s.substr(0, s.find_first_of(".@"));
    if (s == "C" || s == "POSIX") return {};
    const std::size_t sep = s.find('_');
    PosixLocale out{cleanLanguage(s.substr(0, sep)), {}};
    if (sep != std::string::npos) out.country = cleanCountry(s.substr(sep + 1));
    // A locale name's language must be a bare code, so "zh-hant" is dropped here, though
    // cleanLanguage() accepts it as a given value.
    if (out.language.find_first_of("-_") != std::string::npos) out.language.clear();
    return out;
}

const char* firstSet(const char* a, const char* b)
{
    // An empty variable counts as unset. LC_ALL set to "C" still wins over LANG and leaves both
    // codes empty.
    if (a != nullptr && *a != '\0') return a;
    if (b != nullptr && *b != '\0') return b;
    return nullptr;
}

} // namespace

DeviceLocale DeviceLocale::resolve(const std::string& language, const std::string& country, const char* lcAll,
                                   const char* lang)
{
    const PosixLocale env = parsePosix(firstSet(lcAll, lang));
    DeviceLocale out;
    // The country comes first because the language can depend on it: a given "TW" with LANG
    // "zh_CN.UTF-8" yields "zht". A given but malformed country becomes empty and does not fall
    // back to the environment.
    out.country = country.empty() ? env.country : cleanCountry(country);
    // Only the environment's language is mapped to the game's codes; a given "zh" stays "zh".
    out.language = language.empty() ? gameLanguage(env.language, out.country) : cleanLanguage(language);
    return out;
}

DeviceLocale DeviceLocale::fromEnvironment(const std::string& language, const std::string& country)
{
    return resolve(language, country, std::getenv("LC_ALL"), std::getenv("LANG"));
}
