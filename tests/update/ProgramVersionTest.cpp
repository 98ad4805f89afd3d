/*
 * Checks that SProgramVersion::FromText packs four dotted 16-bit parts into two 32-bit words and
 * refuses any other text. It also checks that IsNewerThan compares the high words first and looks
 * at the low words only when the high words are equal.
 */
#include <gtest/gtest.h>

#include <optional>

#include "update/ProgramVersion.h"

namespace {

TEST(ProgramVersionTest, DottedTextBecomesTwoWords)
{
    const std::optional<SProgramVersion> running = SProgramVersion::FromText("1.0.18.0");
    ASSERT_TRUE(running);
    // The high word is the first part shifted left 16 bits plus the second part, so 1 << 16 | 0 =
    // 65536. The low word is built the same way from the last two parts, so 18 << 16 | 0 =
    // 1179648.
    EXPECT_EQ(running->dwHigh, 65536u);
    EXPECT_EQ(running->dwLow, 1179648u);

    const std::optional<SProgramVersion> largest =
        SProgramVersion::FromText("65535.65535.65535.65535");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->dwHigh, 0xFFFFFFFFu);
    EXPECT_EQ(largest->dwLow, 0xFFFFFFFFu);
}

TEST(ProgramVersionTest, AnythingButFourPartsOfSixteenBitsIsNoVersion)
{
    // Each text is refused for one reason: the wrong count of parts, a part that is not digits or
    // is empty, a part above 65535, surrounding spaces, or a sign.
    for (const char* pszText : {"", "1.0.18", "1.0.18.0.1", "1.0.18.x", "1..18.0", "65536.0.0.0",
                                " 1.0.18.0", "1.0.18.0 ", "-1.0.18.0"}) {
        EXPECT_FALSE(SProgramVersion::FromText(pszText)) << pszText;
    }
}

TEST(ProgramVersionTest, HighWordDecidesAndLowWordBreaksTies)
{
    const SProgramVersion running{65536, 131072};  // 1.0.2.0
    EXPECT_TRUE((SProgramVersion{65536, 131073}).IsNewerThan(running));
    EXPECT_TRUE((SProgramVersion{65537, 0}).IsNewerThan(running));
    EXPECT_FALSE(running.IsNewerThan(running));
    EXPECT_FALSE((SProgramVersion{65536, 131071}).IsNewerThan(running));
    // 1.9.0.9 against 2.0.0.5: the higher low word does not make it newer.
    EXPECT_FALSE((SProgramVersion{65545, 9}).IsNewerThan(SProgramVersion{131072, 5}));
}

}  // namespace
