#include "channel/AcquisitionFileReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

// What is kept of a line cut by the end of a piece: enough to tell a header line that is too
// long, and far more than two numbers need. The rest of such a line is never looked at.
constexpr std::size_t kLongestKeptLine = CAcquisitionFileReader::kMaxHeaderLine + 2;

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
// exponent of its first significant digit is negative. Asked only of numbers that do not fit a
// float, to tell those too small for one from those too large.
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
    // Any exponent beyond this is out of every float's reach, whatever the digits before it.
    constexpr long kFarExponent = 1'000'000'000;
    long nExponent = 0;
    for (; n < number.size() && IsDigit(number[n]) && nExponent < kFarExponent; ++n) {
        nExponent = nExponent * 10 + (number[n] - '0');
    }
    return nDigitExponent + (bNegative ? -nExponent : nExponent) < 0;
}

enum class ENumber {
    Plottable,
    NotPlottable,  // a number, but not finite, or too large for a float
    NotANumber,
};

// One number as the C library's scan of a float reads it, leading blanks and a plus sign
// included. A number too small for a float is 0; one that is not finite, or too large, cannot
// be plotted. pNext is where the text after the number starts.
ENumber ParseNumber(const char*& pNext, const char* pEnd, float& fValue)
{
    const char* p = SkipBlanks(pNext, pEnd);
    if (p != pEnd && *p == '+') {
        ++p;
    }
    const auto [pAfter, error] = std::from_chars(p, pEnd, fValue);
    if (error == std::errc::invalid_argument) {
        return ENumber::NotANumber;
    }
    pNext = pAfter;
    if (error == std::errc::result_out_of_range) {
        if (!IsBelowOne({p, pAfter})) {
            return ENumber::NotPlottable;
        }
        fValue = 0.0f;
    }
    return std::isfinite(fValue) ? ENumber::Plottable : ENumber::NotPlottable;
}

// No data line is shorter than "0 0" and its line end, so the file's size bounds the points.
// Reserving that much up front only claims address space: pages the points never reach are never
// touched, and no growth leaves copies behind in the allocator. Beyond the cap, the storage grows.
constexpr long kShortestDataLine = 4;
constexpr long kMostPointsReserved = 1L << 24;

void ReserveForFile(std::FILE& file, std::vector<CGraphData>& points)
{
    if (std::fseek(&file, 0, SEEK_END) == 0) {
        const long nSize = std::ftell(&file);
        if (nSize > 0) {
            points.reserve(
                static_cast<std::size_t>(std::min(nSize / kShortestDataLine, kMostPointsReserved)));
        }
    }
    std::rewind(&file);
}

struct SFileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

}  // namespace

CAcquisitionFileReader::SResult CAcquisitionFileReader::ReadFile(const std::string& strPath,
                                                                 std::vector<CGraphData>& points,
                                                                 std::stop_token stop)
{
    points.clear();
    const std::unique_ptr<std::FILE, SFileCloser> pFile(std::fopen(strPath.c_str(), "rb"));
    if (pFile == nullptr) {
        return {EEnd::CannotOpen, errno, 0};
    }
    CAcquisitionFileReader reader;
    ReserveForFile(*pFile, reader.m_points);
    const std::unique_ptr<char[]> block(new char[kBlockSize]);
    std::size_t nRead = 0;
    while ((nRead = std::fread(block.get(), 1, kBlockSize, pFile.get())) > 0) {
        if (stop.stop_requested()) {
            return {EEnd::CalledOff, 0, 0};
        }
        reader.Feed({block.get(), nRead});
    }
    if (std::ferror(pFile.get()) != 0) {
        return {EEnd::CannotRead, errno, 0};
    }
    points.swap(reader.m_points);
    // The reserve touched only the pages the points filled; the copy gives back the rest.
    points.shrink_to_fit();
    return {EEnd::Read, 0, reader.m_nSkippedLines};
}

void CAcquisitionFileReader::Feed(std::string_view text)
{
    while (!m_bEnded && !text.empty()) {
        const std::size_t nEnd = text.find('\n');
        if (nEnd == std::string_view::npos) {
            KeepPartOfLine(text);
            return;
        }
        if (m_partialLine.empty()) {
            TakeLine(text.substr(0, nEnd));
        } else {
            KeepPartOfLine(text.substr(0, nEnd));
            TakeLine(m_partialLine);
            m_partialLine.clear();
        }
        text.remove_prefix(nEnd + 1);
    }
}

void CAcquisitionFileReader::KeepPartOfLine(std::string_view text)
{
    const std::size_t nRoom = kLongestKeptLine - std::min(kLongestKeptLine, m_partialLine.size());
    m_partialLine.append(text.substr(0, nRoom));
}

void CAcquisitionFileReader::TakeLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (m_nHeaderLinesLeft > 0) {
        TakeHeaderLine(line);
    } else {
        TakeDataLine(line);
    }
}

void CAcquisitionFileReader::TakeHeaderLine(std::string_view line)
{
    --m_nHeaderLinesLeft;
    if (line.size() > kMaxHeaderLine) {
        m_bEnded = true;
    }
}

void CAcquisitionFileReader::TakeDataLine(std::string_view line)
{
    const char* p = line.data();
    const char* pEnd = p + line.size();
    // A blank line is white space between numbers, as for the C library's scan.
    if (SkipBlanks(p, pEnd) == pEnd) {
        return;
    }
    CGraphData point;
    const ENumber time = ParseNumber(p, pEnd, point.m_fTime);
    const ENumber value = time == ENumber::NotANumber ? time : ParseNumber(p, pEnd, point.m_fValue);
    if (time == ENumber::NotANumber || value == ENumber::NotANumber) {
        m_bEnded = true;
    } else if (time == ENumber::NotPlottable || value == ENumber::NotPlottable) {
        ++m_nSkippedLines;
    } else {
        m_points.push_back(point);
    }
}
