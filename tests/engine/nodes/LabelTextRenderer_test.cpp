#include "engine/nodes/LabelTextRenderer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/base/Utf8.h"
#include "engine/nodes/LineBreaks.h"

using namespace eng;

namespace {

LabelTextStyle boxed(int size, float width, float height)
{
    LabelTextStyle style;
    style.size = size;
    style.box = Size(width, height);
    return style;
}

size_t characters(const std::string& utf8) { return decodeUtf8(utf8).size(); }

std::string withoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

} // namespace

// Texts the game shows in boxes too small for them at their set size: each must come out whole,
// set smaller, in no more lines than the box holds.
TEST(LabelTextRendererFit, ShrinksIntoTheBoxInsteadOfCuttingLines)
{
    struct Case {
        const char* what;
        const char* text;
        int size;
        float width, height;
    };
    const Case cases[] = {
        {"Japanese shop description", "クリア：盤面の色ブロックをすべて一気に消します。", 20, 300, 50},
        {"Korean shop description", "클리어: 보드 위의 색깔 블록을 한 번에 모두 없앱니다.", 20, 300, 50},
        {"German word longer than its button", "Bestenliste", 40, 120, 60},
        {"Hindi in a short box", "क्लियर: बोर्ड के सभी रंगीन ब्लॉक एक साथ हटा देता है।", 24, 300, 60},
    };
    for (const Case& c : cases) {
        LabelTextRenderer renderer;
        ASSERT_TRUE(renderer.layout(c.text, boxed(c.size, c.width, c.height))) << c.what;
        EXPECT_TRUE(renderer.fitsBox()) << c.what;
        EXPECT_LT(renderer.fontSize(), c.size) << c.what;
        EXPECT_LE(renderer.textHeight(), c.height) << c.what;
        EXPECT_LE(renderer.textWidth(), c.width) << c.what;
        std::string joined;
        for (const std::string& line : renderer.lineTexts()) joined += line;
        EXPECT_EQ(withoutBlanks(joined), withoutBlanks(c.text)) << c.what << ": every character is laid out";
    }
}

TEST(LabelTextRendererFit, TextThatFitsKeepsItsSize)
{
    LabelTextRenderer renderer;
    ASSERT_TRUE(renderer.layout("OK", boxed(30, 200, 60)));
    EXPECT_TRUE(renderer.fitsBox());
    EXPECT_EQ(renderer.fontSize(), 30);
    EXPECT_EQ(renderer.lineCount(), 1u);
}

TEST(LabelTextRendererFit, ReportsTextThatCannotFitAtHalfSize)
{
    LabelTextRenderer renderer;
    ASSERT_TRUE(renderer.layout("one two three four five six seven eight nine ten", boxed(30, 60, 20)));
    EXPECT_FALSE(renderer.fitsBox());
    EXPECT_EQ(renderer.fontSize(), 15);
}

// No line may be a short leftover: the last line of a wrapped short text holds a fair share, and
// closing punctuation or kana endings never start a line.
TEST(LabelTextRendererWrap, LinesComeOutEvenWithoutOrphans)
{
    struct Case {
        const char* what;
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"Japanese leave-to-menu question", "ゲームをやめてメインメニューに戻りますか？", 540},
        {"Korean question", "게임을 그만두고 메인 메뉴로 돌아갈까요?", 480},
        {"English question", "Leave this game and go back to the main menu?", 520},
        {"Thai without spaces", "ออกจากเกมนี้และกลับไปที่เมนูหลักไหม?", 380},
        {"Hindi question", "यह गेम छोड़कर मुख्य मेन्यू पर लौटें?", 330},
    };
    for (const Case& c : cases) {
        LabelTextRenderer renderer;
        ASSERT_TRUE(renderer.layout(c.text, boxed(30, c.width, 0))) << c.what;
        const std::vector<std::string> lines = renderer.lineTexts();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_GE(characters(lines[1]) * 3, characters(lines[0])) << c.what << ": '" << lines[1] << "' is an orphan";
        EXPECT_LE(renderer.textWidth(), c.width) << c.what;
    }
}

// Body text of several paragraphs is set in full lines: only a single short text is evened out.
TEST(LabelTextRendererWrap, ParagraphsKeepFullLines)
{
    LabelTextRenderer renderer;
    ASSERT_TRUE(renderer.layout("Leave this game and go back to the main menu?\nYes or no.", boxed(30, 520, 0)));
    const std::vector<std::string> lines = renderer.lineTexts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(characters(lines[0]), characters(lines[1]) * 2) << "'" << lines[0] << "' / '" << lines[1] << "'";
    EXPECT_EQ(lines[2], "Yes or no.");
}

TEST(LineBreaks, FollowEachScriptsRules)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<size_t> mustNotBreakBefore;
        std::vector<size_t> mayBreakBefore;
    };
    const Case cases[] = {
        // "ます。" then "か？": never before the full stop or question mark, nor the small tsu.
        {"Japanese punctuation and small kana", "ちょっと待って。いいですか？", {1, 7, 13}, {8}},
        {"English words", "go back now", {1, 4}, {3, 8}},
        // 처리합니다 is one word: Korean wraps at the spaces between words only.
        {"Korean words", "다음과 같이 처리합니다.", {1, 2, 5, 8, 9, 10, 11}, {4, 7}},
        // สวัสดี ครับ: between the two words (dictionary), never before the vowel sign inside one.
        {"Thai words without a space", "สวัสดีครับ", {2, 4}, {6}},
        // ना is न + ा: the vowel sign stays with its consonant.
        {"Devanagari clusters", "नमस्ते दुनिया", {1, 4}, {7}},
    };
    for (const Case& c : cases) {
        const std::vector<size_t> breaks = findLineBreaks(decodeUtf8(c.text));
        const auto has = [&](size_t i) { return std::find(breaks.begin(), breaks.end(), i) != breaks.end(); };
        for (size_t i : c.mustNotBreakBefore) EXPECT_FALSE(has(i)) << c.what << " at " << i;
        for (size_t i : c.mayBreakBefore) EXPECT_TRUE(has(i)) << c.what << " at " << i;
    }
}
