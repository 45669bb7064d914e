#include "engine/nodes/LineBreaks.h"
#include <memory>
#include <unicode/ubrk.h>
#include <unicode/utf16.h>

namespace eng {

namespace {

struct BreakIteratorClose {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// Strict rules keep small kana and the long vowel mark on the line before them.
constexpr const char* kLocale = "root@lb=strict";

// Korean is written with spaces between words and wraps at them: a line never breaks inside a
// word of Hangul syllables, which the rules (made for Chinese and Japanese) would allow.
bool isHangul(char32_t c)
{
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

} // namespace

std::vector<size_t> findLineBreaks(const std::u32string& text)
{
    std::vector<size_t> breaks;
    if (text.size() < 2) return breaks;
    std::u16string utf16;
    std::vector<size_t> codepointAt; // UTF-16 index -> index in text
    utf16.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i] > 0x10FFFF ? U'\uFFFD' : text[i];
        if (c > 0xFFFF) {
            utf16.push_back(static_cast<char16_t>(U16_LEAD(c)));
            utf16.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            codepointAt.push_back(i);
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
        codepointAt.push_back(i);
    }
    codepointAt.push_back(text.size());

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBreakIterator, BreakIteratorClose> it(ubrk_open(
        UBRK_LINE, kLocale, reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &status));
    if (U_FAILURE(status) || !it) return breaks;
    for (int32_t at = ubrk_following(it.get(), 0); at != UBRK_DONE; at = ubrk_next(it.get())) {
        const size_t index = codepointAt[static_cast<size_t>(at)];
        if (index == 0 || index >= text.size()) continue;
        if (isHangul(text[index - 1]) && isHangul(text[index])) continue;
        breaks.push_back(index);
    }
    return breaks;
}

} // namespace eng
