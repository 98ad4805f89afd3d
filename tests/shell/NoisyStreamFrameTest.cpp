#include <QTest>

#include <memory>

#include "gui_support/FrameHarness.h"
#include "link/ComAccess.h"
#include "shell/FrameStatusBar.h"
#include "sim/SimOptions.h"
#include "sim/SimulatedUnit.h"

// The main window connected to a simulated unit whose every second byte pair fits neither
// channel (kelvra-sim --bad-pairs 2): the user must see the framing errors, although good
// samples of both channels arrive between them all the time.
class NoisyStreamFrameTest : public QObject {
    Q_OBJECT

private:
    kelvra::CSimulatedUnit m_unit{kelvra::CSimOptions::Parse({"--bad-pairs", "2"}).m_config};
    std::unique_ptr<CFrameHarness> m_pHarness;

    QString Pane(CFrameStatusBar::EPane pane)
    {
        return m_pHarness->m_frame.StatusBar().PaneText(pane);
    }

private slots:
    void initTestCase()
    {
        m_pHarness = std::make_unique<CFrameHarness>(m_unit.Start());
        m_pHarness->m_frame.OnCommOpen();
        QVERIFY(theComPort.IsOpen());
    }

    void cleanupTestCase()
    {
        QVERIFY(m_pHarness->m_prompt.AllShown());
        m_pHarness->m_frame.OnCommClose();
        m_pHarness.reset();
    }

    void everyTickShowsTheFramingErrors()
    {
        QTRY_VERIFY(m_unit.SamplesSent(1) > 0 && m_unit.SamplesSent(2) > 0);
        m_pHarness->WaitForStatusTick();
        for (int nTick = 0; nTick < 5; ++nTick) {
            m_pHarness->WaitForStatusTick();
            QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString("!TRIG1"));
            QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString("!TRIG2"));
        }
    }
};

QTEST_MAIN(NoisyStreamFrameTest)
#include "NoisyStreamFrameTest.moc"
