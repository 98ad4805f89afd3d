/*
 * Tests CAcquisitionFileReader, which turns an acquisition text file into CGraphData points. Feed
 * takes text in pieces of any size. The reader drops five header lines, then reads one point per
 * line that ends in a line break. A line that is not a point ends the reading, and lines whose
 * numbers a float cannot hold are counted as skipped. ReadFile does the same for a file on disk
 * and reports how the reading ended. It leaves the vector empty when the file cannot be opened or
 * the reading is called off.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <vector>

#include "channel/AcquisitionFileReader.h"

// Found by the comparisons of the standard containers.
bool operator==(const CGraphData& a, const CGraphData& b)
{
    // Exact float equality: the expected points are float literals the reader must reproduce.
    return a.m_fTime == b.m_fTime && a.m_fValue == b.m_fValue;
}

// gtest uses PrintTo to show points in a failed comparison.
void PrintTo(const CGraphData& point, std::ostream* pStream)
{
    *pStream << "{" << point.m_fTime << ", " << point.m_fValue << "}";
}

namespace {

// Five lines, each ending in CR LF; the last is fifty dashes.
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
    // The number of lines skipped because a float cannot hold their numbers; zero for most cases.
    std::size_t nSkipped = 0;
};

// Prints only the case name in test output instead of the whole text.
void PrintTo(const SReadCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

// Fed whole and in pieces of one and of seven characters, so lines cut anywhere read the same.
class AcquisitionFileReaderTest : public ::testing::TestWithParam<SReadCase> {};

TEST_P(AcquisitionFileReaderTest, ReadsOnePointPerDataLine)
{
    const SReadCase& c = GetParam();
    // A piece of size + 1 feeds the whole text in one call; substr clamps the last piece to what
    // remains.
    for (std::size_t nPiece : {c.text.size() + 1, std::size_t{1}, std::size_t{7}}) {
        // A fresh reader for each split, because the reader carries a line cut between Feed calls
        // into the next call.
        CAcquisitionFileReader reader;
        for (std::size_t n = 0; n < c.text.size(); n += nPiece) {
            reader.Feed(std::string_view(c.text).substr(n, nPiece));
        }
        EXPECT_EQ(reader.Points(), c.expected) << "pieces of " << nPiece;
        EXPECT_EQ(reader.SkippedLines(), c.nSkipped) << "pieces of " << nPiece;
    }
}

// Five header lines, the first one `line`.
std::string HeaderStartingWith(const std::string& line)
{
    // kHeader without its first line, behind `line`, so that header lines of 1023 and 1024
    // characters can be tried.
    return line + "\r\n" + kHeader.substr(kHeader.find('\n') + 1);
}

// The generator makes pszName each test's name, so names must stay letters and digits. The
// "longestHeaderLine" and "headerLineTooLong" cases show that a 1023-character header line is read
// past and a 1024-character one gives no points. The seven skipped lines hold nan, inf, 1e99,
// -3.5e38, 0.001e400, a huge exponent and -INFINITY.
INSTANTIATE_TEST_SUITE_P(
    Files, AcquisitionFileReaderTest,
    ::testing::Values(
        SReadCase{"points",
                  kHeader + "0\t1.5\r\n0.1\t2e-3\r\n0.2\t-4\r\n",
                  {{0.0f, 1.5f}, {0.1f, 0.002f}, {0.2f, -4.0f}}},
        // Another program may still be writing it.
        SReadCase{"lastLineWithoutEndIsNotRead", kHeader + "1 2\r\n3 4", {{1, 2}}},
        SReadCase{"spacesAndSignsAndTrailingText", kHeader + "  +1\t  -2 junk\n", {{1, -2}}},
        SReadCase{"blankLinesBetween", kHeader + "1 2\r\n\r\n   \r\n3 4\r\n", {{1, 2}, {3, 4}}},
        SReadCase{"headerWithoutData", kHeader, {}},
        SReadCase{"fewerThanFiveHeaderLines", "a\r\nb\r\n1 2\r\n", {}},
        SReadCase{"textEndsTheReading", kHeader + "1 2\r\n3 4\r\nend\r\n5 6\r\n", {{1, 2}, {3, 4}}},
        SReadCase{"oneNumberEndsTheReading", kHeader + "1 2\r\n3\r\n5 6\r\n", {{1, 2}}},
        SReadCase{"numbersAFloatCannotHoldAreSkipped",
                  kHeader + "1 2\r\nnan 1\r\n2 inf\r\n1e99 4\r\n3 -3.5e38\r\n0.001e400 1\r\n"
                            "1e99999999999999999999 1\r\n-INFINITY 0\r\n5 6\r\n",
                  {{1, 2}, {5, 6}},
                  7},
        SReadCase{"numbersTooSmallForAFloatReadAsZero",
                  kHeader + "1 1e-50\r\n1e-400 2\r\n3 -1e-45000\r\n4 1000e-400\r\n"
                            "5 0.000001e-40\r\n",
                  {{1, 0}, {0, 2}, {3, 0}, {4, 0}, {5, 0}}},
        SReadCase{"skippedLinesAreCountedUpToTheEndOfTheReading",
                  kHeader + "nan 1\r\n1 2\r\nend\r\nnan 1\r\n",
                  {{1, 2}},
                  1},
        SReadCase{
            "longestHeaderLine", HeaderStartingWith(std::string(1023, 'x')) + "1 2\r\n", {{1, 2}}},
        SReadCase{"headerLineTooLong", HeaderStartingWith(std::string(1024, 'x')) + "1 2\r\n", {}}),
    [](const auto& info) { return info.param.pszName; });

using EEnd = CAcquisitionFileReader::EEnd;

TEST(AcquisitionFileReaderFileTest, AFileThatCannotBeOpenedSaysWhyAndGivesNoPoints)
{
    // Starts non-empty to show that the reader empties it.
    std::vector<CGraphData> points{{1, 2}};
    const CAcquisitionFileReader::SResult result =
        CAcquisitionFileReader::ReadFile("/nonexistent/zentrix.txt", points);
    EXPECT_EQ(result.end, EEnd::CannotOpen);
    // nError carries the errno of the failed open.
    EXPECT_EQ(result.nError, ENOENT);
    EXPECT_TRUE(points.empty());
}

TEST(AcquisitionFileReaderFileTest, AFileStillBeingWrittenIsReadUpToItsLastWholeLine)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("zentrix-writing-" + std::to_string(getpid()) + ".txt");
    // The last line has no CR LF, as if the writer were still on it, so only the first two points
    // may appear.
    std::ofstream(path, std::ios::binary) << kHeader << "1\t2\r\n3\t4\r\n5\t6";
    std::vector<CGraphData> points;
    const CAcquisitionFileReader::SResult result =
        CAcquisitionFileReader::ReadFile(path.string(), points);
    // Removed before the checks, so a failed expectation leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(result.end, EEnd::Read);
    EXPECT_EQ(points, (std::vector<CGraphData>{{1, 2}, {3, 4}}));
}

class AcquisitionFileReaderLongFileTest : public ::testing::Test {
protected:
    static constexpr int kLines = 200000;  // more than one block

    void SetUp() override
    {
        std::ofstream file(m_path, std::ios::binary);
        file << kHeader;
        for (int n = 0; n < kLines; ++n) {
            // Line n holds n and n mod 7.
            file << n << '\t' << n % 7 << "\r\n";
            if (n % 50000 == 0) {
                file << "1e39\t1\r\n";
            }
        }
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // getpid in the name keeps test processes that run side by side apart.
    const std::filesystem::path m_path = std::filesystem::temp_directory_path() /
                                         ("zentrix-reader-" + std::to_string(getpid()) + ".txt");
};

TEST_F(AcquisitionFileReaderLongFileTest, ReadsEveryLineAndCountsTheSkippedOnes)
{
    std::vector<CGraphData> points;
    const CAcquisitionFileReader::SResult result =
        CAcquisitionFileReader::ReadFile(m_path.string(), points);
    EXPECT_EQ(result.end, EEnd::Read);
    EXPECT_EQ(result.nSkippedLines, std::size_t{kLines / 50000});
    ASSERT_EQ(points.size(), std::size_t{kLines});
    // 199999 is below 2^24, so its float is exact and == holds.
    EXPECT_EQ(points.back().m_fTime, float(kLines - 1));
    EXPECT_EQ(points.back().m_fValue, float((kLines - 1) % 7));
}

TEST_F(AcquisitionFileReaderLongFileTest, AReadingCalledOffEndsWithoutPoints)
{
    std::stop_source stop;
    // The stop is requested before the reading starts, so ReadFile meets it at once.
    stop.request_stop();
    std::vector<CGraphData> points{{1, 2}};
    EXPECT_EQ(CAcquisitionFileReader::ReadFile(m_path.string(), points, stop.get_token()).end,
              EEnd::CalledOff);
    // A called-off reading leaves no partial points.
    EXPECT_TRUE(points.empty());
}

}  // namespace
