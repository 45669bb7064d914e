/*
 * Checks that accessors hand back the caller's fallback, an empty container or null when the value
 * is of another kind; text is not converted, so the string 5 gives no integer.
 */
#include "engine/io/PlistValue.h"

#include <gtest/gtest.h>

namespace {

using eng::PlistValue;

TEST(PlistValue, WrongKindGivesFallback)
{
    const PlistValue text("5");
    const PlistValue number(5);
    const PlistValue none;

    EXPECT_EQ(text.asInteger(-1), -1);
    EXPECT_EQ(number.asString("none"), "none");
    EXPECT_DOUBLE_EQ(number.asReal(), 5.0) << "integers read as reals";
    EXPECT_DOUBLE_EQ(text.asReal(2.5), 2.5);
    EXPECT_TRUE(none.asBool(true));
    EXPECT_TRUE(text.asDict().empty());
    EXPECT_TRUE(number.asArray().empty());
    EXPECT_EQ(text.find("x"), nullptr);
}

} // namespace
