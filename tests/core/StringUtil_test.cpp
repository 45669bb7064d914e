/*
 * Tests the text table, which is filled from "[KEY]value" text and queried by key. Parsing is
 * checked first as a whole through loadFromText() and getText(), then through the static steps
 * that find the end of the text, the next bracket and the next pair. The last tests load language
 * files from a temporary directory, including the fallback to English. The table lives in a
 * singleton, so the fixture resets it around each test that fills it.
 */
#include "core/StringUtil.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"

namespace {

using Table = std::map<std::string, std::string>;

// Looks up only the keys it is given, so an unexpected extra entry in the table would not make a
// comparison fail.
Table parse(std::string_view text, const std::vector<std::string>& keys)
{
    StringUtil& s = *StringUtil::getInstance();
    s.loadFromText(text);
    Table out;
    for (const std::string& key : keys) {
        out[key] = s.getText(key);
    }
    return out;
}

class StringUtilTest : public ::testing::Test {
protected:
    void SetUp() override { StringUtil::reset(); }
    void TearDown() override
    {
        StringUtil::reset();
        eng::FileUtils::reset();
    }
};

TEST_F(StringUtilTest, ParsesEntriesByteExactly)
{
    using namespace std::string_literals;
    // A missing key yields this text, which keeps it distinct from a key that exists with an empty
    // value, such as K in the trimmed key case.
    const std::string fail = StringUtil::kMissingText;
    struct Case {
        const char* name;
        std::string text;
        Table expected;
    };
    // The 0xFD literal is split because "\xFDcd" would be read as one long hex escape, and the NUL
    // case needs the s suffix or the string would stop at the NUL. A closing bracket inside a
    // value is kept, as in "x]y"; the next opening one ends it.
    const Case cases[] = {
        {"blanks and line breaks around values", "[A] one\n[B]\n two \n", {{"A", "one"}, {"B", "two"}}},
        {"later key wins", "[K]first[K]second", {{"K", "second"}}},
        {"byte-order mark before the first entry", "\xEF\xBB\xBF[A]x", {{"A", "x"}}},
        {"0xFD ends the text",
         "[A]ab\xFD"
         "cd[B]y",
         {{"A", "ab"}, {"B", fail}}},
        {"NUL ends the text", "[A]ab\0cd[B]y"s, {{"A", "ab"}, {"B", fail}}},
        {"unclosed bracket ends the file", "[A]1[B 2[C]3", {{"A", "1"}, {"B", fail}, {"C", fail}}},
        {"text before the first entry", "junk ] here\n[A]1", {{"A", "1"}}},
        {"inner line breaks kept", "[M]\r\n line 1\n\tline 2 \r\n", {{"M", "line 1\n\tline 2"}}},
        {"trimmed key, empty value", "[ \tK \n]  \n[L]z", {{"K", ""}, {"L", "z"}}},
        {"value cannot hold a bracket", "[A]x]y[", {{"A", "x]y"}}},
        {"multi-byte and stray bytes kept",
         "[\xED\x95\x9C]\xEA\xB8\x80 \x80\xFE",
         {{"\xED\x95\x9C", "\xEA\xB8\x80 \x80\xFE"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : c.expected) {
            keys.push_back(key);
        }
        EXPECT_EQ(parse(c.text, keys), c.expected) << c.name;
    }
}

TEST_F(StringUtilTest, LongKeysAndValuesAreCut)
{
    // The 150-byte key is stored as its first 99 bytes and the 1500-byte value as its first 999,
    // so the lookup uses the shortened key.
    StringUtil& s = *StringUtil::getInstance();
    s.loadFromText("[" + std::string(150, 'k') + "]" + std::string(1500, 'v'));
    EXPECT_EQ(s.getText(std::string(99, 'k')), std::string(999, 'v'));
    EXPECT_EQ(s.size(), 1u);
}

// The limit counts bytes, not characters. The euro sign takes bytes 1 to 3, so a limit of 3 would
// split it and the cut moves back to "a"; the four-byte emoji after "a" fits only from a limit of
// 5.
TEST(StringUtilCutTest, NeverSplitsACharacter)
{
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"a\xC3\xA9", 2, "a"},
        {"a\xE2\x82\xAC", 3, "a"},
        {"a\xF0\x9F\x98\x80z", 4, "a"},
        {"a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98\x80"},
        // Not UTF-8 at all: cut where asked.
        {"\x80\x80\x80\x80\x80\x80", 4, "\x80\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::cutText(c.text, c.max), c.expected) << c.text << " / " << c.max;
    }
}

TEST(StringUtilStepsTest, ParserStepsReportPositions)
{
    // The explicit length keeps the bytes after the NUL in the view, so the result 2 comes from
    // the NUL and not from the view's end.
    EXPECT_EQ(StringUtil::getSize(std::string_view("ab\0c", 4)), 2u);
    EXPECT_EQ(StringUtil::getSize("abc\xFD"), 3u);
    EXPECT_EQ(StringUtil::getSize("abc"), 3u);
    // The result counts from the start of the text, not from the search position.
    EXPECT_EQ(StringUtil::NonEscapedIndexOf("a[b[", '[', 2), 3);
    EXPECT_EQ(StringUtil::NonEscapedIndexOf("a[b", '[', 2), -1);
    std::string key;
    std::string value;
    // Returns where the next search should begin: 7 is the index of "[b]", and passing it back in
    // gives 11, the length of the text. -1 means no entry was found.
    EXPECT_EQ(StringUtil::getNextKeyValuePair("x[a] 1 [b]2", 0, key, value), 7);
    EXPECT_EQ(key, "a");
    EXPECT_EQ(value, "1");
    EXPECT_EQ(StringUtil::getNextKeyValuePair("x[a] 1 [b]2", 7, key, value), 11);
    EXPECT_EQ(StringUtil::getNextKeyValuePair("no entry", 0, key, value), -1);
    std::string blanks = " \t\n\v\f\r";
    StringUtil::utf8_trim(blanks);
    EXPECT_EQ(blanks, "");
}

TEST_F(StringUtilTest, LoadsTheLanguageFileOrFallsBackToEnglish)
{
    TempDir dir;
    dir.write("res/txt/en.txt", "[QUIT_GAME]Quit?");
    dir.write("res/txt/ko.txt", "[QUIT_GAME]\xEC\xA2\x85\xEB\xA3\x8C?");
    dir.write("secret.txt", "[QUIT_GAME]outside");
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    StringUtil& s = *StringUtil::getInstance();

    struct Case {
        const char* language;
        const char* expected;
    };
    // Korean is loaded first, so English for "ja" shows that the earlier table was replaced.
    // "../../secret" would lead from res/txt to secret.txt in the root, and getting "Quit?" shows
    // that its text was not used.
    for (const Case c : {Case{"ko", "\xEC\xA2\x85\xEB\xA3\x8C?"}, Case{"ja", "Quit?"}, Case{"", "Quit?"},
                         Case{"../../secret", "Quit?"}, Case{"en", "Quit?"}}) {
        s.loadTxt(c.language);
        EXPECT_EQ(s.getText("QUIT_GAME"), c.expected) << c.language;
    }
    // Keys are case-sensitive.
    EXPECT_EQ(s.getText("quit_game"), "Text Load Fail");
}

TEST_F(StringUtilTest, WithoutAnyFileEveryLookupFails)
{
    TempDir dir;
    dir.write("res/txt/ko.txt", "[A]a");
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    StringUtil& s = *StringUtil::getInstance();
    s.loadTxt("ko");
    ASSERT_EQ(s.getText("A"), "a");
    // A later load replaces the whole table, even with nothing.
    s.loadTxt("fr");
    EXPECT_EQ(s.getText("A"), "Text Load Fail");
    EXPECT_EQ(s.size(), 0u);
    // An existing but empty English file also gives an empty table, in which even the empty key is
    // missing.
    dir.write("res/txt/en.txt", "");
    s.loadTxt("en");
    EXPECT_EQ(s.getText(""), "Text Load Fail");
}

} // namespace
