// Reading an acquisition file on several threads: the same points, skipped lines, end of data,
// lines left unread and first time that goes back however the file is cut into pieces and
// however many threads read it; following a file that grows; calling a reading off.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <vector>

#include "recording/RecordingLoad.h"
#include "support/RecordingPoints.h"

namespace {

const std::string kHeader =
    "Real Time Acquisiton (Channel 1)\r\n"
    "Detector Name : ZX-T300\r\n"
    "Serial Number : 4711\r\n"
    "Monday, 14 December 2026 - 08:00:00\r\n"
    "--------------------------------------------------\r\n";

class CTemporaryFile {
public:
    explicit CTemporaryFile(const std::string& text)
    {
        // The counter is shared by every file made in this process, and together with the process
        // id it gives each file its own name.
        static int nFiles = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("zentrix-recording-" + std::to_string(getpid()) + "-" +
                  std::to_string(++nFiles) + ".txt");
        Write(text);
    }
    // The file is removed when the object goes, also when a failed assertion returns from the test
    // early.
    ~CTemporaryFile() { std::filesystem::remove(m_path); }
    void Write(const std::string& text, std::ios::openmode mode = std::ios::trunc) const
    {
        // Binary mode writes the CR LF pairs as they are. The temporary stream is closed at the
        // end of the statement, so the file is whole before anything reads it.
        std::ofstream(m_path, std::ios::binary | mode) << text;
    }
    void Append(const std::string& text) const { Write(text, std::ios::app); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// Only a reading that ran to the end must leave progress at 100 percent; any other end, such as a
// file that cannot be opened, is returned unchecked.
CRecordingLoad::SResult Load(const std::string& strPath, CRecordingLoad::SOptions options = {})
{
    CRecordingLoad::CProgress progress;
    CRecordingLoad::SResult result = CRecordingLoad::Read(strPath, progress, {}, options);
    if (result.end == CRecordingLoad::EEnd::Read) {
        EXPECT_EQ(progress.Percent(), 100);
    }
    return result;
}

struct SReadCase {
    const char* pszName;
    std::string text;
    std::vector<CGraphData> expected;
    std::size_t nSkipped = 0;
    std::uint64_t nBackStepLine = 0;  // 0: the times never go back
    std::uint64_t nLinesNotRead = 0;
    std::uint64_t nLastLineRead = 0;  // checked with lines not read
};

// Names a parameter by its case in gtest's messages, instead of a dump of its bytes.
void PrintTo(const SReadCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

class RecordingRulesTest : public ::testing::TestWithParam<SReadCase> {};

// Pieces of one byte, of seven, and the whole file; one thread and two: the pieces' edges fall
// everywhere in the lines, and finish in any order.
TEST_P(RecordingRulesTest, ReadsOnePointPerDataLineHoweverTheFileIsCut)
{
    const SReadCase& c = GetParam();
    const CTemporaryFile file(c.text);
    // Pieces of 1 and 7 bytes put piece edges inside numbers and between CR and LF. The text size
    // + 1 gives a single piece for the whole file.
    for (std::size_t nPiece : {std::size_t{1}, std::size_t{7}, c.text.size() + 1}) {
        for (unsigned nThreads : {1U, 2U}) {
            const CRecordingLoad::SResult result = Load(file.Path(), {nThreads, nPiece});
            ASSERT_EQ(result.end, CRecordingLoad::EEnd::Read);
            EXPECT_EQ(AllPoints(result.recording), c.expected)
                << "pieces of " << nPiece << ", threads " << nThreads;
            EXPECT_EQ(result.recording.Points(), c.expected.size());
            EXPECT_EQ(result.recording.SkippedLines(), c.nSkipped)
                << "pieces of " << nPiece << ", threads " << nThreads;
            // value_or(0) lets a file whose times never go back match the case's default of 0.
            EXPECT_EQ(result.recording.BackStepLine().value_or(0), c.nBackStepLine)
                << "pieces of " << nPiece << ", threads " << nThreads;
            EXPECT_EQ(result.recording.LinesNotRead(), c.nLinesNotRead)
                << "pieces of " << nPiece << ", threads " << nThreads;
            if (c.nLinesNotRead > 0) {
                EXPECT_EQ(result.recording.LastLineRead(), c.nLastLineRead);
            }
        }
    }
}

// Five header lines, the first one `line`.
std::string HeaderStartingWith(const std::string& line)
{
    // The text after the first LF keeps the other four lines, so the header stays five lines long.
    // Header lines of 1023 characters before their CR LF are read; lines of 1024 and 9000 give no
    // points.
    return line + "\r\n" + kHeader.substr(kHeader.find('\n') + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordingRulesTest,
    ::testing::Values(
        SReadCase{"points",
                  kHeader + "0\t1.5\r\n0.1\t2e-3\r\n0.2\t-4\r\n",
                  {{0.0, 1.5f}, {0.1, 0.002f}, {0.2, -4.0f}}},
        // Another program may still be writing it.
        SReadCase{"lastLineWithoutEndIsNotRead", kHeader + "1 2\r\n3 4", {{1, 2}}},
        SReadCase{"spacesAndSignsAndTrailingText", kHeader + "  +1\t  -2 junk\n", {{1, -2}}},
        SReadCase{"blankLinesBetween", kHeader + "1 2\r\n\r\n   \r\n3 4\r\n", {{1, 2}, {3, 4}}},
        SReadCase{"headerWithoutData", kHeader, {}},
        SReadCase{"fewerThanFiveHeaderLines", "a\r\nb\r\n1 2\r\n", {}},
        SReadCase{"textEndsTheReading",
                  kHeader + "1 2\r\n3 4\r\nend\r\n5 6\r\n",
                  {{1, 2}, {3, 4}},
                  0,
                  0,
                  2,
                  7},
        SReadCase{"oneNumberEndsTheReading", kHeader + "1 2\r\n3\r\n5 6\r\n", {{1, 2}}, 0, 0, 2, 6},
        SReadCase{"aTrailingTextLineIsOneLineNotRead",
                  kHeader + "1 2\r\nend of recording\r\n",
                  {{1, 2}},
                  0,
                  0,
                  1,
                  6},
        SReadCase{"aLastLineWithoutItsFeedIsCountedAfterTheEnd",
                  kHeader + "1 2\r\n\r\nend\r\n3 4",
                  {{1, 2}},
                  0,
                  0,
                  2,
                  7},
        SReadCase{"textRightAfterTheHeader", kHeader + "\x7f\x45\x4c\x46\x02\n\x01\n", {}, 0, 0, 2, 5},
        SReadCase{"timesThatGoBack",
                  kHeader + "5 1\r\n3 2\r\n4 3\r\n1 4\r\n",
                  {{5, 1}, {3, 2}, {4, 3}, {1, 4}},
                  0,
                  7},
        SReadCase{"timesThatStepBackAfterSkippedAndBlankLines",
                  kHeader + "1 1\r\n2 1\r\nnan 1\r\n\r\n1.5 1\r\n3 1\r\n0 1\r\n",
                  {{1, 1}, {2, 1}, {1.5, 1}, {3, 1}, {0, 1}},
                  1,
                  10},
        SReadCase{"equalTimesDoNotGoBack", kHeader + "1 1\r\n1 2\r\n2 1\r\n", {{1, 1}, {1, 2}, {2, 1}}},
        SReadCase{"numbersTheirTypesCannotHoldAreSkipped",
                  kHeader + "1 2\r\nnan 1\r\n2 inf\r\n1e999 4\r\n3 -3.5e38\r\n0.001e400 1\r\n"
                            "1e99999999999999999999 1\r\n-INFINITY 0\r\n5 6\r\n",
                  {{1, 2}, {5, 6}},
                  7},
        SReadCase{"aTimeBeyondAFloatIsKept", kHeader + "1e39 1\r\n", {{1e39, 1}}},
        SReadCase{"numbersTooSmallForTheirTypeReadAsZero",
                  kHeader + "1 1e-50\r\n1e-400 2\r\n3 -1e-45000\r\n4 1000e-400\r\n"
                            "5 0.000001e-40\r\n",
                  {{1, 0}, {0, 2}, {3, 0}, {4, 0}, {5, 0}},
                  0,
                  7},
        SReadCase{"skippedLinesAreCountedUpToTheEndOfTheReading",
                  kHeader + "nan 1\r\n1 2\r\nend\r\nnan 1\r\n",
                  {{1, 2}},
                  1,
                  0,
                  2,
                  7},
        SReadCase{"theLongestDataLineIsRead",
                  kHeader + "1 2 " + std::string(1018, 'x') + "\r\n3 4\r\n",
                  {{1, 2}, {3, 4}}},
        SReadCase{"aLongerDataLineEndsTheReading",
                  kHeader + "0 1\r\n1 2 " + std::string(1019, 'x') + "\r\n3 4\r\n",
                  {{0, 1}},
                  0,
                  0,
                  2,
                  6},
        SReadCase{"aLineLongerThanTheLookAheadEndsTheReading",
                  kHeader + "0 1\r\n1 2 " + std::string(200000, 'x') + "\r\n3 4\r\n",
                  {{0, 1}},
                  0,
                  0,
                  2,
                  6},
        SReadCase{
            "longestHeaderLine", HeaderStartingWith(std::string(1023, 'x')) + "1 2\r\n", {{1, 2}}},
        SReadCase{"headerLineTooLong", HeaderStartingWith(std::string(1024, 'x')) + "1 2\r\n", {}},
        SReadCase{"headerLineFarTooLong", HeaderStartingWith(std::string(9000, 'x')) + "1 2\r\n",
                  {}}),
    [](const auto& info) { return info.param.pszName; });

using EEnd = CRecordingLoad::EEnd;

// A missing path gives CannotOpen with ENOENT in nError.
TEST(RecordingLoadTest, AFileThatCannotBeOpenedSaysWhy)
{
    const CRecordingLoad::SResult result = Load("/nonexistent/zentrix.txt");
    EXPECT_EQ(result.end, EEnd::CannotOpen);
    EXPECT_EQ(result.nError, ENOENT);
}

// Long enough for many pieces, with a line to skip now and then and times of a day's
// recording, whose milliseconds a float would lose.
class RecordingLongFileTest : public ::testing::Test {
protected:
    static constexpr int kLines = 200000;

    void SetUp() override
    {
        std::string text = kHeader;
        for (int n = 0; n < kLines; ++n) {
            // std::to_string writes six decimals. For example, n = 1234 gives 86001.234000 with
            // the value 2 (1234 mod 7).
            text += std::to_string(86000 + n / 1000.0) + '\t' + std::to_string(n % 7) + "\r\n";
            // NaN lines follow points 0, 50000, 100000 and 150000, which are the four skipped
            // lines checked below as kLines / 50000.
            if (n % 50000 == 0) {
                text += "nan\t1\r\n";
            }
        }
        m_file.Write(text);
    }

    // The file is created empty, before SetUp fills it, so each test gets a new file.
    CTemporaryFile m_file{""};
};

TEST_F(RecordingLongFileTest, ReadsEveryLineInOrderAndShowsProgress)
{
    CRecordingLoad::CProgress progress;
    const CRecordingLoad::SResult result =
        CRecordingLoad::Read(m_file.Path(), progress, {}, {2, 64 << 10});
    ASSERT_EQ(result.end, EEnd::Read);
    EXPECT_EQ(result.recording.SkippedLines(), std::size_t{kLines / 50000});
    EXPECT_EQ(progress.Percent(), 100);
    // The last progress snapshot already holds every point.
    EXPECT_EQ(progress.Latest().Points(), std::size_t{kLines});
    const std::vector<CGraphData> points = AllPoints(result.recording);
    ASSERT_EQ(points.size(), std::size_t{kLines});
    for (int n = 0; n < kLines; n += 997) {
        // The expected time goes through the same text as the file, so the double compares
        // exactly.
        EXPECT_EQ(points[n].m_dTime, std::stod(std::to_string(86000 + n / 1000.0)));
        EXPECT_EQ(points[n].m_fValue, float(n % 7));
    }
    ASSERT_TRUE(result.recording.Whole());
    EXPECT_EQ(result.recording.Whole()->dLastTime, points.back().m_dTime);
    // n % 7 peaks at 6, which is the largest value of the whole recording.
    EXPECT_EQ(result.recording.Whole()->fMax, 6.0f);
}

TEST_F(RecordingLongFileTest, AReadingCalledOffEndsAtOnce)
{
    std::stop_source stop;
    // A stop asked for before Read starts ends the reading as CalledOff.
    stop.request_stop();
    CRecordingLoad::CProgress progress;
    EXPECT_EQ(CRecordingLoad::Read(m_file.Path(), progress, stop.get_token()).end,
              EEnd::CalledOff);
}

TEST(RecordingGrowthTest, LinesWrittenLaterAreAddedOnceWhole)
{
    // The last line "3 3" has no line end, so only two points are read.
    const CTemporaryFile file(kHeader + "1 10\r\n2 20\r\n3 3");
    CRecording recording = Load(file.Path()).recording;
    EXPECT_EQ(recording.Points(), 2U);
    int nError = 0;
    // Half a line more: nothing yet.
    file.Append("0");
    // With "3 30" still lacking its line end, the grown recording keeps two points. An empty
    // result would mean the file must be read afresh.
    std::optional<CRecording> grown = CRecordingLoad::ReadGrowth(recording, nError);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->Points(), 2U);
    file.Append("\r\n4 40\r\nnan 1\r\n");
    grown = CRecordingLoad::ReadGrowth(*grown, nError);
    ASSERT_TRUE(grown);
    EXPECT_EQ(AllPoints(*grown), (std::vector<CGraphData>{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));
    EXPECT_EQ(grown->SkippedLines(), 1U);
    EXPECT_EQ(grown->Segments().size(), 1U);  // small growth joins the last segment
    EXPECT_EQ(grown->Whole()->dLastTime, 4.0);
    EXPECT_EQ(nError, 0);

    // A text line ends the data; it and the lines after it are counted.
    file.Append("2 5\r\nstopped\r\n5 50\r\n");
    grown = CRecordingLoad::ReadGrowth(*grown, nError);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->BackStepLine(), std::optional<std::uint64_t>(11));
    EXPECT_TRUE(grown->EndsData());
    EXPECT_EQ(grown->LastLineRead(), 11U);
    EXPECT_EQ(grown->LinesNotRead(), 2U);
}

TEST(RecordingGrowthTest, AFileThatShrankOrHadNoWholeHeaderIsReadAfresh)
{
    const CTemporaryFile file(kHeader + "1 10\r\n2 20\r\n");
    const CRecording recording = Load(file.Path()).recording;
    file.Write(kHeader + "1 10\r\n");
    int nError = 0;
    // A file shorter than what was read gives no grown recording and no error, so it is to be read
    // afresh.
    EXPECT_FALSE(CRecordingLoad::ReadGrowth(recording, nError));
    EXPECT_EQ(nError, 0);

    const CTemporaryFile started("Real Time Acquisiton (Channel 1)\r\n");
    const CRecording early = Load(started.Path()).recording;
    // The rest of the header and one data line arrive after a reading that saw only the first
    // header line.
    started.Append(kHeader.substr(kHeader.find('\n') + 1) + "1 2\r\n");
    EXPECT_FALSE(CRecordingLoad::ReadGrowth(early, nError));
}

}  // namespace
