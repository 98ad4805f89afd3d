#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "channel/AcquisitionLine.h"

namespace {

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
    CAcquisitionLine line;
    for (float fValue : special) {
        line.FormatPoint(fValue);
        EXPECT_EQ(line.View(), Printf("%g\r\n", fValue));
    }
    std::mt19937 random(12345);
    for (int n = 0; n < 20000; ++n) {
        const float fValue = std::bit_cast<float>(static_cast<uint32_t>(random()));
        const float fSeconds = static_cast<float>(random() % 100000000) / 1000.0f;
        line.FormatPoint(fSeconds, fValue);
        ASSERT_EQ(line.View(), Printf("%g\t%g\r\n", fSeconds, fValue)) << fValue;
    }
}

TEST(AcquisitionLineTest, SynchronousLogLineMarksWhichChannelThePairWentTo)
{
    CAcquisitionLine line;
    line.FormatSynchronousLog(1.25f, 0.00153f, true, 0.0021f, false);
    EXPECT_EQ(line.View(), "1.25\t0.00153(1)\t0.0021(0)\r\n");
    line.FormatSynchronousLog(-0.5f, -3.4028235e38f, false, 7.0f, true);
    EXPECT_EQ(line.View(), "-0.5\t-3.40282e+38(0)\t7(1)\r\n");
}
