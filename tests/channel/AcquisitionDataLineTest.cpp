// The data-line rule reads the files' usual numbers without the general conversion: the bits
// must be those of the general conversion, for every form the recorder and other programs write.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "channel/AcquisitionDataLine.h"

namespace {

// The reference conversion. On a failed parse from_chars leaves value unchanged, so the result
// stays zero.
template <typename Real>
Real General(const std::string& text)
{
    Real value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A bit comparison tells -0 from 0 and needs no tolerance, whereas == would accept either zero.
template <typename Real>
bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, sizeof(Real)) == 0;
}

TEST(AcquisitionDataLineTest, NumbersReadToTheSameBitsAsTheGeneralConversion)
{
    // A fixed seed makes a failing line reproducible; the numbers range from about 10^-30 to 10^31
    // in size.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> power(-30, 30);
    const char* formats[] = {"%g", "%.3g", "%.7g", "%.9g", "%.12g", "%.17g", "%f", "%.1f", "%e"};
    int nChecked = 0;
    for (int n = 0; n < 200000; ++n) {
        const double dNumber = mantissa(random) * std::pow(10.0, power(random));
        char time[64];
        char value[64];
        std::snprintf(time, sizeof time, formats[n % std::size(formats)], dNumber);
        // The value takes its format from n / 7 and a third of the number, so times and values mix
        // forms and digit counts.
        std::snprintf(value, sizeof value, formats[(n / 7) % std::size(formats)], dNumber / 3);
        CGraphData point;
        const std::string line = std::string(time) + "\t" + value + "\r";
        if (CAcquisitionDataLine::Read(line, point) != CAcquisitionDataLine::EKind::Point) {
            continue;  // beyond a float: the rule's own table covers those
        }
        ASSERT_TRUE(SameBits(point.m_dTime, General<double>(time))) << line;
        ASSERT_TRUE(SameBits(point.m_fValue, General<float>(value))) << line;
        ++nChecked;
    }
    // At least 150000 of the 200000 lines must be points, so the test cannot pass by skipping
    // lines.
    EXPECT_GT(nChecked, 150000);
}

TEST(AcquisitionDataLineTest, KindsOfLine)
{
    struct SCase {
        const char* pszLine;
        CAcquisitionDataLine::EKind kind;
        double dTime;
        float fValue;
    };
    using EKind = CAcquisitionDataLine::EKind;
    const SCase cases[] = {
        {"86399.9\t0.523\r", EKind::Point, 86399.9, 0.523f},
        {"-0\t-0.0", EKind::Point, -0.0, -0.0f},
        {"007.50 .5e1", EKind::Point, 7.5, 5.0f},
        {"1.5e 2", EKind::End, 0, 0},  // the time ends before the "e", which is no value
        {" \t\r", EKind::Blank, 0, 0},
        {"1", EKind::End, 0, 0},
        {". 1", EKind::End, 0, 0},
        {"1 nan", EKind::Skipped, 0, 0},
    };
    for (const SCase& c : cases) {
        CGraphData point;
        // "-0\t-0.0" must keep both signs; "007.50 .5e1" tries leading zeros, a missing integer
        // part and an exponent; "1 nan" is Skipped, not End.
        const EKind kind = CAcquisitionDataLine::Read(c.pszLine, point);
        EXPECT_EQ(kind, c.kind) << c.pszLine;
        // The numbers are compared only for points; the other kinds are checked by their kind
        // alone.
        if (kind == EKind::Point) {
            EXPECT_TRUE(SameBits(point.m_dTime, c.dTime)) << c.pszLine;
            EXPECT_TRUE(SameBits(point.m_fValue, c.fValue)) << c.pszLine;
        }
    }
}

}  // namespace
