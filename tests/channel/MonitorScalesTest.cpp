/*
 * Tests the table of 42 monitor scales, from 1 p to 300 M full scale, and the formatting built on
 * it. Each row holds a full scale, a prefix, a mantissa and short and long printf patterns.
 * FindScaleIndex and FindScaleFrom pick the first row, from a start row upward, whose full scale
 * is strictly above the value's magnitude. FormatValue and FormatValueSplit then print with that
 * row's prefix and pattern, or "Out" when no row fits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "channel/MonitorScales.h"

// Row 0 is 1 p full scale and row 41 is 300 M. Rows 7, 13 and 19 show the decimals changing with
// the range, with row 13 (3 u) using four decimals in its long pattern. A default-built scale has
// mantissa -1 and multiplier 1.
TEST(MonitorScalesTest, RowsStepThroughSevenDecadesWithTheThreeMicroException)
{
    const CMonitorScales scales;
    ASSERT_EQ(scales.GetSize(), 42);
    EXPECT_FLOAT_EQ(scales[0].FullScale(), 1e-12f);
    EXPECT_FLOAT_EQ(scales[21].FullScale(), 0.03f);
    EXPECT_FLOAT_EQ(scales[24].FullScale(), 1.0f);
    EXPECT_FLOAT_EQ(scales[41].FullScale(), 3e8f);
    EXPECT_EQ(scales[36].m_strPrefix, "M");
    EXPECT_EQ(scales[27].m_strPrefix, "");
    EXPECT_EQ(scales[7].m_strFormat, "%.2f %s");
    EXPECT_EQ(scales[13].m_strFormat, "%.3f %s");
    EXPECT_EQ(scales[13].m_strLongFormat, "%.4f %s");
    EXPECT_FLOAT_EQ(scales[13].m_fMantissa, 3.0f);
    EXPECT_EQ(scales[19].m_strLongFormat, "%.3f %s");

    const CMonitorScale unset;
    EXPECT_FLOAT_EQ(unset.m_fMantissa, -1.0f);
    EXPECT_FLOAT_EQ(unset.m_fMultiplier, 1.0f);
}

struct SFormatCase {
    float value;
    int nStartRow;
    bool bLong;
    const char* pszExpected;
};

// Each case starts from "unchanged", so a case that printed nothing would fail. 0.003 equals the 3
// m full scale and so moves to the next range, printed as 3.00 m. A negative value is ranged by
// its magnitude. 5e8 is above the top full scale of 3e8 and prints Out.
TEST(MonitorScalesTest, FormatValuePicksTheFirstRangeAboveTheValue)
{
    const SFormatCase cases[] = {
        {0.0123f, 0, false, "12.3 m"},
        {0.0123f, 0, true, "12.30 m"},
        {0.0123f, 24, false, "0.012 "},  // no prefix: the pattern's blank stays
        {0.003f, 0, false, "3.00 m"},    // equals the 3 m full scale: not strictly above it
        {2.5e-7f, 0, false, "250 n"},
        {5e8f, 0, false, "Out"},
        {-5e8f, 0, false, "-500 M"},
        {2e-6f, 0, false, "2.000 u"},  // the 3 u range prints three decimals
        {0.0f, 0, false, "0.000 p"},
        {3.1e8f, 40, true, "Out"},
    };
    for (const SFormatCase& c : cases) {
        std::string text = "unchanged";
        theScales.FormatValue(text, c.nStartRow, c.value, c.bLong);
        EXPECT_EQ(text, c.pszExpected) << c.value << " from row " << c.nStartRow;
    }
}

// -1 and 42 both lie outside rows 0 to 41, so no row is found and the text is left as it was.
TEST(MonitorScalesTest, FormatValueLeavesTheTextAloneWithoutAStartRow)
{
    for (int nStartRow : {-1, 42}) {
        std::string text = "kept";
        theScales.FormatValue(text, nStartRow, 1.0f, false);
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(theScales.FindScaleFrom(1.0f, nStartRow), -1);
    }
}

TEST(MonitorScalesTest, FormatValueSplitKeepsNumberAndPrefixApart)
{
    std::string number;
    std::string prefix = "x";
    theScales.FormatValueSplit(number, prefix, 24, 1.5f);
    EXPECT_EQ(number, "1.500 ");
    EXPECT_EQ(prefix, "");

    theScales.FormatValueSplit(number, prefix, 0, 0.0123f);
    EXPECT_EQ(number, "12.30 ");
    EXPECT_EQ(prefix, "m");

    theScales.FormatValueSplit(number, prefix, 0, 5e8f);
    EXPECT_EQ(number, "Out");
    EXPECT_EQ(prefix, "");
}

// 0.0 falls in row 0. -0.02 is ranged by magnitude into row 21, 30 m. 1.0 equals row 24's full
// scale, so it moves to row 25. A NaN compares false with every full scale and finds no row.
TEST(MonitorScalesTest, FindScaleIndexNeedsAFullScaleStrictlyAboveTheMagnitude)
{
    EXPECT_EQ(theScales.FindScaleIndex(3e8f), -1);
    EXPECT_EQ(theScales.FindScaleIndex(0.0f), 0);
    EXPECT_EQ(theScales.FindScaleIndex(-0.02f), 21);
    EXPECT_EQ(theScales.FindScaleIndex(1.0f), 25);
    EXPECT_EQ(theScales.FindScaleIndex(NAN), -1);
    EXPECT_EQ(theScales.FindScaleFrom(1e-6f, 30), 30);  // autoranging never goes down
}

// 0.5 gets four decimals, 5.0 three, 12.345 two, 999 one and 1000 none. -3 and -2500 both print
// with four decimals, and NaN prints Out.
TEST(MonitorScalesTest, FormatNumberUsesFewerDecimalsAsTheValueGrows)
{
    const struct {
        float value;
        const char* pszExpected;
    } cases[] = {
        {0.5f, "0.5000"}, {12.345f, "12.35"}, {-3.0f, "-3.0000"}, {-2500.0f, "-2500.0000"},
        {5.0f, "5.000"},  {999.0f, "999.0"},  {1000.0f, "1000"},  {NAN, "Out"},
    };
    for (const auto& c : cases) {
        std::string text;
        CMonitorScales::FormatNumber(text, c.value);
        EXPECT_EQ(text, c.pszExpected) << c.value;
    }
}

// Row 29 has no prefix, so its text keeps the pattern's trailing blank.
TEST(MonitorScalesTest, FormatFullScaleUsesTheShortPattern)
{
    const struct {
        int nRow;
        const char* pszExpected;
    } cases[] = {{21, "30.0 m"}, {0, "1.000 p"}, {13, "3.000 u"}, {29, "300 "}, {41, "300 M"}};
    for (const auto& c : cases) {
        std::string text;
        theScales[c.nRow].FormatFullScale(text);
        EXPECT_EQ(text, c.pszExpected) << c.nRow;
    }
}
