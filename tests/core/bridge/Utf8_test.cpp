/*
 * Checks the repair of ill-formed UTF-8 and the conversions to and from UTF-16, where bad input
 * turns into U+FFFD instead of failing.
 */
#include "core/bridge/Utf8.h"
#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Test, IllFormedSequencesBecomeReplacementCharacters)
{
    // Each bad byte gets its own replacement: the cut-off E2 82 gives two, not one. The literal
    // after \xFF is split because the b would be read as another hex digit, and the text with a
    // zero byte needs its length given.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xEA\xB0\x80\xF0\x9F\x98\x80", "\xEA\xB0\x80\xF0\x9F\x98\x80"}, // Hangul, emoji
        {"a\xFF"
         "b",
         "a" + kFffd + "b"},
        {"\xC0\xAF", kFffd + kFffd},                         // overlong '/'
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},             // a surrogate
        {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd}, // above U+10FFFF
        {"ab\xE2\x82", "ab" + kFffd + kFffd},                // cut at the end
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(toValidUtf8(in), out);
}

TEST(Utf8Test, Utf16RoundTripsAndUnpairedSurrogatesAreReplaced)
{
    const std::string text = "A\xC3\xA9\xEA\xB0\x80\xF0\x9F\x98\x80";
    EXPECT_EQ(utf8ToUtf16(text), u"A\u00E9\uAC00\U0001F600");
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}), "a" + kFffd + "b" + kFffd);
    EXPECT_EQ(utf8ToUtf16("\xFF"), u"\uFFFD");
}

} // namespace
