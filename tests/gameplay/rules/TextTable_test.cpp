/*
 * Pins down how table text becomes numbers and rows. atoiField reads a leading integer and falls
 * back to 0, while parseTable drops the header line, skips blank lines and splits the rest at the
 * bars into string views.
 */
#include "gameplay/data/TextTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tess::rules {
namespace {

using ::testing::ElementsAre;

struct AtoiCase {
    std::string text;
    int32_t value;
};

class AtoiField : public ::testing::TestWithParam<AtoiCase> {};

TEST_P(AtoiField, ReadsLikeCAtoi) { EXPECT_EQ(atoiField(GetParam().text), GetParam().value) << GetParam().text; }

// Reading stops at the first character that cannot continue the number, so "391,753" gives 391.
// Values beyond 32 bits stick at the nearest limit instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Cases, AtoiField,
                         ::testing::Values(AtoiCase{"12", 12}, AtoiCase{"  12abc", 12}, AtoiCase{"\t-3", -3},
                                           AtoiCase{"+7", 7}, AtoiCase{"abc", 0}, AtoiCase{"", 0}, AtoiCase{"  -", 0},
                                           AtoiCase{"- 5", 0}, AtoiCase{"0,391", 0}, AtoiCase{"391,753", 391},
                                           AtoiCase{"99999999999", 2147483647},
                                           AtoiCase{"-99999999999", -2147483647 - 1}));

using Rows = std::vector<std::vector<std::string_view>>;

TEST(TextTable, HeaderOnlyGivesNoRows)
{
    EXPECT_TRUE(parseTable("level|shapes\n").empty());
    EXPECT_TRUE(parseTable("level|shapes").empty());
    EXPECT_TRUE(parseTable("").empty());
    // Blank lines ahead of the header do not count as the header, otherwise "header" would come
    // back as a row.
    EXPECT_TRUE(parseTable("\r\n\r\nheader\r\n\r\n").empty());
}

TEST(TextTable, LineEndsAllReadTheSame)
{
    // The rows hold views, not copies, which is fine here because string literals last for the
    // whole run.
    const Rows lf = parseTable("h|h\n1|2\n\n3|4|5\n");
    EXPECT_EQ(parseTable("h|h\r\n1|2\r\n\r\n3|4|5\r\n"), lf);
    EXPECT_EQ(parseTable("h|h\r1|2\r3|4|5"), lf);
    ASSERT_EQ(lf.size(), 2u);
    EXPECT_THAT(lf[0], ElementsAre("1", "2"));
    EXPECT_THAT(lf[1], ElementsAre("3", "4", "5"));
}

TEST(TextTable, EmptyFieldsAreKeptAndANulEndsTheText)
{
    constexpr char raw[] = "h\n1||3\n5|6\0\n7|8\n";
    // The explicit length keeps the text after the embedded NUL in the input; building the view
    // from the pointer alone would stop there and test nothing. The 1 taken off is the literal's
    // own terminator.
    const Rows rows = parseTable(std::string_view(raw, sizeof raw - 1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[0], ElementsAre("1", "", "3"));
    EXPECT_THAT(rows[1], ElementsAre("5", "6"));
}

} // namespace
} // namespace tess::rules
