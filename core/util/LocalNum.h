#pragma once
#include <string>

// Numbers grouped as a language writes them: "1,100" in English, "1.100" in German, "1 100" in
// French (a narrow space), "1,00,000" in Hindi (a group of three, then groups of two). Texts for
// the system font; digit-image numbers draw the separator with their own ',', '.' or '_' (gap)
// image. Plain functions; the current language is GameManager's.
std::string localNum(int value, const std::string& language);
std::string localSpriteNum(int value, const std::string& language);
std::string localNum(int value);
std::string localSpriteNum(int value);
