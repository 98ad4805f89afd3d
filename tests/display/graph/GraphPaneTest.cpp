// A pane in the "Graphic" mode: "Load File" reading the channel's recording on a worker and
// showing its picture, the channel commands while a file is shown, a reading called off for
// the next one or by the pane's end without anyone waiting for it, freezing with the cursor,
// the wheel, dragging, and the graph parameters dialog run from a double click.
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "channel/DetectorChannel.h"
#include "dialogs/ScaleSelect.h"
#include "display/pane/ViewCommands.h"
#include "display/pane/ZentrixView.h"
#include "gui_support/FakeUnitPort.h"
#include "gui_support/RecordingPrompt.h"
#include "resources/Resource.h"
#include "shell/PaintingPause.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

using namespace Resource;
using namespace ViewCommands;

namespace {

constexpr const char* kHeader =
    "Real Time Acquisiton (Channel 1)\r\nDetector Name : ZX-T300\r\nSerial Number : 12\r\n"
    "Monday, 14 December 2026 - 08:00:00\r\n-----\r\n";

// A recording of nPoints points, one every 0.1 s, all of value fValue.
void WriteRecording(const QString& path, int nPoints, float fValue)
{
    std::FILE* pFile = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::fputs(kHeader, pFile);
    for (int n = 0; n < nPoints; ++n) {
        std::fprintf(pFile, "%g\t%g\r\n", n * 0.1, double(fValue));
    }
    std::fclose(pFile);
}

// A file whose reader waits in its opening until it is given text. It stands for a reading
// that takes long (a slow disk, a network folder): the reading worker is held there until
// Release(), or a deadline, whichever comes first. The deadline only keeps a program that waits
// for the worker from hanging for ever; such a program then sees the worker end first.
class CHeldFile {
public:
    explicit CHeldFile(const QString& path) : m_path(path.toStdString())
    {
        // A pipe has no size, so the reading may be over and the pipe closed before the text
        // is all in: the writer's write then fails instead of ending the test.
        std::signal(SIGPIPE, SIG_IGN);
        ::mkfifo(m_path.c_str(), 0600);
        m_writer = std::thread([this] {
            {
                std::unique_lock lock(m_mutex);
                m_released.wait_for(lock, kDeadline, [this] { return m_bReleased; });
                m_bReleased = true;
            }
            // Blocks until the reader opens the file; every reader is let through.
            if (std::FILE* pFile = std::fopen(m_path.c_str(), "wb")) {
                std::fputs(kHeader, pFile);
                std::fputs("0\t7\r\n1\t7\r\n", pFile);
                std::fclose(pFile);
            }
        });
    }
    ~CHeldFile()
    {
        Release();
        m_writer.join();
    }

    void Release()
    {
        const std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_released.notify_all();
    }
    bool IsReleased()
    {
        const std::lock_guard lock(m_mutex);
        return m_bReleased;
    }

private:
    static constexpr std::chrono::seconds kDeadline{5};

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_bReleased = false;
    std::thread m_writer;
};

void SetFileName(CDetectorChannel& channel, const QString& path)
{
    const std::lock_guard lock(channel.Mutex());
    channel.m_strFileName = path.toStdString();
}

void FillLive(CDetectorChannel& channel, int nPoints)
{
    const std::lock_guard lock(channel.Mutex());
    channel.m_series.Clear();
    for (int n = 0; n < nPoints; ++n) {
        channel.m_series.AddPoint(float(n), float(n % 3));
    }
}

bool HasPixel(const QImage& image, QRgb colour, int nColumn)
{
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(nColumn, y) == colour) {
            return true;
        }
    }
    return false;
}

bool HasBlue(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        if (HasPixel(image, qRgb(0, 0, 255), x)) {
            return true;
        }
    }
    return false;
}

void Wheel(QWidget& widget, QPoint at, int nDelta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, nDelta}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class GraphPaneTest : public QObject {
    Q_OBJECT

private:
    CRecordingPrompt m_prompt;
    CPaintingPause m_pause;
    CFakeUnitPort m_port;
    CManualClock m_clock;
    QTemporaryDir m_folder;
    std::unique_ptr<CZentrixView> m_pView;

    CZentrixView& View() { return *m_pView; }
    CTimeGraph& Graph() { return View().GraphMode().Graph(); }
    QPoint InPlot(int x) { return {x, (Graph().m_plot.top + Graph().m_plot.bottom) / 2}; }

    // Loads channel 1's recording of nPoints values fValue and waits for its first picture.
    void LoadRecording(int nPoints, float fValue)
    {
        const QString path = m_folder.filePath("channel1.txt");
        WriteRecording(path, nPoints, fValue);
        SetFileName(theChannel1, path);
        const int nPictures = View().GraphMode().PicturesDrawn();
        View().OnCommand(ID_LOAD_FILE);
        QTRY_VERIFY(View().GraphMode().PicturesDrawn() > nPictures);
        QVERIFY(!View().GraphMode().IsLoading());
    }

    // Runs `answer` on the graph parameters dialog once it is up.
    void AnswerDialog(std::function<void(CScaleSelect&)> answer)
    {
        QTimer::singleShot(0, this, [answer] {
            auto* pDialog = qobject_cast<CScaleSelect*>(QApplication::activeModalWidget());
            QVERIFY(pDialog != nullptr);
            answer(*pDialog);
        });
    }

private slots:
    void init()
    {
        CTestHead(kPowerHead).PlugInto(theChannel1);
        CTestHead(kPowerHead).PlugInto(theChannel2);
        FillLive(theChannel1, 0);
        SetFileName(theChannel1, {});
        SetFileName(theChannel2, {});
        m_pView = std::make_unique<CZentrixView>(SViewServices{m_prompt, m_pause, m_port, m_clock});
        View().resize(900, 700);
        View().show();
        QVERIFY(QTest::qWaitForWindowExposed(&View()));
    }
    void cleanup()
    {
        QVERIFY(m_prompt.AllShown());
        m_pView.reset();
    }

    void loadFileReadsTheRecordingOnAWorker()
    {
        const QString path = m_folder.filePath("flat.txt");
        WriteRecording(path, 50000, 2.0f);
        SetFileName(theChannel1, path);
        View().OnCommand(ID_LOAD_FILE);
        QCOMPARE(View().m_nMode, int(CZentrixView::Graphic));
        QVERIFY(View().GraphMode().IsLoading());
        QTRY_VERIFY(!View().GraphMode().IsLoading());
        QCOMPARE(Graph().m_nPoints, 50000);
        QCOMPARE(Graph().m_fMaxY, 2.2f);
        QCOMPARE(Graph().m_fMinY, 1.8f);
        QTRY_VERIFY(HasBlue(View().grab().toImage()));
    }

    // Files read back one after another, each while the picture of the one before is drawn:
    // the reading worker hands its points over while the picture's worker may still be reading
    // the old ones. What shows at the end is the last file.
    void loadingAFileWhileItsPictureIsDrawnShowsTheLastFile()
    {
        const QString pathLong = m_folder.filePath("long.txt");
        const QString pathShort = m_folder.filePath("short.txt");
        WriteRecording(pathLong, 200000, 3.0f);
        WriteRecording(pathShort, 20, 5.0f);
        for (int nLoad = 0; nLoad < 6; ++nLoad) {
            SetFileName(theChannel1, nLoad % 2 == 0 ? pathLong : pathShort);
            View().resize(900 - 30 * (nLoad % 3), 700);
            View().repaint();
            View().OnCommand(ID_LOAD_FILE);
            QTRY_VERIFY(!View().GraphMode().IsLoading());
        }
        QCOMPARE(Graph().m_nPoints, 20);
        QCOMPARE(Graph().m_fMaxY, 5.5f);
        QTRY_VERIFY(HasBlue(View().grab().toImage()));
    }

    void loadFileWithoutAFileNameOnlyShowsTheGraph()
    {
        View().OnCommand(ID_LOAD_FILE);
        QCOMPARE(View().m_nMode, int(CZentrixView::Graphic));
        QVERIFY(!View().GraphMode().ShowsFile());
        QVERIFY(!View().GraphMode().IsLoading());
    }

    void channelCommandsLoadTheOtherChannelsFileAndGraphicGoesLive()
    {
        LoadRecording(100, 1.0f);
        const QString path2 = m_folder.filePath("channel2.txt");
        WriteRecording(path2, 30, 4.0f);
        SetFileName(theChannel2, path2);
        View().OnCommand(ID_CHANNEL_2);
        QTRY_COMPARE(Graph().m_nPoints, 30);
        QVERIFY(View().GraphMode().ShowsFile());

        View().OnCommand(ID_GRAPHIC);
        QVERIFY(!View().GraphMode().ShowsFile());
        QCOMPARE(Graph().m_bAutoX, 1);
        QCOMPARE(Graph().m_bAutoY, 1);
    }

    // The keys of channel and mode at once, on a pane showing channel 1's file (in watts).
    void aChannelAndModeKeyOnALoadedFileShowsTheChannelLive_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mode");
        QTest::newRow("Ctrl+Shift+3: channel 2 in the graph")
            << int(Qt::Key_3) << true << 2 << int(CZentrixView::Graphic);
        QTest::newRow("Ctrl+3: channel 1 in the graph")
            << int(Qt::Key_3) << false << 1 << int(CZentrixView::Graphic);
        QTest::newRow("Ctrl+Shift+1, then Ctrl+Shift+3")
            << int(Qt::Key_1) << true << 2 << int(CZentrixView::RealTime);
    }
    void aChannelAndModeKeyOnALoadedFileShowsTheChannelLive()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, channel);
        QFETCH(int, mode);
        CTestHead(kEnergyHead).PlugInto(theChannel2);
        FillLive(theChannel1, 4);
        FillLive(theChannel2, 6);
        LoadRecording(100, 1.0f);
        const Qt::KeyboardModifiers modifiers =
            shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        View().activateWindow();
        View().setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&View()));
        QTest::keyClick(&View(), Qt::Key(key), modifiers);
        QCOMPARE(View().m_nMode, mode);
        QCOMPARE(View().m_pChannel->m_nChannel, channel);
        QVERIFY(!View().GraphMode().ShowsFile());
        if (mode != CZentrixView::Graphic) {
            QTest::keyClick(&View(), Qt::Key_3, modifiers);
            QVERIFY(!View().GraphMode().ShowsFile());
        }
        // The channel's own points, in its own unit.
        QTRY_COMPARE(Graph().m_nPoints, channel == 1 ? 4 : 6);
        QCOMPARE(Graph().m_strUnit, std::string(channel == 1 ? "W" : "J"));
        FillLive(theChannel2, 0);
    }

    // A reading that takes long is called off by the next one: the window goes on at once.
    void aNewLoadDoesNotWaitForTheReadingItCallsOff()
    {
        CHeldFile held(m_folder.filePath("held.txt"));
        SetFileName(theChannel1, m_folder.filePath("held.txt"));
        View().OnCommand(ID_LOAD_FILE);
        QVERIFY(View().GraphMode().IsLoading());

        const QString path2 = m_folder.filePath("channel2.txt");
        WriteRecording(path2, 30, 4.0f);
        SetFileName(theChannel2, path2);
        View().OnCommand(ID_CHANNEL_2);
        QVERIFY(!held.IsReleased());
        QTRY_COMPARE(Graph().m_nPoints, 30);

        // The reading called off ends on its own; what it read is not shown.
        held.Release();
        QTest::qWait(200);
        QCOMPARE(Graph().m_nPoints, 30);
        QCOMPARE(Graph().m_fMaxY, 4.4f);
    }

    // While a file is read, the part read so far can be dragged and zoomed like a whole one.
    void aFileBeingReadCanBePannedAndZoomed()
    {
        CHeldFile held(m_folder.filePath("held.txt"));
        SetFileName(theChannel1, m_folder.filePath("held.txt"));
        View().OnCommand(ID_LOAD_FILE);
        QVERIFY(View().GraphMode().IsLoading());
        QTest::mousePress(&View(), Qt::LeftButton, {}, InPlot(500));
        QTest::mouseMove(&View(), InPlot(400));
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, InPlot(400));
        QCOMPARE(Graph().m_bAutoX, 0);
        Wheel(View(), InPlot(400), 120, Qt::NoModifier);
        QCOMPARE(Graph().m_bAutoY, 0);
        QVERIFY(View().GraphMode().IsLoading());
        held.Release();
        QTRY_VERIFY(!View().GraphMode().IsLoading());
    }

    // "Follow": the lines a recording adds show within a second or two, and a view of the
    // file's end moves along with them.
    void aFollowedFileShowsTheLinesWrittenSince()
    {
        LoadRecording(100, 1.0f);  // 0 to 9.9 s
        Graph().ShowTimes(5.0, 9.9);
        View().OnCommand(ID_FOLLOW_FILE);
        QVERIFY(View().GraphMode().Follows());
        std::FILE* pFile = std::fopen(m_folder.filePath("channel1.txt").toLocal8Bit().constData(), "ab");
        for (int n = 100; n < 150; ++n) {
            std::fprintf(pFile, "%g\t3\r\n", n * 0.1);
        }
        std::fclose(pFile);
        QTRY_COMPARE_WITH_TIMEOUT(Graph().m_nPoints, 150, 5000);
        QVERIFY(qAbs(Graph().m_dMaxX - 14.9) < 1e-9);
        QVERIFY(qAbs(Graph().m_dMinX - 10.0) < 1e-9);
        QCOMPARE(Graph().m_fMaxY, 3.0f);
        View().OnCommand(ID_FOLLOW_FILE);
        QVERIFY(!View().GraphMode().Follows());
    }

    // The reading worker outlives its pane and finishes alone, touching nothing of it.
    void aPaneClosedWhileItsFileIsReadDoesNotWaitForTheReading()
    {
        CHeldFile held(m_folder.filePath("held.txt"));
        SetFileName(theChannel1, m_folder.filePath("held.txt"));
        View().OnCommand(ID_LOAD_FILE);
        QVERIFY(View().GraphMode().IsLoading());
        m_pView.reset();
        QVERIFY(!held.IsReleased());
        held.Release();
        QTest::qWait(200);
    }

    // The picture's worker outlives its pane too: it draws from its own share of the points.
    void aPaneClosedWhileItsPictureIsDrawnDoesNotWaitForIt()
    {
        const QString path = m_folder.filePath("long.txt");
        WriteRecording(path, 200000, 2.0f);
        for (int n = 0; n < 4; ++n) {
            SetFileName(theChannel1, path);
            const int nPictures = View().GraphMode().PicturesDrawn();
            View().OnCommand(ID_LOAD_FILE);
            QTRY_VERIFY(View().GraphMode().PicturesDrawn() > nPictures);
            View().GraphMode().OnWheel(-120, false);  // starts the next picture at once
            init();
        }
    }

    void aFileThatCannotBeOpenedSaysSo()
    {
        const QString path = m_folder.filePath("missing.txt");
        SetFileName(theChannel1, path);
        const int nPictures = View().GraphMode().PicturesDrawn();
        View().OnCommand(ID_LOAD_FILE);
        QTRY_VERIFY(View().GraphMode().PicturesDrawn() > nPictures);
        QCOMPARE(QString::fromStdString(View().GraphMode().UnreadFileText()),
                 "Cannot open " + path + ": No such file or directory");
        QVERIFY(!HasBlue(View().grab().toImage()));
    }

    void doubleClickFreezesAndTheCursorFollowsThePointer()
    {
        FillLive(theChannel1, 10);  // 0 to 9 s across 780 pixels from x = 100
        View().OnCommand(ID_GRAPHIC);
        QTRY_COMPARE(Graph().m_nPoints, 10);

        QTest::mouseDClick(&View(), Qt::LeftButton, {}, InPlot(300));
        QVERIFY(View().m_bPaused);
        QTRY_COMPARE(Graph().m_marker.point.m_dTime, 2.0f);
        const int nMarkerX = Graph().m_marker.x;
        QVERIFY(nMarkerX > 100 && nMarkerX <= 300);
        QVERIFY(HasPixel(View().grab().toImage(), qRgb(255, 0, 0), nMarkerX));

        QTest::mouseMove(&View(), InPlot(700));
        QTRY_COMPARE(Graph().m_marker.point.m_dTime, 6.0f);

        // Frozen: the graph keeps its copy while the channel goes on.
        {
            const std::lock_guard lock(theChannel1.Mutex());
            theChannel1.m_series.AddPoint(10.0f, 1.0f);
        }
        QTest::qWait(3 * CZentrixView::kLiveGraphMs);
        QCOMPARE(Graph().m_nPoints, 10);

        QTest::mouseDClick(&View(), Qt::LeftButton, {}, InPlot(700));
        QVERIFY(!View().m_bPaused);
        QTRY_COMPARE(Graph().m_nPoints, 11);
        QCOMPARE(Graph().m_marker.x, 0);  // the readout is the current value again
    }

    void shiftWheelZoomsTheFilesTimeByAtLeastAMillisecond()
    {
        LoadRecording(100, 1.0f);  // 0 to 9.9 s
        Graph().m_bAutoX = 0;
        Graph().m_dMinX = 5.0f;
        Graph().m_dMaxX = 5.001f;
        Wheel(View(), InPlot(400), -120, Qt::ShiftModifier);
        QVERIFY(qAbs(Graph().m_dMinX - 4.999f) < 1e-5f);
        QVERIFY(qAbs(Graph().m_dMaxX - 5.002f) < 1e-5f);

        const float fSpanY = Graph().m_fMaxY - Graph().m_fMinY;
        Wheel(View(), InPlot(400), 120, Qt::NoModifier);
        QCOMPARE(Graph().m_bAutoY, 0);
        QVERIFY(qAbs(Graph().m_fMaxY - Graph().m_fMinY - 0.8f * fSpanY) < 1e-5f);
    }

    void draggingAFileMovesItsWindow()
    {
        LoadRecording(1000, 1.0f);  // 0 to 99.9 s
        Graph().m_bAutoX = 0;
        Graph().m_dMinX = 40.0f;
        Graph().m_dMaxX = 60.0f;
        QTest::mousePress(&View(), Qt::LeftButton, {}, InPlot(500));
        QTest::mouseMove(&View(), InPlot(400));
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, InPlot(400));
        // 100 pixels left: two thousandths of the window per pixel later.
        QVERIFY(qAbs(Graph().m_dMinX - 42.0f) < 1e-4f);
        QVERIFY(qAbs(Graph().m_dMaxX - 62.0f) < 1e-4f);
    }

    void theGraphParametersDialogChangesNothingWhenCancelled()
    {
        FillLive(theChannel1, 10);
        View().OnCommand(ID_GRAPHIC);
        QTRY_COMPARE(Graph().m_nPoints, 10);
        const CTimeGraph& graph = Graph();
        const auto limits = [&] {
            return std::make_tuple(graph.m_fMinY, graph.m_fMaxY, graph.m_dMinX, graph.m_dMaxX,
                                   graph.m_bAutoX, graph.m_bAutoY, theChannel1.m_series.m_fSpan);
        };
        const auto before = limits();
        AnswerDialog([](CScaleSelect& dialog) {
            dialog.findChild<QLineEdit*>("minimumY")->setText("-7");
            dialog.findChild<QCheckBox*>("autoY")->click();
            dialog.reject();
        });
        QTest::mouseDClick(&View(), Qt::LeftButton, {}, {50, 300});  // left of the plot
        QCOMPARE(limits(), before);
    }

    void theGraphParametersDialogSetsTheLimitsAndTheTimeWindow()
    {
        FillLive(theChannel1, 10);
        View().OnCommand(ID_GRAPHIC);
        QTRY_COMPARE(Graph().m_nPoints, 10);
        bool bAutoXEnabled = true;
        AnswerDialog([&](CScaleSelect& dialog) {
            bAutoXEnabled = dialog.findChild<QCheckBox*>("autoX")->isEnabled();
            dialog.findChild<QCheckBox*>("autoY")->setChecked(false);
            dialog.findChild<QLineEdit*>("minimumY")->setText("-1");
            dialog.findChild<QLineEdit*>("maximumY")->setText("3");
            dialog.findChild<QLineEdit*>("timeWindow")->setText("60");
            dialog.accept();
        });
        QTest::mouseDClick(&View(), Qt::LeftButton, {}, {450, 690});  // below the plot
        QVERIFY(!bAutoXEnabled);  // a live graph's X range follows the channel
        QCOMPARE(Graph().m_bAutoY, 0);
        QCOMPARE(Graph().m_fMinY, -1.0f);
        QCOMPARE(Graph().m_fMaxY, 3.0f);
        QCOMPARE(theChannel1.m_series.m_fSpan, 60.0f);
        // The fixed range holds over the next live copies.
        QTest::qWait(3 * CZentrixView::kLiveGraphMs);
        QCOMPARE(Graph().m_fMaxY, 3.0f);
        const std::lock_guard lock(theChannel1.Mutex());
        theChannel1.m_series.m_fSpan = 20.0f;
    }
};

QTEST_MAIN(GraphPaneTest)
#include "GraphPaneTest.moc"
