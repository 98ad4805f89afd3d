// The pane in the main window connected to the simulated unit (a thermal head reading a
// steady power on channel 1, an energy head on channel 2): the Display menu acts on the active
// pane, "Zero Offset" zeroes the next reading, and the scale arrows step the range between
// stopping and restarting the unit's streams. The functions run in order on one connection.
#include <QTest>

#include <algorithm>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

#include "display/histogram/Histogram3D.h"
#include "display/pane/ViewLayout.h"
#include "display/pane/ZentrixView.h"
#include "display/panels/ChannelReading.h"
#include "gui_support/FrameHarness.h"
#include "link/ComAccess.h"
#include "resources/Resource.h"
#include "sim/SimulatedUnit.h"

using namespace Resource;

namespace {

// A steady power without noise: every sample of channel 1 is the same.
kelvra::CSimConfig SteadyPower()
{
    kelvra::CSimConfig config;
    config.m_inputs[0].m_signal.m_dNoise = 0.0;
    config.m_inputs[0].m_signal.m_dRiseSeconds = 0.0;
    return config;
}

float ValueOf(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return channel.m_fValue;
}

int ScaleOf(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return channel.m_nScale;
}

using CCommands = std::vector<std::string>;

int PulsesCounted(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return std::accumulate(channel.m_histogram.begin(), channel.m_histogram.end(), 0);
}

// The bars are drawn in blue; nothing else of the pane is.
bool ShowsBars(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == QColor(0, 0, 255)) {
                return true;
            }
        }
    }
    return false;
}

float HighestPoint(const CSurfaceMesh& mesh)
{
    float fHighest = -1000.0f;
    for (int nRow = 0; nRow < mesh.Rows(); ++nRow) {
        for (int nColumn = 0; nColumn < mesh.Columns(); ++nColumn) {
            fHighest = std::max(fHighest, mesh.Vertex(nRow, nColumn)[1]);
        }
    }
    return fHighest;
}

}  // namespace

class ConnectedViewTest : public QObject {
    Q_OBJECT

private:
    kelvra::CSimulatedUnit m_unit{SteadyPower()};
    std::unique_ptr<CFrameHarness> m_pHarness;

    CMainFrame& Frame() { return m_pHarness->m_frame; }
    CRecordingPrompt& Prompt() { return m_pHarness->m_prompt; }
    void Run(int nId) { m_pHarness->Run(nId); }
    CZentrixView& ActiveView() { return m_pHarness->ActiveView(); }
    CCommands CommandsSince(size_t nMark)
    {
        const CCommands commands = m_unit.ReceivedCommands();
        return {commands.begin() + static_cast<long>(std::min(nMark, commands.size())),
                commands.end()};
    }
    // Clicks the middle of a scale arrow's square and returns what the unit received.
    CCommands ClickArrow(bool bUp)
    {
        CViewLayout layout;
        layout.Resize(ActiveView().width(), ActiveView().height());
        const CViewLayout::SArrowSquares squares = CViewLayout::ArrowSquares(layout.Box(1));
        const size_t nMark = m_unit.ReceivedCommands().size();
        QTest::mouseClick(&ActiveView(), Qt::LeftButton, {},
                          (bUp ? squares.up : squares.down).center());
        // The restart is the last command, sent after the unit's settling pause.
        QTest::qWait(200);
        return CommandsSince(nMark);
    }

private slots:
    void initTestCase()
    {
        m_pHarness = std::make_unique<CFrameHarness>(m_unit.Start());
        Frame().OnCommOpen();
        QVERIFY(theComPort.IsOpen());
        QVERIFY(theChannel1.IsActive());
        QVERIFY(theChannel2.IsActive());
        // The arrows are placed by the first real-time paint.
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
        QTest::qWait(2 * CZentrixView::kRefreshMs);
    }
    void cleanup() { QVERIFY(Prompt().AllShown()); }

    void displayMenuActsOnTheActivePane()
    {
        Prompt().ExpectMessage("Not available in power mode");
        Run(ID_HISTOGRAM);
        QCOMPARE(ActiveView().m_nMode, int(CZentrixView::RealTime));

        Run(ID_CHANNEL_2);
        Run(ID_HISTOGRAM);
        QCOMPARE(ActiveView().m_pChannel, &theChannel2);
        QCOMPARE(ActiveView().m_nMode, int(CZentrixView::Histogram));

        Run(ID_CHANNEL_1);
        Run(ID_REAL_TIME);
        QCOMPARE(ActiveView().m_pChannel, &theChannel1);
        QCOMPARE(ActiveView().m_nMode, int(CZentrixView::RealTime));
    }

    void zeroOffsetMakesTheNextReadingZero()
    {
        QTRY_VERIFY(ValueOf(theChannel1) > 0.0f);
        Prompt().ExpectMessage("Zero Offset On");
        Run(ID_ZERO_OFFSET);
        QTRY_COMPARE(ValueOf(theChannel1), 0.0f);
        // And so do the samples after it.
        const uint64_t nSent = m_unit.SamplesSent(1);
        QTRY_VERIFY(m_unit.SamplesSent(1) > nSent + 10);
        QTest::qWait(50);
        QCOMPARE(ValueOf(theChannel1), 0.0f);

        Prompt().ExpectMessage("Zero Offset Off");
        Run(ID_ZERO_OFFSET);
        QTRY_VERIFY(ValueOf(theChannel1) > 0.0f);
    }

    void arrowsStepTheScaleWhileTheStreamsStop()
    {
        int nHighest = -1;
        theChannel1.GetMaxScale(nHighest);
        if (ScaleOf(theChannel1) == nHighest) {
            QCOMPARE(ClickArrow(false), (CCommands{"*CS1", "*CS2", "*SD1", "*CA1", "*CA2"}));
        }
        const int nScale = ScaleOf(theChannel1);
        QCOMPARE(ClickArrow(true), (CCommands{"*CS1", "*CS2", "*SU1", "*CA1", "*CA2"}));
        QCOMPARE(ScaleOf(theChannel1), nScale + 1);
        QCOMPARE(m_unit.Settings(1).m_nScale, nScale + 1);
    }

    // At the top of the head's range the up arrow is not drawn; its square still stops and
    // restarts the streams, without a step.
    void theTopScaleHasNoStepUp()
    {
        int nHighest = -1;
        theChannel1.GetMaxScale(nHighest);
        while (ScaleOf(theChannel1) < nHighest) {
            ClickArrow(true);
        }
        QVERIFY(!SChannelReading::Take(theChannel1, true).m_bHigherScale);
        QCOMPARE(ClickArrow(true), (CCommands{"*CS1", "*CS2", "*CA1", "*CA2"}));
        QCOMPARE(ScaleOf(theChannel1), nHighest);
    }

    void arrowsDoNothingWhileRecording()
    {
        theChannel1.m_strFileName = m_pHarness->m_folder.filePath("ch1.txt").toStdString();
        Run(ID_ACQUISITION_CHANNEL_1);
        QVERIFY(theChannel1.m_bAcquiring);
        const int nScale = ScaleOf(theChannel1);
        QCOMPARE(ClickArrow(false), CCommands{});
        QCOMPARE(ScaleOf(theChannel1), nScale);
        Run(ID_ACQUISITION_CHANNEL_1);
        QVERIFY(!theChannel1.m_bAcquiring);
    }

    // The energy head's pulses reach both histograms of channel 2 on the screen.
    void histogramsShowTheEnergyHeadsPulses()
    {
        Run(ID_CHANNEL_2);
        Run(ID_HISTOGRAM);
        QTRY_VERIFY(PulsesCounted(theChannel2) >= 3);
        QTRY_VERIFY(ShowsBars(ActiveView().grab().toImage()));

        Run(ID_HISTOGRAM_3D);
        CHistogram3D* pSurface = nullptr;
        QTRY_VERIFY((pSurface = ActiveView().findChild<CHistogram3D*>()) != nullptr);
        QTRY_VERIFY(pSurface->isValid());
        // The pulses stand out of the floor of an otherwise empty matrix.
        QTRY_COMPARE(HighestPoint(pSurface->Mesh()), 31.75f);
        QVERIFY(pSurface->grabFramebuffer().pixelColor(pSurface->rect().center()) != Qt::white);
        Run(ID_REAL_TIME);
        QVERIFY(!pSurface->isVisible());
    }

    void cleanupTestCase()
    {
        Prompt().ExpectQuestion(kCloseWhileConnectedQuestion, true);
        Frame().close();
        m_pHarness.reset();
        m_unit.Stop();
    }
};

QTEST_MAIN(ConnectedViewTest)
#include "ConnectedViewTest.moc"
