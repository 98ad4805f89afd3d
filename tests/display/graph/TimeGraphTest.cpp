// The time graph on its own: its limit rules, the pan and zoom steps, and its picture (the
// plot, the curve's pixels and the axis labels), drawn into images as the panes draw it.
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "channel/DetectorChannel.h"
#include "display/graph/FileCurve.h"
#include "display/graph/GraphCurve.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraph.h"
#include "display/graph/TimeGraphPainter.h"
#include "display/pane/ViewLayout.h"
#include "gui_support/TextRecorder.h"
#include "recording/RecordingLoad.h"
#include "support/ManualClock.h"
#include "support/RecordingPoints.h"

namespace {

// BluePixels counts a pixel as part of the curve only when it equals this colour exactly, so any
// other pure blue drawn in the picture would be counted too.
const QRgb kBlue = qRgb(0, 0, 255);
constexpr int kPaneWidth = 900;
constexpr int kPaneHeight = 700;

// Gives the graph the plot rectangle that a pane of cx by cy pixels gets from the view layout.
void PlaceInPane(CTimeGraph& graph, int cx, int cy)
{
    CViewLayout layout;
    layout.Resize(cx, cy);
    graph.SetPlotRect(layout.GraphRect());
}

// Draws as a pane does. A loaded file goes through DrawFile with its recording; otherwise the live
// points and their summary go through Draw. Both branches use the one frame taken at the start.
void Draw(CTimeGraph& graph, QPaintDevice& device)
{
    QPainter painter(&device);
    const STimeGraphFrame frame = graph.Frame();
    if (graph.File()) {
        CTimeGraphPainter::DrawFile(painter, frame, graph.File()->recording);
    } else {
        CTimeGraphPainter::Draw(painter, frame, graph.Points(), graph.Summary());
    }
}

QImage Picture(CTimeGraph& graph, QSize size)
{
    // The RGB32 format keeps pixel() values exact for the comparison with kBlue, and the white
    // fill means only what the painter draws can differ.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    Draw(graph, image);
    return image;
}

// The pixels of the curve.
std::vector<QPoint> BluePixels(const QImage& image)
{
    // Pixels are collected row by row and left to right. The order is therefore fixed, and two
    // vectors compare equal only when exactly the same pixels are blue.
    std::vector<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kBlue) {
                pixels.emplace_back(x, y);
            }
        }
    }
    return pixels;
}

// A live series as the channel keeps it.
void FillChannel(CDetectorChannel& channel, const std::vector<CGraphData>& points)
{
    // m_channel is shared by every test function, so the series is cleared first; the points are
    // added while the channel's mutex is held.
    const std::lock_guard lock(channel.Mutex());
    channel.m_series.Clear();
    for (const CGraphData& point : points) {
        channel.m_series.AddPoint(point.m_dTime, point.m_fValue);
    }
}

// Five CRLF header lines. This is the count the reader skips before the data, as the
// fewer-than-5-header-lines case shows.
const char* const kHeader =
    "Real Time Acquisiton (Channel 1)\r\nDetector Name : ZX-T300\r\n"
    "Serial Number : 1\r\nMonday\r\n-----\r\n";

// A file of this text, read back.
SLoadedFile LoadedText(const std::string& text)
{
    // The folder is static, so every file made here stays readable until the program ends. The
    // counter gives each call its own name: loaded-1.txt, loaded-2.txt, and so on.
    static const QTemporaryDir folder;
    static int nFiles = 0;
    const std::string strPath =
        folder.filePath(QString("loaded-%1.txt").arg(++nFiles)).toStdString();
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), pFile);
    std::fclose(pFile);
    CRecordingLoad::CProgress progress;
    // The progress object is not watched. The recording, end state and error number are moved into
    // the SLoadedFile together with the path; tests can also build that struct by hand.
    CRecordingLoad::SResult read = CRecordingLoad::Read(strPath, progress);
    return {std::move(read.recording), strPath, read.end, read.nError};
}

std::string DataLines(const std::vector<CGraphData>& points)
{
    std::string text;
    for (const CGraphData& point : points) {
        // 17 significant digits for the double and 9 for the float are enough to read back the
        // same value, so file points and graph points compare exactly.
        text += QString::asprintf("%.17g\t%.9g\r\n", point.m_dTime, double(point.m_fValue))
                    .toStdString();
    }
    return text;
}

// The points written to a file, with nSkipped lines the graph leaves out, and read back.
SLoadedFile Loaded(const std::vector<CGraphData>& points, int nSkipped = 0)
{
    std::string text = kHeader + DataLines(points);
    for (int n = 0; n < nSkipped; ++n) {
        // A nan value that the graph leaves out. These lines are appended after the points, and
        // the graph reports them as skipped.
        text += "1 nan\r\n";
    }
    return LoadedText(text);
}

// What a line through every point of the file, in file order, draws of it: each point where
// the curve places it, those outside the view beyond the plot's edges, clipped to the plot.
std::vector<QPoint> LineThroughEveryPoint(const CTimeGraph& graph, const STimeGraphFrame& frame,
                                          const std::vector<CGraphData>& points, QSize size)
{
    // The reference drawing. It uses its own CFileCurve built from the frame's limits, maps every
    // point to a pixel, and joins neighbours in file order, even where times go back.
    const CFileCurve curve(graph.m_plot, frame.dMinX, frame.dMaxX, frame.fMinY, frame.fMaxY);
    QVector<QLine> lines;
    std::optional<QPoint> previous;
    for (const CGraphData& point : points) {
        const QPoint pixel = curve.Pixel(point).toPoint();
        // The first segment runs from the first pixel to itself, so a file of one point still
        // draws a dot.
        lines.append({previous.value_or(pixel), pixel});
        previous = pixel;
    }
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QPainter painter(&plain);
    const SPlotEdges& plot = graph.m_plot;
    // The clip width is right minus left and the height is bottom minus top, so the right and
    // bottom edges themselves are outside the plot.
    painter.setClipRect(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    // A cosmetic pen of width 0 draws one pixel wide whatever the painter's transform.
    QPen pen(QColor(kBlue), 0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(lines);
    painter.end();
    return BluePixels(plain);
}

// A long noisy recording with spikes: many points per pixel column, and columns whose first,
// last, lowest and highest points all differ.
std::vector<CGraphData> Recording(int nPoints)
{
    // Seed 7 gives the same points on every run and for every call with the same count. The level
    // is a random walk with steps of standard deviation 0.02.
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    std::vector<CGraphData> points;
    points.reserve(static_cast<size_t>(nPoints));
    float fLevel = 1.0f;
    for (int n = 0; n < nPoints; ++n) {
        fLevel += noise(random);
        // Every 9973rd point, point 0 included, gets a spike of 5. Points are 0.08 s apart, so
        // 1000 points span 0 to 79.92 s.
        const float fSpike = n % 9973 == 0 ? 5.0f : 0.0f;
        points.push_back({n * 0.08, fLevel + fSpike});
    }
    return points;
}

}  // namespace

class TimeGraphTest : public QObject {
    Q_OBJECT

private:
    CManualClock m_clock;
    // The channel is numbered 1 and runs on a manual clock. It is shared by all test functions, so
    // each test refills it through FillChannel.
    CDetectorChannel m_channel{1, m_clock};

private slots:
    // Ten points at 0 to 9 s with values 0, 1, 2, 3, 0 and so on. The curve must reach from
    // plot.left to plot.right - 1. The six labels step by 9 / 5 = 1.8 s, from 0.0 to 9.0.
    void tenLivePointsSpanThePlotWithTheirTimesBelow()
    {
        std::vector<CGraphData> points;
        for (int n = 0; n < 10; ++n) {
            points.push_back({float(n), float(n % 4)});
        }
        FillChannel(m_channel, points);
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        graph.UpdateFromChannel(m_channel);

        std::set<int> columns;
        for (const QPoint& pixel : BluePixels(Picture(graph, {kPaneWidth, kPaneHeight}))) {
            columns.insert(pixel.x());
        }
        QCOMPARE(*columns.begin(), graph.m_plot.left);
        QCOMPARE(*columns.rbegin(), graph.m_plot.right - 1);

        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        // The labels taken are those drawn 6 pixels or more below the plot's bottom edge, which is
        // where the time labels sit.
        QCOMPARE(recorder.TextsBelow(graph.m_plot.bottom + 6),
                 QStringList({"0.0", "1.8", "3.6", "5.4", "7.2", "9.0"}));
        QVERIFY(recorder.Contains("Current Value: "));
    }

    // With all values equal there is no range to spread over, so the line must sit within a pixel
    // of mid height. Ten points cover every column of the plot; one point gives a single dot at
    // the left edge.
    void equalValuesDrawAHorizontalLineAtMidHeight_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");  // -1: every column of the plot
        QTest::newRow("ten points") << 10 << -1;
        QTest::newRow("one point: a dot at the left edge") << 1 << 1;
    }
    void equalValuesDrawAHorizontalLineAtMidHeight()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        std::vector<CGraphData> points;
        for (int n = 0; n < count; ++n) {
            points.push_back({float(n), 0.25f});
        }
        FillChannel(m_channel, points);
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        graph.UpdateFromChannel(m_channel);

        const std::vector<QPoint> pixels = BluePixels(Picture(graph, {kPaneWidth, kPaneHeight}));
        const SPlotEdges& plot = graph.m_plot;
        std::set<int> rows;
        for (const QPoint& pixel : pixels) {
            rows.insert(pixel.y());
        }
        QCOMPARE(rows.size(), size_t(1));
        QVERIFY(qAbs(*rows.begin() - (plot.top + plot.bottom) / 2) <= 1);
        // There is only one row, so the pixel count is the number of columns: plot.right -
        // plot.left for the line, and 1 for the dot.
        QCOMPARE(int(pixels.size()), columns < 0 ? plot.right - plot.left : columns);
        QCOMPARE(pixels.front().x(), plot.left);
    }

    // A flat file cannot set its own Y range. A flat 2.0 gets 10 % either side, 1.8 to 2.2; a flat
    // 0, which has no 10 %, gets 0 to 1.
    void aLoadedFileSetsItsLimits_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("maxY");
        QTest::addColumn<float>("minY");
        QTest::newRow("flat 2.0: +-10 %") << 2.0f << 2.2f << 1.8f;
        QTest::newRow("flat 0: 0 to 1") << 0.0f << 1.0f << 0.0f;
    }
    void aLoadedFileSetsItsLimits()
    {
        QFETCH(float, value);
        QFETCH(float, maxY);
        QFETCH(float, minY);
        CTimeGraph graph;
        // BeginLoad has to succeed before AdoptFile. In every use here it is called on the path of
        // the file that is then adopted.
        QVERIFY(graph.BeginLoad("recording.txt"));
        graph.AdoptFile(Loaded({{3.5f, value}, {4.0f, value}, {7.5f, value}}));
        QCOMPARE(graph.m_fMaxY, maxY);
        QCOMPARE(graph.m_fMinY, minY);
        // The view's and the file's time limits are both the first and last times, 3.5 and 7.5,
        // and the loading flag is back to 0.
        QCOMPARE(graph.m_dMinX, 3.5);
        QCOMPARE(graph.m_dMaxX, 7.5);
        QCOMPARE(graph.m_dFileMinX, 3.5);
        QCOMPARE(graph.m_dFileMaxX, 7.5);
        QCOMPARE(graph.m_bLoading, 0);
    }

    // A header with no data leaves the time limits at the 0 to 10 s a new graph starts with, holds
    // no points and draws no curve.
    void aFileWithoutDataKeepsTheTimeLimitsAndDrawsNoCurve()
    {
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        QVERIFY(graph.BeginLoad("header-only.txt"));
        graph.AdoptFile(Loaded({}));
        QCOMPARE(graph.m_dMinX, 0.0);
        QCOMPARE(graph.m_dMaxX, 10.0);
        QCOMPARE(graph.m_nPoints, 0);
        QVERIFY(BluePixels(Picture(graph, {kPaneWidth, kPaneHeight})).empty());
    }

    // BeginLoad on a graph that already holds a file replaces the whole picture with the single
    // text at 0 %. ShowPart then hands over the part read so far and its percentage.
    void whileLoadingTheTextSaysHowFarItGot()
    {
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        graph.AdoptFile(Loaded({{0, 1}, {1, 2}}));
        QVERIFY(graph.BeginLoad("next.txt"));
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        QCOMPARE(recorder.Texts().size(), size_t(1));
        QCOMPARE(recorder.Texts().front().text, QString("Loading File... 0 %"));

        // The part read so far is drawn, with the text in the readout's place.
        graph.ShowPart(Loaded({{0, 1}, {1, 2}, {2, 1.5f}}).recording, 40);
        CTextRecorder part(kPaneWidth, kPaneHeight);
        Draw(graph, part);
        QVERIFY(part.Contains("Loading File... 40 %"));
        QVERIFY(!part.Contains("Current Value: "));
        QCOMPARE(part.TextsBelow(graph.m_plot.bottom + 6).front(), QString("0.0"));
        QVERIFY(!BluePixels(Picture(graph, {kPaneWidth, kPaneHeight})).empty());
    }

    // A day's recording: the last time is the widest label, and sits on the plot's right edge,
    // 20 pixels from the pane's.
    void everyTimeLabelIsWholeInsideThePane_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a wide pane") << kPaneWidth;
        QTest::newRow("a narrow pane") << 260;
    }
    // Times of 0 to 80000 s give the widest labels. The narrow pane of 260 pixels leaves little
    // room, and every text, labels and readouts alike, must start at or after x = 0 and end within
    // the pane's width.
    void everyTimeLabelIsWholeInsideThePane()
    {
        QFETCH(int, width);
        CTimeGraph graph;
        PlaceInPane(graph, width, kPaneHeight);
        QVERIFY(graph.BeginLoad("day.txt"));
        graph.AdoptFile(Loaded({{0.0, 1.0f}, {40000.0, 2.0f}, {80000.0, 1.5f}}));
        CTextRecorder recorder(width, kPaneHeight);
        Draw(graph, recorder);
        const QStringList times = recorder.TextsBelow(graph.m_plot.bottom + 6);
        QCOMPARE(times.size(), 6);
        QCOMPARE(times.back(), QString("80000.0"));
        // Widths are measured with the default font's metrics, so the check holds only while the
        // graph draws its texts in that font.
        const QFontMetrics metrics{QFont()};
        for (const CTextRecorder::SText& text : recorder.Texts()) {
            QVERIFY2(text.baseline.x() >= 0 &&
                         text.baseline.x() + metrics.horizontalAdvance(text.text) <= width,
                     qPrintable(text.text));
        }
    }

    // One line gives the singular form; any other count gives "lines". With no points at all the
    // note is still drawn, and then there is no readout beside it.
    void aFileWithSkippedLinesSaysHowMany_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("note");
        QTest::newRow("none") << 2 << 0 << QString();
        QTest::newRow("one") << 2 << 1 << "1 line skipped";
        QTest::newRow("many") << 2 << 12 << "12 lines skipped";
        QTest::newRow("every line") << 0 << 3 << "3 lines skipped";
    }
    void aFileWithSkippedLinesSaysHowMany()
    {
        QFETCH(int, points);
        QFETCH(int, skipped);
        QFETCH(QString, note);
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        QVERIFY(graph.BeginLoad("recording.txt"));
        std::vector<CGraphData> read;
        for (int n = 0; n < points; ++n) {
            read.push_back({double(n), float(n + 1)});
        }
        graph.AdoptFile(Loaded(read, skipped));
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        // Finds the first drawn text that starts with the prefix. The count followed by " line"
        // matches both the singular and the plural note.
        const auto textStarting = [&](const QString& prefix) {
            return std::find_if(recorder.Texts().begin(), recorder.Texts().end(),
                                [&](const auto& text) { return text.text.startsWith(prefix); });
        };
        const auto readout = textStarting("Current Value: ");
        QCOMPARE(readout != recorder.Texts().end(), points > 0);
        const auto shown = textStarting(QString::number(skipped) + " line");
        QCOMPARE(shown != recorder.Texts().end(), !note.isEmpty());
        if (note.isEmpty()) {
            return;
        }
        QCOMPARE(shown->text, note);
        // Beside the readout, not over it.
        const qreal right = shown->baseline.x() + QFontMetrics(QFont()).horizontalAdvance(note);
        // The note's right end must lie left of where the readout starts, or left of the plot's
        // right edge when there is no readout.
        QVERIFY(right < (points > 0 ? readout->baseline.x() : qreal(graph.m_plot.right)));
    }

    void aFileThatCannotBeReadSaysWhyInsteadOfAnEmptyGrid_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // The text is the end state's word, the path and the C library's message for the error
        // number; no file is touched.
        QTest::newRow("cannot open") << int(CRecordingLoad::EEnd::CannotOpen) << ENOENT
                                     << "Cannot open /data/day.txt: No such file or directory";
        QTest::newRow("cannot read") << int(CRecordingLoad::EEnd::CannotRead) << EIO
                                     << "Cannot read /data/day.txt: Input/output error";
    }
    void aFileThatCannotBeReadSaysWhyInsteadOfAnEmptyGrid()
    {
        QFETCH(int, end);
        QFETCH(int, error);
        QFETCH(QString, text);
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        QVERIFY(graph.BeginLoad("/data/day.txt"));
        // A result built by hand: an empty recording, the path, the end state and the error
        // number.
        graph.AdoptFile({{}, "/data/day.txt", CRecordingLoad::EEnd(end), error});
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        QCOMPARE(recorder.Texts().size(), size_t(1));
        QCOMPARE(recorder.Texts().front().text, text);
    }

    // delta -120 widens the window and +120 narrows it. Times move by 1 ms at each end, so 5.000
    // to 5.001 widens to 4.999 to 5.002; narrowing would give a minimum not below the maximum, so
    // the window stays. Values move by a tenth of their range at each end, with or without a file.
    void zoomSteps_data()
    {
        QTest::addColumn<bool>("fileLoaded");
        QTest::addColumn<bool>("timeAxis");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("expectedMin");
        QTest::addColumn<double>("expectedMax");
        // The window is 5.000 to 5.001 s, or 1 to 2 W, in a file of 0 to 10 s.
        // clang-format off
        QTest::newRow("time, 1 ms window, widen: still 1 ms steps") << true << true << -120 << 4.999 << 5.002;
        QTest::newRow("time, 1 ms window, narrow: would turn it over") << true << true << 120 << 5.0 << 5.001;
        QTest::newRow("time without a file: nothing") << false << true << -120 << 5.0 << 5.001;
        QTest::newRow("values, widen by a tenth") << true << false << -120 << 0.9 << 2.1;
        QTest::newRow("values, narrow by a tenth") << false << false << 120 << 1.1 << 1.9;
        // clang-format on
    }
    void zoomSteps()
    {
        QFETCH(bool, fileLoaded);
        QFETCH(bool, timeAxis);
        QFETCH(int, delta);
        QFETCH(double, expectedMin);
        QFETCH(double, expectedMax);
        CTimeGraph graph;
        graph.m_bFileLoaded = fileLoaded ? 1 : 0;
        graph.m_dFileMinX = 0.0;
        graph.m_dFileMaxX = 10.0;
        graph.m_dMinX = 5.0;
        graph.m_dMaxX = 5.001;
        graph.m_fMinY = 1.0f;
        graph.m_fMaxY = 2.0f;
        graph.Zoom(delta, timeAxis);
        const double dMin = timeAxis ? graph.m_dMinX : graph.m_fMinY;
        const double dMax = timeAxis ? graph.m_dMaxX : graph.m_fMaxY;
        // The tolerance absorbs binary rounding of millisecond steps and of the float Y limits.
        QVERIFY2(qAbs(dMin - expectedMin) < 1e-5, qPrintable(QString::number(dMin, 'g', 9)));
        QVERIFY2(qAbs(dMax - expectedMax) < 1e-5, qPrintable(QString::number(dMax, 'g', 9)));
        // After a time zoom m_bAutoY is expected to be 1, and after a value zoom 0.
        QCOMPARE(graph.m_bAutoY, timeAxis ? 1 : 0);
    }

    // The file runs 0 to 100 s with values 1 to 3. Narrowing by a tenth at each end gives 10 to 90
    // s, an 80 s window. A pan keeps the window's length, turns automatic X off and stops at the
    // file's start.
    void panningAFileStaysInsideIt()
    {
        CTimeGraph graph;
        QVERIFY(graph.BeginLoad("recording.txt"));
        graph.AdoptFile(Loaded({{0, 1}, {100, 3}}));
        graph.Zoom(120, true);  // 10 to 90 s
        QCOMPARE(graph.m_dMinX, 10.0);
        // 100 pixels to the left: 8 s later.
        graph.Pan({500, 300}, {400, 300});
        QCOMPARE(graph.m_dMinX, 18.0);
        QCOMPARE(graph.m_dMaxX, 98.0);
        QCOMPARE(graph.m_bAutoX, 0);
        // Far to the right: the window stops at the file's start.
        graph.Pan({0, 300}, {5000, 300});
        QCOMPARE(graph.m_dMinX, 0.0);
        // Down by 500 pixels: values rise by half the range.
        graph.Pan({0, 0}, {0, 500});
        // The Y range is 2 wide, so half of it, 1, is added to both limits.
        QCOMPARE(graph.m_fMinY, 1.0f + 1.0f);
        QCOMPARE(graph.m_fMaxY, 3.0f + 1.0f);
        QCOMPARE(graph.m_bAutoY, 0);
    }

    // 1000 points in a plot rectangle of (100, 40, 880, 680), Y from 0 to 2, indices 0 to 999. A
    // stop requested before Trace starts ends the trace after its first point and sets bStopped;
    // with no stop requested, bStopped stays false.
    void aStopRequestEndsTheCurveItInterrupts()
    {
        const std::vector<CGraphData> points = Recording(1000);
        CGraphValueSummary summary;
        summary.Build(points);
        const CGraphCurve curve({100, 40, 880, 680}, 0.0f, 2.0f, points, 0, 999);
        std::stop_source stop;
        QVERIFY(!curve.Trace(summary, 0, stop.get_token()).bStopped);
        stop.request_stop();
        const CGraphCurve::STrace stopped = curve.Trace(summary, 0, stop.get_token());
        QVERIFY(stopped.bStopped);
        QCOMPARE(stopped.path.size(), qsizetype(1));  // the start only
    }

    // 2000 random index pairs over 5000 points. Every fourth pair is a run of at most 21 points,
    // so short runs inside one block are checked too. Range must equal the exact minimum and
    // maximum of the inclusive run.
    void theSummaryGivesTheRangeOfAnyRun()
    {
        const std::vector<CGraphData> points = Recording(5000);
        CGraphValueSummary summary;
        summary.Build(points);
        std::mt19937 random(3);
        for (int n = 0; n < 2000; ++n) {
            size_t nFirst = random() % points.size();
            size_t nLast = random() % points.size();
            if (n % 4 == 0) {
                // The std::min keeps the short run's last index inside the vector.
                nLast = std::min(points.size() - 1, nFirst + random() % 20);
            }
            if (nFirst > nLast) {
                std::swap(nFirst, nLast);
            }
            const auto [pMin, pMax] =
                std::minmax_element(points.begin() + long(nFirst), points.begin() + long(nLast) + 1,
                                    [](auto& a, auto& b) { return a.m_fValue < b.m_fValue; });
            const CGraphValueSummary::SRange range = summary.Range(points, nFirst, nLast);
            QCOMPARE(range.fMin, pMin->m_fValue);
            QCOMPARE(range.fMax, pMax->m_fValue);
        }
    }

    // Small files in narrow views: what lies next to the view, and times that go back.
    void aViewDrawsTheLineThroughEveryPointClippedToThePlot_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("autoRange");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::newRow("points 100 s apart, a view between two of them")
            << "sparse" << false << 120.0 << 180.0;
        QTest::newRow("points 100 s apart, a view from before the first one")
            << "sparse" << false << -30.0 << 40.0;
        QTest::newRow("1 kHz, 90 ms") << "1kHz" << false << 339.9905 << 339.9995;
        QTest::newRow("1 kHz, between two points") << "1kHz" << false << 12.0002 << 12.0008;
        // With autoRange the file's own time range is shown, and minX and maxX are ignored.
        QTest::newRow("times that go back, the whole file") << "back" << true << 0.0 << 0.0;
        QTest::newRow("times that go back, zoomed") << "back" << false << 40.5 << 61.5;
        QTest::newRow("times that go back, a view no point falls in")
            << "back" << false << 150.2 << 150.7;
    }
    // Sparse: 4 points 100 s apart. 1kHz: 400000 points with values cycling through 17 levels.
    // Back: 0 to 100 s, then 50 to 200 s, with the point for 120 written at 20 s. In every case
    // the picture must equal the reference line pixel for pixel.
    void aViewDrawsTheLineThroughEveryPointClippedToThePlot()
    {
        QFETCH(QString, file);
        QFETCH(bool, autoRange);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        std::vector<CGraphData> points;
        if (file == "sparse") {
            points = {{0, 1.0f}, {100, 3.0f}, {200, 2.0f}, {300, 2.5f}};
        } else if (file == "1kHz") {
            for (int n = 0; n < 400'000; ++n) {
                points.push_back({n / 1000.0, 1.0f + float(n % 17) / 16.0f});
            }
        } else {
            // A second recording appended to a first, with a clock that went back in between,
            // and a step back inside the second one.
            for (int n = 0; n <= 100; ++n) {
                points.push_back({double(n), float(n % 5)});
            }
            for (int n = 50; n <= 200; ++n) {
                points.push_back({n == 120 ? 20.0 : double(n), float(n % 7) / 2.0f});
            }
        }
        // The loaded file is kept so the reference reads the same recording the graph received;
        // AdoptFile is given a copy.
        const SLoadedFile loaded = Loaded(points);
        CTimeGraph graph;
        PlaceInPane(graph, 320, 200);
        QVERIFY(graph.BeginLoad(loaded.strPath));
        graph.AdoptFile(SLoadedFile(loaded));
        if (!autoRange) {
            graph.ShowTimes(minX, maxX);
        }
        const std::vector<QPoint> expected =
            LineThroughEveryPoint(graph, graph.Frame(), AllPoints(loaded.recording), {320, 200});
        // The reference must draw something, so two empty pictures cannot pass as equal.
        QVERIFY(!expected.empty());
        QVERIFY(BluePixels(Picture(graph, {320, 200})) == expected);
    }

    // Neighbours a hundred billion pixels out: the line across the plot stays within a pixel of
    // where it lies, in every column.
    void aLineFromFarOutsideTheViewCrossesItWhereItLies()
    {
        // Two points, at 0 s with value 1 and at 1e9 s with value 3, seen through a 1 s window at
        // 3e8 s. The line crosses the whole plot, and its end points map to pixels far beyond
        // either edge.
        CTimeGraph graph;
        PlaceInPane(graph, 320, 200);
        QVERIFY(graph.BeginLoad("far.txt"));
        graph.AdoptFile(Loaded({{0, 1.0f}, {1e9, 3.0f}}));
        graph.ShowTimes(3e8, 3e8 + 1.0);
        const QImage picture = Picture(graph, {320, 200});
        const SPlotEdges& plot = graph.m_plot;
        // 30 % of the way from 1 to 3 on a plot from 1 to 3.
        const double dY = plot.bottom - 1 - 0.3 * (plot.bottom - plot.top);
        for (int x = plot.left; x < plot.right; ++x) {
            bool bNear = false;
            for (int y = int(dY) - 1; y <= int(dY) + 2; ++y) {
                bNear = bNear || picture.pixel(x, y) == kBlue;
            }
            QVERIFY2(bNear, qPrintable(QString::number(x)));
        }
    }

    // From the lowest time to the highest, with where they first go back said above the plot.
    void timesThatGoBackAreDrawnInFileOrderAndSaidWhere()
    {
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        QVERIFY(graph.BeginLoad("back.txt"));
        graph.AdoptFile(Loaded({{5, 1}, {3, 2}, {4, 3}, {1, 4}}));
        QCOMPARE(graph.m_dMinX, 1.0);
        QCOMPARE(graph.m_dMaxX, 5.0);
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        QCOMPARE(recorder.TextsBelow(graph.m_plot.bottom + 6),
                 QStringList({"1.0", "1.8", "2.6", "3.4", "4.2", "5.0"}));
        QVERIFY(recorder.Contains("times go back at line 7"));
        QVERIFY(BluePixels(Picture(graph, {kPaneWidth, kPaneHeight})).size() > 100);
    }

    void theLinesAfterTheEndOfTheDataAreSaidNotRead_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("note");
        QTest::newRow("text after half the lines")
            << "stopped by the user\r\n" + QString("1 2\r\n").repeated(999)
            << "1000 lines after line 1005 were not read";
        QTest::newRow("a line too long to read")
            << "1 2 " + QString(50'000, 'x') + "\r\n2 3\r\n"
            << "2 lines after line 1005 were not read";
        QTest::newRow("one line") << "end\r\n" << "1 line after line 1005 was not read";
        QTest::newRow("none") << "" << "";
    }
    void theLinesAfterTheEndOfTheDataAreSaidNotRead()
    {
        QFETCH(QString, after);
        QFETCH(QString, note);
        std::vector<CGraphData> points;
        for (int n = 0; n < 1000; ++n) {
            points.push_back({n * 0.5, float(n % 3)});
        }
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        QVERIFY(graph.BeginLoad("half.txt"));
        graph.AdoptFile(LoadedText(kHeader + DataLines(points) + after.toStdString()));
        // All 1000 points before the stop are kept. A note is recognised as any drawn text ending
        // in "read", and its full wording is checked only when one is expected.
        QCOMPARE(graph.m_nPoints, 1000);
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        QVERIFY(recorder.Contains("Current Value: "));
        const bool bNoted =
            std::any_of(recorder.Texts().begin(), recorder.Texts().end(),
                        [](const CTextRecorder::SText& shown) { return shown.text.endsWith("read"); });
        QCOMPARE(bNoted, !note.isEmpty());
        if (!note.isEmpty()) {
            QVERIFY(recorder.Contains(note));
        }
    }

    // In the plot instead of an empty frame, with what the reading found; and the reason the
    // command line's picture ends with status 1.
    void aFileWithoutPointsSaysWhatIsWrong_data()
    {
        // Each row gives the file's bytes, the reason with %1 standing for the path, and the
        // unread-lines note if any. The reason is both UnreadFileText and the first text drawn.
        // The 5000 bytes with no line feed show the limit of 1023 characters on a header line.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("note");
        QTest::newRow("0 bytes") << QByteArray() << "%1 is empty" << "";
        QTest::newRow("header only") << QByteArray(kHeader) << "No points in %1" << "";
        QTest::newRow("two header lines")
            << QByteArray("Real Time Acquisiton (Channel 1)\r\nDetector\r\n")
            << "No points in %1: it has fewer than 5 header lines" << "";
        QTest::newRow("binary without line feeds")
            << QByteArray(5000, '\x01')
            << "No points in %1: a header line is longer than 1023 characters" << "";
        QTest::newRow("text after the header")
            << QByteArray(kHeader) + "\x7f\x45LF\x02\n\x01\x02\n"
            << "No points in %1" << "2 lines after line 5 were not read";
    }
    void aFileWithoutPointsSaysWhatIsWrong()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QFETCH(QString, note);
        const SLoadedFile loaded = LoadedText(text.toStdString());
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        QVERIFY(graph.BeginLoad(loaded.strPath));
        graph.AdoptFile(SLoadedFile(loaded));
        const QString expected = reason.arg(QString::fromStdString(loaded.strPath));
        QCOMPARE(QString::fromStdString(graph.UnreadFileText()), expected);
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        QStringList texts;
        for (const CTextRecorder::SText& shown : recorder.Texts()) {
            texts << shown.text;
        }
        QStringList wanted{expected};
        if (!note.isEmpty()) {
            wanted << note;
        }
        // The texts drawn must be exactly the reason followed by the note, in that order and
        // nothing else.
        QCOMPARE(texts, wanted);
    }

    // Drawn from the summary, with only the blocks cut by a column's edge read back: the
    // pixels of a line through every point, those next to the view included, for a million and
    // ten million lines.
    void aLongFileDrawsTheSamePixelsAsALineThroughEachPoint_data()
    {
        // Points are 0.08 s apart, so 1 M lines span 80000 s and 10 M lines span 800000 s. The 10
        // s window holds 125 points for 200 columns. 40000.01 to 40000.49 holds the six points
        // from 40000.08 to 40000.48. 300000 to 380000 s is a tenth of the 10 M file.
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("autoRange");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::newRow("1 M, the whole file") << 1'000'000 << true << 0.0 << 0.0;
        QTest::newRow("1 M, zoomed, values above and below the plot")
            << 1'000'000 << false << 20000.0 << 20100.0;
        QTest::newRow("1 M, fewer points than columns") << 1'000'000 << false << 30000.0 << 30010.0;
        QTest::newRow("1 M, six points") << 1'000'000 << false << 40000.01 << 40000.49;
        QTest::newRow("10 M, the whole file") << 10'000'000 << true << 0.0 << 0.0;
        QTest::newRow("10 M, one second") << 10'000'000 << false << 700000.25 << 700001.25;
        QTest::newRow("10 M, a tenth of it") << 10'000'000 << false << 300000.0 << 380000.0;
    }
    void aLongFileDrawsTheSamePixelsAsALineThroughEachPoint()
    {
        QFETCH(int, lines);
        QFETCH(bool, autoRange);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        // The folder is static and existing files are reused, so each line count is written only
        // once, however many rows use it.
        static const QTemporaryDir folder;
        const QString path = folder.filePath(QString("lines-%1.txt").arg(lines));
        if (!QFile::exists(path)) {
            std::FILE* pFile = std::fopen(path.toLocal8Bit().constData(), "wb");
            std::fputs(kHeader, pFile);
            for (const CGraphData& point : Recording(lines)) {
                // Values are written with %g, which keeps six digits, so the reference must use
                // the points read back, not Recording's floats.
                std::fprintf(pFile, "%.2f\t%g\r\n", point.m_dTime, double(point.m_fValue));
            }
            std::fclose(pFile);
        }
        CRecordingLoad::CProgress progress;
        CRecordingLoad::SResult read = CRecordingLoad::Read(path.toStdString(), progress);
        QVERIFY(read.end == CRecordingLoad::EEnd::Read);
        QCOMPARE(read.recording.Points(), std::uint64_t(lines));

        CTimeGraph graph;
        PlaceInPane(graph, 320, 200);  // a plot of 200 x 140 pixels
        QVERIFY(graph.BeginLoad(path.toStdString()));
        // The recording is copied into the graph, and read.recording is still used afterwards for
        // the reference.
        graph.AdoptFile({read.recording, path.toStdString()});
        if (!autoRange) {
            graph.ShowTimes(minX, maxX);
            graph.m_bAutoY = 0;
            // The second line uses the already raised minimum, so the window becomes 20 % to 60 %
            // of the old range: 0 to 10 becomes 2 to 6. Values then lie above and below the plot.
            graph.m_fMinY = 0.8f * graph.m_fMinY + 0.2f * graph.m_fMaxY;
            graph.m_fMaxY = 0.5f * graph.m_fMinY + 0.5f * graph.m_fMaxY;
        }
        const QImage decimated = Picture(graph, {320, 200});

        const std::vector<QPoint> expected =
            LineThroughEveryPoint(graph, graph.Frame(), AllPoints(read.recording), {320, 200});
        // More than 100 blue pixels keeps the comparison from passing on a nearly empty picture.
        QVERIFY(expected.size() > 100);
        QVERIFY(BluePixels(decimated) == expected);
    }
};

QTEST_MAIN(TimeGraphTest)
#include "TimeGraphTest.moc"
