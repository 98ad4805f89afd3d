#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "channel/AcquisitionFileReader.h"

// Found by the comparisons of the standard containers.
bool operator==(const CGraphData& a, const CGraphData& b)
{
    return a.m_fTime == b.m_fTime && a.m_fValue == b.m_fValue;
}

void PrintTo(const CGraphData& point, std::ostream* pStream)
{
    *pStream << "{" << point.m_fTime << ", " << point.m_fValue << "}";
}

namespace {

const std::string kHeader =
    "Real Time Acquisiton (Channel 1)\r\n"
    "Detector Name : ZX-T300\r\n"
    "Serial Number : 4711\r\n"
    "Monday, 14 December 2026 - 08:00:00\r\n"
    "--------------------------------------------------\r\n";

struct SReadCase {
    const char* pszName;
    std::string text;
    std::vector<CGraphData> expected;
};

std::vector<CGraphData> Read(const std::string& text, std::size_t nPiece)
{
    CAcquisitionFileReader reader;
    for (std::size_t n = 0; n < text.size(); n += nPiece) {
        reader.Feed(std::string_view(text).substr(n, nPiece));
    }
    reader.Finish();
    return reader.Points();
}

class AcquisitionFileReaderTest : public ::testing::TestWithParam<SReadCase> {};

// Fed whole and in pieces of one and of seven characters, so lines cut anywhere read the same.
TEST_P(AcquisitionFileReaderTest, ReadsOnePointPerDataLine)
{
    const SReadCase& c = GetParam();
    for (std::size_t nPiece : {c.text.size() + 1, std::size_t{1}, std::size_t{7}}) {
        EXPECT_EQ(Read(c.text, nPiece), c.expected) << "pieces of " << nPiece;
    }
}

// Five header lines, the first one `line`.
std::string HeaderStartingWith(const std::string& line)
{
    return line + "\r\n" + kHeader.substr(kHeader.find('\n') + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AcquisitionFileReaderTest,
    ::testing::Values(
        SReadCase{"points",
                  kHeader + "0\t1.5\r\n0.1\t2e-3\r\n0.2\t-4\r\n",
                  {{0.0f, 1.5f}, {0.1f, 0.002f}, {0.2f, -4.0f}}},
        SReadCase{"lastLineWithoutEnd", kHeader + "1 2\r\n3 4", {{1, 2}, {3, 4}}},
        SReadCase{"spacesAndSignsAndTrailingText", kHeader + "  +1\t  -2 junk\n", {{1, -2}}},
        SReadCase{"blankLinesBetween", kHeader + "1 2\r\n\r\n   \r\n3 4\r\n", {{1, 2}, {3, 4}}},
        SReadCase{"headerWithoutData", kHeader, {}},
        SReadCase{"fewerThanFiveHeaderLines", "a\r\nb\r\n1 2\r\n", {}},
        SReadCase{"textEndsTheReading", kHeader + "1 2\r\n3 4\r\nend\r\n5 6\r\n", {{1, 2}, {3, 4}}},
        SReadCase{"oneNumberEndsTheReading", kHeader + "1 2\r\n3\r\n5 6\r\n", {{1, 2}}},
        SReadCase{"notAFloatEndsTheReading", kHeader + "1 2\r\n1e99 4\r\nnan 1\r\n", {{1, 2}}},
        SReadCase{
            "longestHeaderLine", HeaderStartingWith(std::string(1023, 'x')) + "1 2\r\n", {{1, 2}}},
        SReadCase{"headerLineTooLong", HeaderStartingWith(std::string(1024, 'x')) + "1 2\r\n", {}}),
    [](const auto& info) { return info.param.pszName; });

TEST(AcquisitionFileReaderFileTest, AFileThatCannotBeOpenedGivesNoPoints)
{
    std::vector<CGraphData> points{{1, 2}};
    EXPECT_FALSE(CAcquisitionFileReader::ReadFile("/nonexistent/zentrix.txt", points));
    EXPECT_TRUE(points.empty());
}

TEST(AcquisitionFileReaderFileTest, ReadsAFileLargerThanOneBlock)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("zentrix-reader-" + std::to_string(getpid()) + ".txt");
    constexpr int kLines = 200000;
    {
        std::ofstream file(path, std::ios::binary);
        file << kHeader;
        for (int n = 0; n < kLines; ++n) {
            file << n << '\t' << n % 7 << "\r\n";
        }
    }
    std::vector<CGraphData> points;
    EXPECT_TRUE(CAcquisitionFileReader::ReadFile(path.string(), points));
    std::filesystem::remove(path);
    ASSERT_EQ(points.size(), std::size_t{kLines});
    EXPECT_EQ(points.back().m_fTime, float(kLines - 1));
    EXPECT_EQ(points.back().m_fValue, float((kLines - 1) % 7));
}

}  // namespace
