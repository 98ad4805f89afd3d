// The columns of a view drawn from the summary against the same columns filled point by point:
// equal for views of the whole file, zoomed in until a column holds a point or none, and
// reaching past either end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "recording/ColumnQuery.h"
#include "recording/RecordingLoad.h"
#include "support/RecordingPoints.h"

namespace {

// Builds the expected columns the slow way: each point inside the view goes to its column, whose
// span grows with every later point. A column that no point reaches stays empty, and so do the
// outer columns of a view that reaches past the data.
std::vector<std::optional<SPointSpan>> ColumnsOfEveryPoint(const std::vector<CGraphData>& points,
                                                           const CTimeColumns& view)
{
    std::vector<std::optional<SPointSpan>> columns(static_cast<std::size_t>(view.Columns()));
    for (const CGraphData& point : points) {
        if (!view.Contains(point.m_dTime)) {
            continue;
        }
        auto& column = columns[static_cast<std::size_t>(view.Column(point.m_dTime))];
        if (column) {
            column->Extend(SPointSpan::Of(point));
        } else {
            column = SPointSpan::Of(point);
        }
    }
    return columns;
}

// The file is written once for the whole suite and removed after it, and the process id in its
// name keeps two test runs apart.
class ColumnQueryTest : public ::testing::Test {
protected:
    static constexpr int kPoints = 300000;

    static void SetUpTestSuite()
    {
        s_path = std::filesystem::temp_directory_path() /
                 ("zentrix-columns-" + std::to_string(getpid()) + ".txt");
        std::ofstream file(s_path, std::ios::binary);
        file << "Real Time Acquisiton (Channel 1)\r\nDetector Name : ZX-E10\r\n"
                "Serial Number : 1\r\nMonday\r\n-----\r\n";
        // Fixed seeds make every run write the same file.
        std::mt19937 random(5);
        std::normal_distribution<float> noise(0.0f, 0.02f);
        float fLevel = 1.0f;
        char line[64];
        for (int n = 0; n < kPoints; ++n) {
            fLevel += noise(random);
            // Runs of equal times, as a recorder's six digits give after a day.
            const double dTime = 3600.0 + (n / 3) * 0.01;
            // Points 0, 4999, 9998 and so on stand 3 above the level, as single-point peaks that
            // must show in their column's span.
            std::snprintf(line, sizeof line, "%.2f\t%g\r\n", dTime, fLevel + (n % 4999 == 0 ? 3 : 0));
            file << line;
            // The NaN lines and blank lines after points 0, 20011 and so on add no points, as the
            // count checked below shows.
            if (n % 20011 == 0) {
                file << "1 nan\r\n\r\n";
            }
        }
    }
    static void TearDownTestSuite() { std::filesystem::remove(s_path); }

    static inline std::filesystem::path s_path;
};

TEST_F(ColumnQueryTest, EveryViewHasTheColumnsOfALineThroughEveryPoint)
{
    CRecordingLoad::CProgress progress;
    // Two threads read pieces of 262144 bytes, so the file is read in many pieces.
    const CRecording recording =
        CRecordingLoad::Read(s_path.string(), progress, {}, {2, 256 << 10}).recording;
    const std::vector<CGraphData> points = AllPoints(recording);
    ASSERT_EQ(points.size(), std::size_t{kPoints});
    const double dFirst = points.front().m_dTime;
    const double dLast = points.back().m_dTime;
    struct SView {
        double dFrom;
        double dTo;
        int nColumns;
    };
    // The views are the whole data in 1280 columns and in one, 50 s past both ends, and one
    // second. Then 4 ms between two neighbouring times, so no column holds a point. Then 50 ms
    // before the last point to 10 s after it, a view wholly before the first time of 3600, and a
    // view of zero width.
    std::vector<SView> views = {
        {dFirst, dLast, 1280},  {dFirst, dLast, 1},         {dFirst - 50, dLast + 50, 700},
        {3700.0, 3701.0, 1280}, {3700.005, 3700.009, 300},  {dLast - 0.05, dLast + 10, 200},
        {0.0, 10.0, 100},       {dFirst, dFirst, 50},
    };
    std::mt19937 random(9);
    // Forty random views: widths are spread evenly in powers of ten from 0.01 s to 1000 s, and
    // column counts run from 200 to 1643 (200 + 39 × 37).
    for (int n = 0; n < 40; ++n) {
        std::uniform_real_distribution<double> at(dFirst, dLast);
        const double dA = at(random);
        const double dWidth = std::pow(10.0, std::uniform_real_distribution<double>(-2, 3)(random));
        views.push_back({dA, dA + dWidth, 200 + n * 37});
    }
    for (const SView& view : views) {
        const CTimeColumns columns(view.dFrom, view.dTo, view.nColumns);
        const CColumnQuery::SResult result = CColumnQuery::Run(recording, columns);
        EXPECT_FALSE(result.bStopped || result.bReadFailed);
        EXPECT_TRUE(result.columns == ColumnsOfEveryPoint(points, columns))
            << "view " << view.dFrom << " to " << view.dTo << " in " << view.nColumns;
    }
}

TEST_F(ColumnQueryTest, AStopRequestEndsTheQuery)
{
    CRecordingLoad::CProgress progress;
    const CRecording recording = CRecordingLoad::Read(s_path.string(), progress).recording;
    std::stop_source stop;
    stop.request_stop();
    // A stop requested before Run starts must show in bStopped.
    EXPECT_TRUE(CColumnQuery::Run(recording, {3600, 5000, 800}, stop.get_token()).bStopped);
}

}  // namespace
