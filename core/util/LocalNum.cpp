/*
 * Picks a separator and grouping rule from a language code and lets groupDigits do the formatting.
 * The text and sprite versions share one table, and the overloads without a language use
 * GameManager's current one.
 */
#include "core/util/LocalNum.h"
#include <string_view>
#include "core/GameManager.h"
#include "core/util/CommaNum.h"

namespace {

struct Grouping {
    // Points at string literals in groupingOf, so it stays valid after that function returns.
    std::string_view text;
    char image;
    bool indian;
};

Grouping groupingOf(const std::string& language)
{
    // Codes are matched exactly; a longer form such as "de-DE" falls through to the comma.
    for (const char* dotted : {"de", "es", "it", "pt", "tr", "in", "vi"})
        if (language == dotted) return {".", '.', false};
    if (language == "fr") return {"\u202F", '_', false};
    if (language == "ru") return {"\u00A0", '_', false};
    return {",", ',', language == "hi"};
}

const std::string& currentLanguage() { return GameManager::getInstance()->getMyLanguage(); }

} // namespace

std::string localNum(int value, const std::string& language)
{
    const Grouping g = groupingOf(language);
    return groupDigits(value, g.text, g.indian);
}

std::string localSpriteNum(int value, const std::string& language)
{
    const Grouping g = groupingOf(language);
    // The view covers the single char inside the local g and is valid only during this call;
    // groupDigits copies it into the result. In French 1100 gives "1_100".
    return groupDigits(value, std::string_view(&g.image, 1), g.indian);
}

std::string localNum(int value) { return localNum(value, currentLanguage()); }

std::string localSpriteNum(int value) { return localSpriteNum(value, currentLanguage()); }
