// The time graph on its own: its limit rules, the pan and zoom steps, and its picture (the
// plot, the curve's pixels and the axis labels), drawn into images as the panes draw it.
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "channel/AcquisitionFileReader.h"
#include "channel/DetectorChannel.h"
#include "display/graph/GraphCurve.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraph.h"
#include "display/graph/TimeGraphPainter.h"
#include "display/pane/ViewLayout.h"
#include "gui_support/TextRecorder.h"
#include "support/ManualClock.h"

namespace {

const QRgb kBlue = qRgb(0, 0, 255);
constexpr int kPaneWidth = 900;
constexpr int kPaneHeight = 700;

void PlaceInPane(CTimeGraph& graph, int cx, int cy)
{
    CViewLayout layout;
    layout.Resize(cx, cy);
    graph.SetPlotRect(layout.GraphRect());
}

void Draw(CTimeGraph& graph, QPaintDevice& device)
{
    QPainter painter(&device);
    const STimeGraphFrame frame = graph.Frame();
    CTimeGraphPainter::Draw(painter, frame, graph.Points(), graph.Summary());
}

QImage Picture(CTimeGraph& graph, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    Draw(graph, image);
    return image;
}

// The pixels of the curve.
std::vector<QPoint> BluePixels(const QImage& image)
{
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
    const std::lock_guard lock(channel.Mutex());
    channel.m_series.Clear();
    for (const CGraphData& point : points) {
        channel.m_series.AddPoint(point.m_fTime, point.m_fValue);
    }
}

SLoadedPoints Loaded(std::vector<CGraphData> points)
{
    SLoadedPoints loaded{std::move(points), {}, {}, {}};
    loaded.summary.Build(loaded.points);
    return loaded;
}

// A long noisy recording with spikes: many points per pixel column, and columns whose first,
// last, lowest and highest points all differ.
std::vector<CGraphData> Recording(int nPoints)
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    std::vector<CGraphData> points;
    points.reserve(static_cast<size_t>(nPoints));
    float fLevel = 1.0f;
    for (int n = 0; n < nPoints; ++n) {
        fLevel += noise(random);
        const float fSpike = n % 9973 == 0 ? 5.0f : 0.0f;
        points.push_back({static_cast<float>(n) * 0.08f, fLevel + fSpike});
    }
    return points;
}

}  // namespace

class TimeGraphTest : public QObject {
    Q_OBJECT

private:
    CManualClock m_clock;
    CDetectorChannel m_channel{1, m_clock};

private slots:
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
        QCOMPARE(recorder.TextsBelow(graph.m_plot.bottom + 6),
                 QStringList({"0.0", "1.8", "3.6", "5.4", "7.2", "9.0"}));
        QVERIFY(recorder.Contains("Current Value: "));
    }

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
        QCOMPARE(int(pixels.size()), columns < 0 ? plot.right - plot.left : columns);
        QCOMPARE(pixels.front().x(), plot.left);
    }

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
        QVERIFY(graph.BeginLoad("recording.txt"));
        graph.AdoptFile(Loaded({{3.5f, value}, {4.0f, value}, {7.5f, value}}));
        QCOMPARE(graph.m_fMaxY, maxY);
        QCOMPARE(graph.m_fMinY, minY);
        QCOMPARE(graph.m_fMinX, 3.5f);
        QCOMPARE(graph.m_fMaxX, 7.5f);
        QCOMPARE(graph.m_fFileMinX, 3.5f);
        QCOMPARE(graph.m_fFileMaxX, 7.5f);
        QCOMPARE(graph.m_fSpan, 4.0f);
        QCOMPARE(graph.m_bLoading, 0);
    }

    void aFileWithoutDataKeepsTheTimeLimitsAndDrawsNoCurve()
    {
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        QVERIFY(graph.BeginLoad("header-only.txt"));
        graph.AdoptFile(Loaded({}));
        QCOMPARE(graph.m_fMinX, 0.0f);
        QCOMPARE(graph.m_fMaxX, 10.0f);
        QCOMPARE(graph.m_nPoints, 0);
        QVERIFY(BluePixels(Picture(graph, {kPaneWidth, kPaneHeight})).empty());
    }

    void whileLoadingOnlyTheTextIsDrawn()
    {
        CTimeGraph graph;
        PlaceInPane(graph, kPaneWidth, kPaneHeight);
        graph.AdoptFile(Loaded({{0, 1}, {1, 2}}));
        QVERIFY(graph.BeginLoad("next.txt"));
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        QCOMPARE(recorder.Texts().size(), size_t(1));
        QCOMPARE(recorder.Texts().front().text, QString("Loading File..."));
    }

    // A day's recording: the last time is the widest label, and sits on the plot's right edge,
    // 20 pixels from the pane's.
    void everyTimeLabelIsWholeInsideThePane_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a wide pane") << kPaneWidth;
        QTest::newRow("a narrow pane") << 260;
    }
    void everyTimeLabelIsWholeInsideThePane()
    {
        QFETCH(int, width);
        CTimeGraph graph;
        PlaceInPane(graph, width, kPaneHeight);
        QVERIFY(graph.BeginLoad("day.txt"));
        graph.AdoptFile(Loaded({{0.0f, 1.0f}, {40000.0f, 2.0f}, {80000.0f, 1.5f}}));
        CTextRecorder recorder(width, kPaneHeight);
        Draw(graph, recorder);
        const QStringList times = recorder.TextsBelow(graph.m_plot.bottom + 6);
        QCOMPARE(times.size(), 6);
        QCOMPARE(times.back(), QString("80000.0"));
        const QFontMetrics metrics{QFont()};
        for (const CTextRecorder::SText& text : recorder.Texts()) {
            QVERIFY2(text.baseline.x() >= 0 &&
                         text.baseline.x() + metrics.horizontalAdvance(text.text) <= width,
                     qPrintable(text.text));
        }
    }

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
            read.push_back({float(n), float(n + 1)});
        }
        SLoadedPoints loaded = Loaded(read);
        loaded.read.nSkippedLines = size_t(skipped);
        graph.AdoptFile(std::move(loaded));
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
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
        QVERIFY(right < (points > 0 ? readout->baseline.x() : qreal(graph.m_plot.right)));
    }

    void aFileThatCannotBeReadSaysWhyInsteadOfAnEmptyGrid_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("cannot open") << int(CAcquisitionFileReader::EEnd::CannotOpen) << ENOENT
                                     << "Cannot open /data/day.txt: No such file or directory";
        QTest::newRow("cannot read") << int(CAcquisitionFileReader::EEnd::CannotRead) << EIO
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
        SLoadedPoints loaded = Loaded({});
        loaded.strPath = "/data/day.txt";
        loaded.read = {CAcquisitionFileReader::EEnd(end), error, 0};
        graph.AdoptFile(std::move(loaded));
        CTextRecorder recorder(kPaneWidth, kPaneHeight);
        Draw(graph, recorder);
        QCOMPARE(recorder.Texts().size(), size_t(1));
        QCOMPARE(recorder.Texts().front().text, text);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<bool>("fileLoaded");
        QTest::addColumn<bool>("timeAxis");
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("expectedMin");
        QTest::addColumn<float>("expectedMax");
        // The window is 5.000 to 5.001 s, or 1 to 2 W, in a file of 0 to 10 s.
        // clang-format off
        QTest::newRow("time, 1 ms window, widen: still 1 ms steps") << true << true << -120 << 4.999f << 5.002f;
        QTest::newRow("time, 1 ms window, narrow: would turn it over") << true << true << 120 << 5.0f << 5.001f;
        QTest::newRow("time without a file: nothing") << false << true << -120 << 5.0f << 5.001f;
        QTest::newRow("values, widen by a tenth") << true << false << -120 << 0.9f << 2.1f;
        QTest::newRow("values, narrow by a tenth") << false << false << 120 << 1.1f << 1.9f;
        // clang-format on
    }
    void zoomSteps()
    {
        QFETCH(bool, fileLoaded);
        QFETCH(bool, timeAxis);
        QFETCH(int, delta);
        QFETCH(float, expectedMin);
        QFETCH(float, expectedMax);
        CTimeGraph graph;
        graph.m_bFileLoaded = fileLoaded ? 1 : 0;
        graph.m_fFileMinX = 0.0f;
        graph.m_fFileMaxX = 10.0f;
        graph.m_fMinX = 5.0f;
        graph.m_fMaxX = 5.001f;
        graph.m_fSpan = graph.m_fMaxX - graph.m_fMinX;
        graph.m_fMinY = 1.0f;
        graph.m_fMaxY = 2.0f;
        graph.Zoom(delta, timeAxis);
        const float fMin = timeAxis ? graph.m_fMinX : graph.m_fMinY;
        const float fMax = timeAxis ? graph.m_fMaxX : graph.m_fMaxY;
        QVERIFY2(qAbs(fMin - expectedMin) < 1e-5f, qPrintable(QString::number(fMin, 'g', 9)));
        QVERIFY2(qAbs(fMax - expectedMax) < 1e-5f, qPrintable(QString::number(fMax, 'g', 9)));
        QCOMPARE(graph.m_bAutoY, timeAxis ? 1 : 0);
    }

    void panningAFileStaysInsideIt()
    {
        CTimeGraph graph;
        QVERIFY(graph.BeginLoad("recording.txt"));
        graph.AdoptFile(Loaded({{0, 1}, {100, 3}}));
        graph.Zoom(120, true);  // 10 to 90 s
        QCOMPARE(graph.m_fMinX, 10.0f);
        // 100 pixels to the left: 8 s later.
        graph.Pan({500, 300}, {400, 300});
        QCOMPARE(graph.m_fMinX, 18.0f);
        QCOMPARE(graph.m_fMaxX, 98.0f);
        QCOMPARE(graph.m_bAutoX, 0);
        // Far to the right: the window stops at the file's start.
        graph.Pan({0, 300}, {5000, 300});
        QCOMPARE(graph.m_fMinX, 0.0f);
        // Down by 500 pixels: values rise by half the range.
        graph.Pan({0, 0}, {0, 500});
        QCOMPARE(graph.m_fMinY, 1.0f + 1.0f);
        QCOMPARE(graph.m_fMaxY, 3.0f + 1.0f);
        QCOMPARE(graph.m_bAutoY, 0);
    }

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

    void aMillionPointsDrawTheSamePixelsAsALineThroughEachOne_data()
    {
        QTest::addColumn<bool>("autoRange");
        QTest::addColumn<float>("minX");
        QTest::addColumn<float>("maxX");
        QTest::newRow("the whole file") << true << 0.0f << 0.0f;
        QTest::newRow("a zoom with values above and below the plot")
            << false << 20000.0f << 20100.0f;
        QTest::newRow("fewer points than columns") << false << 30000.0f << 30010.0f;
    }
    void aMillionPointsDrawTheSamePixelsAsALineThroughEachOne()
    {
        QFETCH(bool, autoRange);
        QFETCH(float, minX);
        QFETCH(float, maxX);
        static const QTemporaryDir folder;
        static const QString path = folder.filePath("million.txt");
        if (!QFile::exists(path)) {
            std::FILE* pFile = std::fopen(path.toLocal8Bit().constData(), "wb");
            std::fputs(
                "Real Time Acquisiton (Channel 1)\r\nDetector Name : ZX-T300\r\n"
                "Serial Number : 1\r\nMonday\r\n-----\r\n",
                pFile);
            for (const CGraphData& point : Recording(1'000'000)) {
                std::fprintf(pFile, "%g\t%g\r\n", double(point.m_fTime), double(point.m_fValue));
            }
            std::fclose(pFile);
        }
        SLoadedPoints loaded;
        QVERIFY(CAcquisitionFileReader::ReadFile(path.toStdString(), loaded.points).end ==
                CAcquisitionFileReader::EEnd::Read);
        QCOMPARE(loaded.points.size(), size_t(1'000'000));
        loaded.summary.Build(loaded.points);

        CTimeGraph graph;
        PlaceInPane(graph, 320, 200);  // a plot of 200 x 140 pixels
        QVERIFY(graph.BeginLoad(path.toStdString()));
        graph.AdoptFile(std::move(loaded));
        if (!autoRange) {
            graph.m_bAutoX = 0;
            graph.m_fMinX = minX;
            graph.m_fMaxX = maxX;
            graph.m_bAutoY = 0;
            graph.m_fMinY = 0.8f * graph.m_fMinY + 0.2f * graph.m_fMaxY;
            graph.m_fMaxY = 0.5f * graph.m_fMinY + 0.5f * graph.m_fMaxY;
        }
        const QImage decimated = Picture(graph, {320, 200});

        const STimeGraphFrame frame = graph.Frame();
        const int nLast = graph.m_nPoints - 1;
        const std::vector<CGraphData>& points = graph.Points();
        const int nFirst = CTimeGraph::FindIndex(points, frame.fMinX, 0, nLast);
        const int nEnd = CTimeGraph::FindIndex(points, frame.fMaxX, 0, nLast);
        const CGraphCurve curve(graph.m_plot, frame.fMinY, frame.fMaxY, points, nFirst, nEnd);
        QVector<QLine> everyPoint;
        QPoint previous(graph.m_plot.left, curve.StartY());
        for (int n = nFirst; n <= nEnd; ++n) {
            const QPoint pixel(curve.X(n), curve.Y(points[size_t(n)].m_fValue));
            everyPoint.append({previous, pixel});
            previous = pixel;
        }
        QImage plain(320, 200, QImage::Format_RGB32);
        plain.fill(Qt::white);
        QPainter painter(&plain);
        QPen pen(QColor(kBlue), 0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLines(everyPoint);
        painter.end();

        const std::vector<QPoint> expected = BluePixels(plain);
        QVERIFY(expected.size() > 200);
        QVERIFY(BluePixels(decimated) == expected);
    }
};

QTEST_MAIN(TimeGraphTest)
#include "TimeGraphTest.moc"
