#include "channel/AcquisitionFileReader.h"

#include <algorithm>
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

// One number as the C library's scan of a float reads it, leading blanks and a plus sign
// included. Only finite numbers that a float holds count: anything else cannot be plotted.
const char* ParseNumber(const char* p, const char* pEnd, float& fValue)
{
    p = SkipBlanks(p, pEnd);
    if (p != pEnd && *p == '+') {
        ++p;
    }
    const auto [pNext, error] = std::from_chars(p, pEnd, fValue);
    if (error != std::errc() || !std::isfinite(fValue)) {
        return nullptr;
    }
    return pNext;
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

bool CAcquisitionFileReader::ReadFile(const std::string& strPath, std::vector<CGraphData>& points)
{
    points.clear();
    const std::unique_ptr<std::FILE, SFileCloser> pFile(std::fopen(strPath.c_str(), "rb"));
    if (pFile == nullptr) {
        return false;
    }
    CAcquisitionFileReader reader;
    ReserveForFile(*pFile, reader.m_points);
    const std::unique_ptr<char[]> block(new char[kBlockSize]);
    std::size_t nRead = 0;
    while ((nRead = std::fread(block.get(), 1, kBlockSize, pFile.get())) > 0) {
        reader.Feed({block.get(), nRead});
    }
    if (std::ferror(pFile.get()) != 0) {
        return false;
    }
    reader.Finish();
    points.swap(reader.m_points);
    // The reserve touched only the pages the points filled; the copy gives back the rest.
    points.shrink_to_fit();
    return true;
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

void CAcquisitionFileReader::Finish()
{
    if (!m_bEnded && !m_partialLine.empty()) {
        TakeLine(m_partialLine);
    }
    m_partialLine.clear();
    m_bEnded = true;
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
    p = ParseNumber(p, pEnd, point.m_fTime);
    if (p != nullptr) {
        p = ParseNumber(p, pEnd, point.m_fValue);
    }
    if (p == nullptr) {
        m_bEnded = true;
        return;
    }
    m_points.push_back(point);
}
