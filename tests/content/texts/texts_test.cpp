// Checks the shipped text tables (resources/res/txt/<code>.txt) against the key list
// tools/texts/keys.txt, and the Korean terms document resources/res/agree/agree_k.xml.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/StringUtil.h"
#include "engine/io/PlistLoader.h"

namespace {

// Paths are built as kRoot plus a part that starts with a slash, such as
// "/resources/res/txt/en.txt".
const std::string kRoot = TESS_SOURCE_DIR;
// Each code is also a file name stem. DirectoryHoldsExactlyTheLanguageFiles compares this list
// with the folder in both directions, so a new language needs its file and its entry here
// together.
const std::vector<std::string> kLanguages = {"en", "ko", "ja", "zhs", "zht", "de", "it", "es",
                                             "fr", "in", "pt", "vi",  "tr",  "th", "ru", "hi"};

// Returns the whole file, or an empty string when its size can't be read. Callers can't tell a
// missing file from an empty one, so those that depend on the content assert that it isn't empty.
std::string readFile(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to what was really read. If the file can't be opened, gcount() is 0 and the
    // result is empty instead of a run of zero bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Keys of tools/texts/keys.txt: the text before the first tab of each line that is neither
// empty nor a '#' comment.
std::vector<std::string> listedKeys()
{
    std::istringstream in(readFile(kRoot + "/tools/texts/keys.txt"));
    std::vector<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Without a tab, find gives npos and the whole line is the key. A line that starts with a
        // tab gives an empty key, and a CRLF line without a tab keeps its '\r'; KeyListIsUsable
        // fails on both.
        keys.push_back(line.substr(0, line.find('\t')));
    }
    return keys;
}

// The printf conversions of a text in order ("%%" is a literal percent sign, not a conversion).
std::vector<std::string> placeholders(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        std::size_t j = i + 1;
        // Jumps to the second '%' so that the loop's ++i passes both. Otherwise the second one
        // would start a conversion of its own.
        if (j < text.size() && text[j] == '%') {
            i = j;
            continue;
        }
        // Skips flags, width, precision and 'l', so "%02d" stops at 'd' and is kept whole. A blank
        // counts as a flag, so a single percent sign in "50% off" is reported as "% o".
        while (j < text.size() && std::string_view("0123456789.-+ #l").find(text[j]) != std::string_view::npos) {
            ++j;
        }
        // If the text ends before a conversion letter, the piece is kept without one: a final "%0"
        // gives "%0".
        out.push_back(text.substr(i, j < text.size() ? j - i + 1 : j - i));
        i = j;
    }
    return out;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, at most U+10FFFF.
// (0xFD, which ends a text table early, is never part of well-formed UTF-8.)
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned long code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The range starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms of codes
        // below 0x80.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            // Bytes that can't start a character end here: continuation bytes 0x80 to 0xBF, 0xC0,
            // 0xC1, and everything from 0xF5 up, 0xFD included.
            return false;
        }
        // i + extra is the index of the character's last byte, so it must lie inside the text
        // before the loop below reads it.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits. EA B3 A8 starts as 0xA, becomes 0x2B3 and ends
            // as 0xACE8.
            code = (code << 6) | (cc & 0x3F);
        }
        // The lead byte alone doesn't settle the range: E0 80 AF decodes to 0x2F, below the 0x800
        // a three-byte form needs, and ED A0 80 decodes to the surrogate 0xD800.
        const unsigned long minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The tests load tables into the one instance that getInstance() returns, so it is reset on both
// sides of each test.
class TextTablesTest : public ::testing::Test {
protected:
    void SetUp() override { StringUtil::reset(); }
    void TearDown() override { StringUtil::reset(); }
};

// The last check matters most: printf takes its arguments by position, so the same conversions in
// another order must not compare equal.
TEST(TextCheckHelpers, FindPlaceholdersInOrder)
{
    EXPECT_EQ(placeholders("Stage %d of %s, 100%% done %02d"), (std::vector<std::string>{"%d", "%s", "%02d"}));
    EXPECT_TRUE(placeholders("no conversions, 50%% off").empty());
    EXPECT_NE(placeholders("%s then %d"), placeholders("%d then %s"));
}

TEST(TextCheckHelpers, Utf8CheckRejectsBrokenBytes)
{
    EXPECT_TRUE(isUtf8("plain, 골드, ゴールド, золото, ทอง, गोल्ड"));
    EXPECT_FALSE(isUtf8("cut \xEA\xB3")); // a three-byte character missing its last byte
    EXPECT_FALSE(isUtf8("stray \x80 byte"));
    EXPECT_FALSE(isUtf8("end mark \xFD"));
    EXPECT_FALSE(isUtf8("overlong \xC0\xAF"));
    // Its lead and continuation bytes are all in range; only the check of the decoded code refuses
    // it.
    EXPECT_FALSE(isUtf8("surrogate \xED\xA0\x80"));
}

TEST_F(TextTablesTest, KeyListIsUsable)
{
    const auto keys = listedKeys();
    ASSERT_FALSE(keys.empty()) << "tools/texts/keys.txt is missing or empty";
    // A set drops duplicates, so a smaller size than the list's means that a key is repeated.
    const std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size()) << "a key is listed twice";
    for (const auto& key : keys) {
        EXPECT_FALSE(key.empty());
        EXPECT_LE(key.size(), StringUtil::kMaxKey) << key;
        // The tables write a key as "[KEY]", so brackets inside a key would break both the format
        // and the search for it. '\r' shows a key list saved with CRLF line ends.
        EXPECT_EQ(key.find_first_of("[] \r"), std::string::npos) << key;
    }
}

TEST_F(TextTablesTest, DirectoryHoldsExactlyTheLanguageFiles)
{
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/resources/res/txt")) {
        found.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (const auto& code : kLanguages) {
        expected.insert(code + ".txt");
    }
    // Comparing sets fails on a missing language and also on anything extra in the folder, such as
    // a backup copy.
    EXPECT_EQ(found, expected);
}

TEST_F(TextTablesTest, EveryLanguageHasEveryKey)
{
    const auto keys = listedKeys();
    ASSERT_FALSE(keys.empty());
    StringUtil& table = *StringUtil::getInstance();

    // English is the reference. Its conversions are copied out first, because the loop below loads
    // other languages into the same table.
    table.loadFromText(readFile(kRoot + "/resources/res/txt/en.txt"));
    std::vector<std::vector<std::string>> english;
    for (const auto& key : keys) {
        english.push_back(placeholders(table.getText(key)));
    }

    // English runs through the loop as well. Its conversions match themselves, but the other
    // checks still apply to it.
    for (const auto& code : kLanguages) {
        SCOPED_TRACE("language " + code);
        const std::string raw = readFile(kRoot + "/resources/res/txt/" + code + ".txt");
        // An ASSERT ends the whole test, so the languages after a missing file are not checked in
        // that run.
        ASSERT_FALSE(raw.empty()) << "file missing or empty";
        EXPECT_TRUE(isUtf8(raw)) << "not well-formed UTF-8";
        // Each key appears once, so no entry is silently replaced by a later one.
        for (const auto& key : keys) {
            // The brackets belong to the search, so a key that is the beginning of a longer key is
            // not counted there.
            EXPECT_EQ(countOf(raw, "[" + key + "]"), 1U) << key;
        }
        table.loadFromText(raw);
        // A stray '[' inside a text would split it into an extra, bogus entry.
        EXPECT_EQ(table.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string& value = table.getText(keys[i]);
            EXPECT_NE(value, StringUtil::kMissingText) << keys[i];
            EXPECT_FALSE(value.empty()) << keys[i];
            // This is the text the loader kept, so one that reaches kMaxValue is treated as cut.
            EXPECT_LT(value.size(), StringUtil::kMaxValue) << keys[i] << " is cut by the loader";
            EXPECT_EQ(placeholders(value), english[i]) << keys[i];
        }
    }
}

// Sentences that name an item leave the name to the shop's word for it (a "%s" filled with
// ITEM_*_NAME), so lessons, shop lines and buttons never call one item two things.
TEST_F(TextTablesTest, ItemSentencesUseTheShopsNameOfTheItem)
{
    const char* const sentences[] = {"ITEM_CLEAR_DESC", "ITEM_DELETE_DESC",     "ITEM_SWITCH_DESC", "TUTORIAL_CLEAR",
                                     "TUTORIAL_DELETE", "TUTORIAL_DELETE_DRAG", "TUTORIAL_SHUFFLE"};
    StringUtil& table = *StringUtil::getInstance();
    for (const auto& code : kLanguages) {
        SCOPED_TRACE("language " + code);
        table.loadFromText(readFile(kRoot + "/resources/res/txt/" + code + ".txt"));
        for (const char* key : sentences)
            EXPECT_EQ(placeholders(table.getText(key)), std::vector<std::string>{"%s"}) << key;
    }
}

TEST_F(TextTablesTest, OwnedCountPrefixKeepsItsGap)
{
    // The count is appended straight after ITEM_HAVE; the loader trims blanks, so a Latin-script
    // prefix must end in a no-break space, a CJK one in a full-width colon.
    StringUtil& table = *StringUtil::getInstance();
    for (const auto& code : kLanguages) {
        table.loadFromText(readFile(kRoot + "/resources/res/txt/" + code + ".txt"));
        const std::string& value = table.getText("ITEM_HAVE");
        // The size is tested first because size() - 2 would wrap around on a shorter text and make
        // compare throw. C2 A0 is the no-break space U+00A0; EF BC 9A below is the full-width
        // colon U+FF1A.
        const bool nbsp = value.size() >= 2 && value.compare(value.size() - 2, 2, "\xC2\xA0") == 0;
        const bool fullColon = value.size() >= 3 && value.compare(value.size() - 3, 3, "\xEF\xBC\x9A") == 0;
        EXPECT_TRUE(nbsp || fullColon) << code << ": " << value;
    }
}

TEST(TermsDocumentTest, ParsesIntoAllParagraphs)
{
    const std::string raw = readFile(kRoot + "/resources/res/agree/agree_k.xml");
    ASSERT_FALSE(raw.empty());
    EXPECT_TRUE(isUtf8(raw));
    const auto dict = eng::PlistLoader::parseDictionary(raw);
    // 61 agree_content keys (0 to 60) and 20 user_content keys (0 to 19) make 81. With every one
    // of them found below, there is no room for an unknown key.
    EXPECT_EQ(dict.size(), 81U);
    std::vector<std::string> keys;
    for (int i = 0; i <= 60; ++i) {
        keys.push_back("agree_content_" + std::to_string(i));
    }
    for (int i = 0; i <= 19; ++i) {
        keys.push_back("user_content_" + std::to_string(i));
    }
    for (const auto& key : keys) {
        const auto it = dict.find(key);
        ASSERT_NE(it, dict.end()) << key;
        EXPECT_EQ(it->second.getType(), eng::PlistValue::Type::String) << key;
        const std::string text = it->second.asString();
        EXPECT_FALSE(text.empty()) << key;
        // A text of nothing but blanks gives npos, which fails here too.
        EXPECT_EQ(text.find_first_not_of(" \t\r\n"), 0U) << key << " starts with blanks";
    }
    // The boxes show key 0 at the top: the titles open both documents.
    EXPECT_NE(dict.at("agree_content_0").asString().find("이용약관"), std::string::npos);
    EXPECT_NE(dict.at("user_content_0").asString().find("개인정보"), std::string::npos);
}

} // namespace
