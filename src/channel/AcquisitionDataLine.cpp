#include "channel/AcquisitionDataLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

const char* SkipBlanks(const char* p, const char* pEnd)
{
    while (p != pEnd && IsBlank(*p)) {
        ++p;
    }
    return p;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a number written as digits, a point and an exponent is below 1 in magnitude: the
// exponent of its first significant digit is negative. Asked only of numbers that do not fit
// their type, to tell those too small for it from those too large.
bool IsBelowOne(std::string_view number)
{
    std::size_t n = number.starts_with('-') ? 1 : 0;
    while (n < number.size() && number[n] == '0') {
        ++n;
    }
    long nDigitExponent = -1;  // of the first significant digit
    for (; n < number.size() && IsDigit(number[n]); ++n) {
        ++nDigitExponent;
    }
    if (nDigitExponent < 0 && n < number.size() && number[n] == '.') {
        for (++n; n < number.size() && number[n] == '0'; ++n) {
            --nDigitExponent;
        }
    }
    while (n < number.size() && number[n] != 'e' && number[n] != 'E') {
        ++n;
    }
    if (n == number.size()) {
        return nDigitExponent < 0;
    }
    ++n;
    const bool bNegative = n < number.size() && number[n] == '-';
    if (n < number.size() && (number[n] == '-' || number[n] == '+')) {
        ++n;
    }
    // Any exponent beyond this is out of every type's reach, whatever the digits before it.
    constexpr long kFarExponent = 1'000'000'000;
    long nExponent = 0;
    for (; n < number.size() && IsDigit(number[n]) && nExponent < kFarExponent; ++n) {
        nExponent = nExponent * 10 + (number[n] - '0');
    }
    return nDigitExponent + (bNegative ? -nExponent : nExponent) < 0;
}

// The powers of ten a type holds exactly, and the largest integer it holds exactly: a product or
// quotient of two such numbers is rounded once, so it is the correctly rounded value the full
// conversion would give.
template <typename Real>
struct SExact;
template <>
struct SExact<float> {
    static constexpr int kMaxPower = 10;
    static constexpr std::uint64_t kMaxDigits = std::uint64_t{1} << 24;
};
template <>
struct SExact<double> {
    static constexpr int kMaxPower = 22;
    static constexpr std::uint64_t kMaxDigits = std::uint64_t{1} << 53;
};

template <typename Real>
constexpr Real PowerOfTen(int n)
{
    Real value = 1;
    for (int k = 0; k < n; ++k) {
        value *= 10;
    }
    return value;
}

template <typename Real>
struct SPowers {
    Real values[SExact<Real>::kMaxPower + 1];
    constexpr SPowers() : values()
    {
        for (int n = 0; n <= SExact<Real>::kMaxPower; ++n) {
            values[n] = PowerOfTen<Real>(n);
        }
    }
};

// The files hold numbers such as "86399.9" and "0.000123456": few digits and a small power of
// ten. Those are read here without the general conversion, to the same bits. Anything else
// (more digits, a far exponent, "inf", a lone point) returns nullptr and goes the general way.
template <typename Real>
const char* ReadPlainDecimal(const char* p, const char* pEnd, Real& value)
{
    const bool bNegative = p != pEnd && *p == '-';
    if (bNegative) {
        ++p;
    }
    const char* pStart = p;
    while (p != pEnd && *p == '0') {
        ++p;
    }
    // Digits beyond what a 64-bit integer holds wrap around; such numbers go the general way.
    constexpr long kMostDigits = 19;
    std::uint64_t nDigits = 0;
    const char* pSignificant = p;
    for (; p != pEnd && IsDigit(*p); ++p) {
        nDigits = nDigits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    long nSignificant = p - pSignificant;
    bool bAnyDigit = p != pStart;
    int nPower = 0;
    if (p != pEnd && *p == '.') {
        const char* pFraction = ++p;
        if (nSignificant == 0) {
            while (p != pEnd && *p == '0') {
                ++p;
            }
        }
        pSignificant = p;
        for (; p != pEnd && IsDigit(*p); ++p) {
            nDigits = nDigits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        nSignificant += p - pSignificant;
        nPower = -static_cast<int>(p - pFraction);
        bAnyDigit = bAnyDigit || p != pFraction;
    }
    if (!bAnyDigit || nSignificant > kMostDigits) {
        return nullptr;
    }
    if (p != pEnd && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool bNegativePower = q != pEnd && *q == '-';
        if (q != pEnd && (*q == '-' || *q == '+')) {
            ++q;
        }
        constexpr int kMostPowerDigits = 4;
        int nWritten = 0;
        int nDigitsOfPower = 0;
        for (; q != pEnd && IsDigit(*q); ++q) {
            if (++nDigitsOfPower > kMostPowerDigits) {
                return nullptr;
            }
            nWritten = nWritten * 10 + (*q - '0');
        }
        if (nDigitsOfPower == 0) {
            return nullptr;  // "1e" or "1e+": the general way decides where the number ends
        }
        nPower += bNegativePower ? -nWritten : nWritten;
        p = q;
    }
    if (nDigits == 0) {
        value = bNegative ? -Real(0) : Real(0);
        return p;
    }
    if (nDigits > SExact<Real>::kMaxDigits || nPower > SExact<Real>::kMaxPower ||
        nPower < -SExact<Real>::kMaxPower) {
        return nullptr;
    }
    static constexpr SPowers<Real> kPowers;
    const Real digits = static_cast<Real>(nDigits);
    value = nPower >= 0 ? digits * kPowers.values[nPower] : digits / kPowers.values[-nPower];
    if (bNegative) {
        value = -value;
    }
    return p;
}

enum class ENumber {
    Plottable,
    NotPlottable,  // a number, but not finite, or too large for its type
    NotANumber,
};

// One number as the C library's scan reads it, leading blanks and a plus sign included. pNext is
// where the text after the number starts.
template <typename Real>
ENumber ReadNumber(const char*& pNext, const char* pEnd, Real& value)
{
    const char* p = SkipBlanks(pNext, pEnd);
    if (p != pEnd && *p == '+') {
        ++p;
    }
    if (const char* pAfter = ReadPlainDecimal(p, pEnd, value)) {
        pNext = pAfter;
        return ENumber::Plottable;
    }
    const auto [pAfter, error] = std::from_chars(p, pEnd, value);
    if (error == std::errc::invalid_argument) {
        return ENumber::NotANumber;
    }
    pNext = pAfter;
    if (error == std::errc::result_out_of_range) {
        if (!IsBelowOne({p, pAfter})) {
            return ENumber::NotPlottable;
        }
        value = Real(0);
    }
    return std::isfinite(value) ? ENumber::Plottable : ENumber::NotPlottable;
}

}  // namespace

CAcquisitionDataLine::EKind CAcquisitionDataLine::Read(std::string_view line, CGraphData& point)
{
    const char* pEnd = line.data() + line.size();
    const char* p = SkipBlanks(line.data(), pEnd);
    // A blank line is white space between numbers, as for the C library's scan.
    if (p == pEnd) {
        return EKind::Blank;
    }
    const ENumber time = ReadNumber(p, pEnd, point.m_dTime);
    if (time == ENumber::NotANumber) {
        return EKind::End;
    }
    const ENumber value = ReadNumber(p, pEnd, point.m_fValue);
    if (value == ENumber::NotANumber) {
        return EKind::End;
    }
    if (time == ENumber::NotPlottable || value == ENumber::NotPlottable) {
        return EKind::Skipped;
    }
    return EKind::Point;
}
