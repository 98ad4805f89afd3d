/*
 * Checks the text CAcquisitionLine builds for acquisition files and returns through View.
 * FormatPoint writes a value alone, or a time and a value separated by a tab. FormatSynchronousLog
 * writes a time and two values, each followed by a channel mark. Every line ends in CR LF. Values
 * must match printf's "%g" character for character. Times keep their microseconds and use an
 * exponent only for the smallest values. The results are compared with snprintf output or with
 * fixed strings.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "channel/AcquisitionLine.h"

namespace {

// Reference text from snprintf; 128 bytes holds any pair printed with "%g".
std::string Printf(const char* pszFormat, double a, double b = 0)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pszFormat, a, b);
    return buffer;
}

}  // namespace

// The files are read by other tools that expect printf's "%g" text, digit for digit.
TEST(AcquisitionLineTest, NumbersAreExactlyWhatPrintfGPrints)
{
    // The edge cases: both zeros, values near "%g"'s six-digit rounding and its 1e-4 switch to an
    // exponent, the most negative finite float, the smallest denormal, both infinities and NaN.
    const float special[] = {0.0f,
                             -0.0f,
                             1.5f,
                             12.3457f,
                             0.00153f,
                             1e-4f,
                             9.99999e-5f,
                             123456.0f,
                             999999.5f,
                             1234567.0f,
                             -3.4028235e38f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    // One line object is reused, so each Format call must replace the previous text.
    CAcquisitionLine line;
    for (float fValue : special) {
        line.FormatPoint(fValue);
        EXPECT_EQ(line.View(), Printf("%g\r\n", fValue));
    }
    std::mt19937 random(12345);
    for (int n = 0; n < 20000; ++n) {
        // Any 32-bit pattern, so NaNs, denormals and every exponent are drawn.
        const float fValue = std::bit_cast<float>(static_cast<uint32_t>(random()));
        line.FormatPoint(0.5, fValue);
        ASSERT_EQ(line.View(), Printf("0.5\t%g\r\n", fValue)) << fValue;
    }
}

// The time column keeps the microsecond however long a recording runs, in "%g"'s form: no
// trailing zeros, no exponent for long times, so every reader of six digits reads it too.
TEST(AcquisitionLineTest, SecondsKeepTheirMicroseconds)
{
    const struct {
        double dSeconds;
        const char* pszText;
    } cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {0.01, "0.01"},
        {0.000123, "0.000123"},
        {3.4e-5, "3.4e-05"},  // as "%g" has always written the first instants
        {12.345678, "12.345678"},
        {3418.000001, "3418.000001"},
        {3418.0005, "3418.0005"},
        {100000.5, "100000.5"},
        {1e6, "1000000"},
        {1000000.000123, "1000000.000123"},
        {2592000.25, "2592000.25"},  // a month
        {-0.5, "-0.5"},
        {-12.000001, "-12.000001"},
    };
    CAcquisitionLine line;
    for (const auto& c : cases) {
        // Unlike "%g", 1e6 gives 1000000 rather than 1e+06, while times below 1e-4 such as 3.4e-05
        // keep the exponent.
        line.FormatPoint(c.dSeconds, 2.0f);
        EXPECT_EQ(line.View(), std::string(c.pszText) + "\t2\r\n");
    }
    // Any microsecond of three decades reads back as itself.
    std::mt19937_64 random(12345);
    for (int n = 0; n < 20000; ++n) {
        // Below 10^15 microseconds, about 31.7 years. Doubles hold such integers exactly, so
        // dividing by 1e6 and multiplying back must round to the same count.
        const int64_t nMicroseconds = static_cast<int64_t>(random() % 1'000'000'000'000'000);
        line.FormatPoint(static_cast<double>(nMicroseconds) / 1e6, 2.0f);
        const std::string text(line.View());
        // strtod stops at the tab and reads the time alone.
        ASSERT_EQ(std::llround(std::strtod(text.c_str(), nullptr) * 1e6), nMicroseconds) << text;
        const std::string seconds = text.substr(0, text.find('\t'));
        ASSERT_EQ(seconds.find('e'), std::string::npos) << text;
        // Where there is a decimal point, the text must not end in a zero.
        ASSERT_TRUE(seconds.find('.') == std::string::npos || seconds.back() != '0') << text;
    }
}

TEST(AcquisitionLineTest, SynchronousLogLineMarksWhichChannelThePairWentTo)
{
    CAcquisitionLine line;
    line.FormatSynchronousLog(1.25, 0.00153f, true, 0.0021f, false);
    // "(1)" or "(0)" follows each value according to the bool beside it; the values use "%g", so
    // -3.4028235e38 prints as -3.40282e+38.
    EXPECT_EQ(line.View(), "1.25\t0.00153(1)\t0.0021(0)\r\n");
    line.FormatSynchronousLog(-0.5, -3.4028235e38f, false, 7.0f, true);
    EXPECT_EQ(line.View(), "-0.5\t-3.40282e+38(0)\t7(1)\r\n");
    line.FormatSynchronousLog(86400.001, 1.0f, true, 2.0f, false);
    EXPECT_EQ(line.View(), "86400.001\t1(1)\t2(0)\r\n");
}
